/*
 * Chooses the subcommand by the number and words of the arguments, and answers anything else with
 * the usage text and exit code 2, apart from the 1 that the subcommands return on failure.
 */
#include "app/tables/TablesCommand.h"

#include "app/tables/TableBuild.h"
#include "app/tables/TableDump.h"

namespace mergefort {

namespace {

constexpr const char* kUsage =
    "usage: mergefort tables build SRC_DIR OUT_DIR\n"
    "       mergefort tables dump FILE --type ROW\n";

}  // namespace

int RunTablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 3 && args[0] == "build")
    return BuildTables(args[1], args[2], out, err);
  if (args.size() == 4 && args[0] == "dump" && args[2] == "--type")
    return DumpTable(args[1], args[3], out, err);
  // The option may also come before the file, which swaps the two arguments.
  if (args.size() == 4 && args[0] == "dump" && args[1] == "--type")
    return DumpTable(args[3], args[2], out, err);
  err << kUsage;
  return 2;
}

}  // namespace mergefort
