/*
 * Loads one binary table through the loader of its catalog entry and prints the rows and a
 * summary. The table is looked up before the file is read, because the entry supplies the loader;
 * an unknown name ends the command there with a list of the known types.
 */
#include "app/tables/TableDump.h"

#include <vector>

#include "config/TableCatalog.h"
#include "engine/FileRead.h"

namespace mergefort {

namespace {

constexpr size_t kMaxTableBytes = 64 << 20;  // the shipped tables are a few KB each

}  // namespace

int DumpTable(const std::string& file, const std::string& rowType, std::ostream& out,
              std::ostream& err) {
  const TableInfo* table = FindTableByType(rowType);
  // A data file name is accepted too, but only when no row type has that name.
  if (!table)
    table = FindTableByDataFile(rowType);
  if (!table) {
    err << "mergefort tables dump: unknown row type \"" << rowType << "\"; known:";
    for (const TableInfo& t : AllTables())
      err << " " << t.schema.typeName;
    err << "\n";
    return 1;
  }
  const engine::FileRead read =
      engine::ReadWholeFile(file, {.maxBytes = kMaxTableBytes, .what = "a table file"});
  if (!read.ok()) {
    err << "mergefort tables dump: cannot read " << file << ": " << read.problem << "\n";
    return 1;
  }
  const std::vector<uint8_t> bytes(read.bytes.begin(), read.bytes.end());
  const TableLoadResult result = table->load(bytes);
  // Printed before the outcome is looked at, so the rows returned by a load that failed still show
  // above its error.
  for (const auto& row : result.rows)
    out << row.dump() << "\n";
  out << table->schema.typeName << ": " << result.rows.size() << " rows read";
  if (!result.complete)
    out << "; load failed: " << result.error;
  out << "\n";
  return result.complete ? 0 : 1;
}

}  // namespace mergefort
