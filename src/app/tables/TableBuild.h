// `tables build SRC_DIR OUT_DIR`: compiles every CSV source in SRC_DIR (named by its table's data
// file name, e.g. MergeItem_Item.csv) into OUT_DIR/<data file name>. A source with an error is
// reported as "FILE:LINE:COLUMN: message" and writes nothing; every output is written to a
// temporary file first and renamed into place, so a table file is either whole or absent.
#pragma once

#include <ostream>
#include <string>

namespace mergefort {

// Returns the exit code: 0 when every source compiled, 1 otherwise.
int BuildTables(const std::string& sourceDir, const std::string& outputDir, std::ostream& out,
                std::ostream& err);

}  // namespace mergefort
