// The tables behaviour tests play on, so that rebalancing the shipped tables breaks none of them.
//
// tests/support/tables/ holds a small, frozen set of every config table (see its README). The
// game data tests boot on by default (HarnessOptions::dataDir) is the built data folder with its
// tables compiled from that set; a test that needs other rows replaces some of them
// (FixtureData), and one that needs only a few tables writes just those (FixtureTables). A test
// reads the figures it expects from the set (FixtureTable), never from data/tables.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables/TableBuild.h"
#include "config/ConfigNumbers.h"
#include "config/TableCatalog.h"
#include "support/TempDir.h"

namespace mergefort::testing {

// The CSV sources of the fixture set.
inline std::filesystem::path FixtureTableSources() {
  return std::filesystem::path(MERGEFORT_TEST_DIR) / "support" / "tables";
}

// The data folder the game ships, for the tests of the shipped data itself.
inline constexpr const char* kShippedData = MERGEFORT_BUILD_DATA_DIR;

// The header row of a table's CSV source: its field names in stored order, then a line break.
inline std::string CsvHeader(std::string_view dataFile) {
  const TableInfo* table = FindTableByDataFile(dataFile);
  if (table == nullptr) {
    ADD_FAILURE() << "no table with the data file " << dataFile;
    return "\n";
  }
  std::string header;
  for (const FieldLayout& field : table->schema.fields)
    header += (header.empty() ? "" : ",") + std::string(field.name);
  return header + "\n";
}

// Compiles the CSV sources in `sources` into `dataDir`/Pack/ExcelData with the game's table build.
inline void CompileTables(const std::filesystem::path& sources,
                          const std::filesystem::path& dataDir) {
  std::ostringstream out, err;
  if (BuildTables(sources.string(), (dataDir / "Pack" / "ExcelData").string(), out, err) != 0)
    ADD_FAILURE() << "fixture tables: " << err.str();
}

// A data folder with only the tables a test writes, for tests that need nothing else.
class FixtureTables {
 public:
  // Data file name (e.g. "MergeItem_Item") -> CSV text with its header row.
  explicit FixtureTables(const std::map<std::string, std::string>& tables) {
    const std::filesystem::path sources = dir_.path() / "csv";
    std::filesystem::create_directories(sources);
    for (const auto& [name, csv] : tables)
      std::ofstream(sources / (name + ".csv")) << csv;
    CompileTables(sources, dataDir());
  }
  std::string dataDir() const { return (dir_.path() / "data").string(); }

 private:
  TempDir dir_;
};

// The game's data folder (templates, scenes, sounds) with the fixture set's tables, some of them
// replaced: {"Stage_Item": "id,type,...\n1,0,..."}.
class FixtureData {
 public:
  explicit FixtureData(const std::map<std::string, std::string>& tables = {}) {
    namespace fs = std::filesystem;
    fs::copy(kShippedData, dir_.path() / "data", fs::copy_options::recursive);
    fs::remove_all(dir_.path() / "data" / "Pack" / "ExcelData");
    const fs::path sources = dir_.path() / "tables";
    fs::copy(FixtureTableSources(), sources, fs::copy_options::recursive);
    for (const auto& [name, csv] : tables)
      std::ofstream(sources / (name + ".csv"), std::ios::trunc) << csv;
    CompileTables(sources, dir_.path() / "data");
  }
  std::string dataDir() const { return (dir_.path() / "data").string(); }

 private:
  TempDir dir_;
};

// The data folder of the fixture set, made once for the test program.
inline const std::string& FixtureGameData() {
  static const FixtureData data;
  static const std::string dir = data.dataDir();
  return dir;
}

// One table of the fixture set as text, for the figures a test expects: rows by their first
// field, fields by their header name.
class FixtureTable {
 public:
  explicit FixtureTable(std::string_view dataFile) : name_(dataFile) {
    std::ifstream in(FixtureTableSources() / (name_ + ".csv"));
    std::string line;
    if (!std::getline(in, line))
      ADD_FAILURE() << "no fixture table " << name_;
    header_ = Split(line);
    while (std::getline(in, line))
      rows_.push_back(Split(line));
  }

  int rows() const { return static_cast<int>(rows_.size()); }
  // The field `field` of the row whose first field is `key`, as it is written.
  std::string Text(std::string_view key, std::string_view field) const {
    size_t column = 0;
    while (column < header_.size() && header_[column] != field)
      ++column;
    for (const auto& row : rows_) {
      if (!row.empty() && row[0] == key && column < row.size())
        return row[column];
    }
    ADD_FAILURE() << name_ << ": no field " << field << " in a row " << key;
    return {};
  }
  std::string Text(int key, std::string_view field) const {
    return Text(std::to_string(key), field);
  }
  // The same field read as a number (a decimal, or a duration such as "14400s").
  double Number(int key, std::string_view field) const {
    std::string text = Text(key, field);
    if (!text.empty() && text.back() == 's')
      text.pop_back();
    const std::optional<double> value = ParseDecimal(text);
    if (!value)
      ADD_FAILURE() << name_ << " row " << key << " " << field << ": \"" << text
                    << "\" is not a number";
    return value.value_or(0);
  }
  int Int(int key, std::string_view field) const { return static_cast<int>(Number(key, field)); }
  // A list field ("5|7|11" or "1;1") as numbers.
  std::vector<double> List(int key, std::string_view field) const {
    std::vector<double> values;
    std::string part;
    for (std::istringstream in(Text(key, field)); std::getline(in, part, Separator(key, field));)
      values.push_back(ParseDecimal(part).value_or(0));
    return values;
  }

 private:
  static std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (std::istringstream in(line); std::getline(in, field, ',');)
      fields.push_back(field);
    if (!line.empty() && line.back() == ',')
      fields.emplace_back();
    return fields;
  }
  char Separator(int key, std::string_view field) const {
    return Text(key, field).find('|') != std::string::npos ? '|' : ';';
  }

  std::string name_;
  std::vector<std::string> header_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace mergefort::testing
