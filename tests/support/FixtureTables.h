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
#include "support/TempDir.h"

namespace mergefort::testing {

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
