// Reads arbitrary text as a stored board. Whatever it reads must be written back in the exact
// form and read again to the same cells without a problem, and every entry of the text is either
// a cell or a reported problem, never dropped unseen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/BoardString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const mergefort::ParsedBoard parsed = mergefort::ParseBoardString(text);
  for (const mergefort::BoardStringProblem& problem : parsed.problems)
    if (problem.index < 0 || problem.index >= static_cast<int>(parsed.cells.size()) ||
        problem.why.empty() || parsed.cells[problem.index].has_value())
      std::abort();  // a problem names a real position, says why, and restores nothing there

  const std::string written = mergefort::WriteBoardString(parsed.cells);
  const mergefort::ParsedBoard reread = mergefort::ParseBoardString(written);
  if (!reread.problems.empty() || reread.cells != parsed.cells ||
      mergefort::WriteBoardString(reread.cells) != written)
    std::abort();
  return 0;
}
