#include "app/tables/TablesCommand.h"

namespace mergefort {

int RunTablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The table compiler lands with the config tables; until then there is nothing to compile.
  if (!args.empty() && args[0] == "build")
    return 0;
  (void)out;
  err << "mergefort tables: not available yet\n";
  return 2;
}

}  // namespace mergefort
