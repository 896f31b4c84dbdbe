#include "app/tables/TableDump.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "config/TableCatalog.h"

namespace mergefort {

int DumpTable(const std::string& file, const std::string& rowType, std::ostream& out,
              std::ostream& err) {
  const TableInfo* table = FindTableByType(rowType);
  if (!table)
    table = FindTableByDataFile(rowType);
  if (!table) {
    err << "mergefort tables dump: unknown row type \"" << rowType << "\"; known:";
    for (const TableInfo& t : AllTables())
      err << " " << t.schema.typeName;
    err << "\n";
    return 1;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << "mergefort tables dump: cannot read " << file << "\n";
    return 1;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  const TableLoadResult result = table->load(bytes);
  for (const auto& row : result.rows)
    out << row.dump() << "\n";
  out << table->schema.typeName << ": " << result.rows.size() << " rows read";
  if (!result.complete)
    out << "; load failed: " << result.error;
  out << "\n";
  return result.complete ? 0 : 1;
}

}  // namespace mergefort
