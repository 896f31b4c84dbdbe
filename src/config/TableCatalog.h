// Every config table by name, for the tools that work on table files without knowing their row
// types: the table compiler and the dump.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

// A table file read through the game's own loader.
struct TableLoadResult {
  std::vector<nlohmann::ordered_json> rows;  // the rows read, in file order
  bool complete = false;                     // the whole table was read
  std::string error;                         // what went wrong when not complete
};

struct TableInfo {
  TableSchema schema;
  TableLoadResult (*load)(std::span<const uint8_t> bytes);
};

[[nodiscard]] const std::vector<TableInfo>& AllTables();
// By row type name ("GoldenDragonEggGiftConfig_Item") or none.
[[nodiscard]] const TableInfo* FindTableByType(std::string_view typeName);
// By data file name ("WeaponSupplyProbabilityDistribution_Item") or none.
[[nodiscard]] const TableInfo* FindTableByDataFile(std::string_view dataFile);

}  // namespace mergefort
