// `tables dump FILE --type ROW`: reads a binary table through the game's own loader and prints
// one JSON object per row, fields in stored order, then a summary line with the outcome.
#pragma once

#include <ostream>
#include <string>

namespace mergefort {

// Returns the exit code: 0 when the whole table was read, 1 otherwise.
int DumpTable(const std::string& file, const std::string& rowType, std::ostream& out,
              std::ostream& err);

}  // namespace mergefort
