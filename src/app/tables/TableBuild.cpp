/*
 * Compiles the .csv files of one folder into binary tables in another and returns an exit code.
 * BuildTables checks both folders and lists the sources, then hands each to BuildOne, which finds
 * the table by file name, reads, compiles and writes it. A source that fails is reported and
 * counted while the others still go ahead, so one run shows the first error of each bad file.
 * Tables of the catalog without a source get a warning at the end, which does not change the exit
 * code.
 */
#include "app/tables/TableBuild.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <vector>

#include "app/tables/TableCompiler.h"
#include "config/TableCatalog.h"
#include "engine/FileRead.h"

namespace mergefort {

namespace fs = std::filesystem;

namespace {

// 64 << 20 is 67108864 bytes, the limit handed to ReadWholeFile.
constexpr size_t kMaxSourceBytes = 64 << 20;  // the shipped sources are a few KB each

// Writes `bytes` to a temporary file beside `target` and renames it over `target`.
bool WriteAtomically(const fs::path& target, const std::vector<uint8_t>& bytes,
                     std::string& problem) {
  // The temporary file sits in the target's own folder, which keeps the rename within one
  // directory.
  const fs::path temp = target.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so a late failure such as a full disk shows in the
    // stream state tested next. It also releases the file before the rename.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      problem = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    problem = "cannot move " + temp.string() + " to " + target.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// The .csv files of the folder, in name order; false when it cannot be listed.
bool CsvSources(const fs::path& dir, std::vector<fs::path>& sources, std::error_code& ec) {
  // These error_code forms report instead of throwing: a failure on opening or on a later step
  // sets ec, ends the loop and makes the result false. The extension must match exactly, so a file
  // ending in .CSV is passed over.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".csv")
      sources.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the order of builds and messages repeatable.
  std::sort(sources.begin(), sources.end());
  return !ec;
}

// Compiles one source; reports and returns false on an error.
bool BuildOne(const fs::path& source, const fs::path& outputDir, std::ostream& err) {
  const std::string name = source.stem().string();
  const TableInfo* table = FindTableByDataFile(name);
  if (!table) {
    // Problems that belong to no place in the text use 1:1, which keeps the FILE:LINE:COLUMN form.
    err << source.string() << ":1:1: no table has the data file name \"" << name << "\"\n";
    return false;
  }
  const engine::FileRead file = engine::ReadWholeFile(
      source.string(), {.maxBytes = kMaxSourceBytes, .what = "a table source"});
  if (!file.ok()) {
    err << source.string() << ":1:1: cannot read the file: " << file.problem << "\n";
    return false;
  }
  auto compiled = CompileTable(file.bytes, table->schema);
  if (const auto* error = std::get_if<CsvError>(&compiled)) {
    err << source.string() << ":" << error->line << ":" << error->column << ": " << error->message
        << "\n";
    return false;
  }
  std::string problem;
  if (!WriteAtomically(outputDir / name, std::get<std::vector<uint8_t>>(compiled), problem)) {
    err << source.string() << ":1:1: " << problem << "\n";
    return false;
  }
  return true;
}

}  // namespace

int BuildTables(const std::string& sourceDir, const std::string& outputDir, std::ostream& out,
                std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(sourceDir, ec)) {
    err << "mergefort tables build: " << sourceDir << " is not a directory\n";
    return 1;
  }
  // A folder that already exists is not an error here, so ec is tested rather than the return
  // value.
  fs::create_directories(outputDir, ec);
  if (ec) {
    err << "mergefort tables build: cannot create " << outputDir << ": " << ec.message() << "\n";
    return 1;
  }
  std::vector<fs::path> sources;
  if (!CsvSources(sourceDir, sources, ec)) {
    err << "mergefort tables build: cannot list " << sourceDir << ": " << ec.message() << "\n";
    return 1;
  }
  int failures = 0, built = 0;
  std::set<std::string> covered;
  for (const fs::path& source : sources) {
    // Recorded before the build, so a source that fails to compile is not reported as missing as
    // well.
    covered.insert(source.stem().string());
    if (BuildOne(source, outputDir, err))
      ++built;
    else
      ++failures;
  }
  for (const TableInfo& table : AllTables()) {
    if (!covered.contains(std::string(table.schema.dataFile)))
      err << "mergefort tables build: warning: no source " << table.schema.dataFile << ".csv in "
          << sourceDir << "; the game will find no " << table.schema.typeName << " table\n";
  }
  out << "mergefort tables build: " << built << " tables compiled into " << outputDir;
  if (failures > 0)
    out << ", " << failures << " failed";
  out << "\n";
  // Only failed sources count: a folder without .csv files gives 0.
  return failures > 0 ? 1 : 0;
}

}  // namespace mergefort
