// A data folder with only the tables a test writes, compiled from CSV text by the game's own
// table build, for tests that need rows the shipped balance does not have.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/tables/TableBuild.h"
#include "config/TableCatalog.h"
#include "support/TempDir.h"

namespace mergefort::testing {

// The header row of a table's CSV source: its field names in stored order, then a line break.
inline std::string CsvHeader(std::string_view dataFile) {
  const TableInfo* table = FindTableByDataFile(dataFile);
  if (table == nullptr) {
    ADD_FAILURE() << "no table with the data file " << dataFile;
    return "\n";
  }
  std::string header;
  for (const FieldSpec& field : table->schema.fields)
    header += (header.empty() ? "" : ",") + std::string(field.name);
  return header + "\n";
}

class FixtureTables {
 public:
  // Data file name (e.g. "MergeItem_Item") -> CSV text with its header row.
  explicit FixtureTables(const std::map<std::string, std::string>& tables) {
    const std::filesystem::path sources = dir_.path() / "csv";
    std::filesystem::create_directories(sources);
    for (const auto& [name, csv] : tables)
      std::ofstream(sources / (name + ".csv")) << csv;
    std::ostringstream out, err;
    if (BuildTables(sources.string(), dataDir() + "/Pack/ExcelData", out, err) != 0)
      ADD_FAILURE() << "fixture tables: " << err.str();
  }
  std::string dataDir() const { return (dir_.path() / "data").string(); }

 private:
  TempDir dir_;
};

}  // namespace mergefort::testing
