// The stored board: one entry per position of the main screen's cell list, each followed by ';'.
// An entry is "0" for an empty cell or "1,L,R" for a piece of cannon level L whose run flag R is
// "1" or "0". There is no header or count; the string is plain ASCII.
//
//   1,7,1;0;1,6,0;0;0;1,3,1;0;0;0;0;0;
//
// Reading is forgiving, writing is exact: an entry that cannot be read is reported with its
// position and text and restores nothing, so one damaged entry never costs the others.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mergefort {

struct StoredPiece {
  int level = 0;
  bool runState = false;
  bool operator==(const StoredPiece&) const = default;
};

// One position of the cell list: a piece, or none for an empty cell.
using StoredCell = std::optional<StoredPiece>;

[[nodiscard]] std::string WriteBoardString(const std::vector<StoredCell>& cells);
// One cell's entry as WriteBoardString writes it: "0", or "1,L,R".
[[nodiscard]] std::string BoardEntryOf(const StoredCell& cell);
// Entries joined into the stored string, each followed by ';'.
[[nodiscard]] std::string JoinBoardEntries(const std::vector<std::string>& entries);

// An entry that held something other than "0" or "1,L[,R]".
struct BoardStringProblem {
  int index = 0;      // its position in the string
  std::string entry;  // its text
  std::string why;
};

struct ParsedBoard {
  // One element per entry, in order, the empty entry after the final ';' left out; none for an
  // empty cell and for an entry that could not be read.
  std::vector<StoredCell> cells;
  std::vector<std::string> entries;  // the text of each entry as stored, one per element of cells
  std::vector<BoardStringProblem> problems;
};

// Splits the string at ';' and reads each entry. "1,L" without a run flag reads as flag 0, and
// fields after the third are ignored, so that no piece is lost to a shortened or extended entry.
[[nodiscard]] ParsedBoard ParseBoardString(std::string_view text);

}  // namespace mergefort
