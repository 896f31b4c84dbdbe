// `mergefort tables build SRC_DIR OUT_DIR` and `mergefort tables dump FILE --type ROW`.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mergefort {

// args are the words after "tables"; returns the process exit code.
int RunTablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace mergefort
