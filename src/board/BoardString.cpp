/*
 * Converts the board's cells to the stored string and back. Writing makes one entry per cell and
 * joins them; the joining step also takes ready-made entry texts, so an entry held as text can be
 * written back unchanged. Reading splits at ';' and then at ',', and an unreadable entry still
 * takes up its position as an empty cell, so the entries after it keep theirs.
 */
#include "board/BoardString.h"
#include "engine/NumberText.h"

namespace mergefort {

namespace {

// The parts are views into `text` and last only as long as its characters. There is one part more
// than there are separators: "0;0;" gives "0", "0" and an empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::string BoardEntryOf(const StoredCell& cell) {
  if (!cell)
    return "0";
  return "1," + std::to_string(cell->level) + (cell->runState ? ",1" : ",0");
}

std::string JoinBoardEntries(const std::vector<std::string>& entries) {
  std::string s;
  // Seven characters fit a two-digit level, as in "1,12,1;".
  s.reserve(entries.size() * 7);
  for (const std::string& entry : entries) {
    s += entry;
    s += ';';
  }
  return s;
}

std::string WriteBoardString(const std::vector<StoredCell>& cells) {
  std::vector<std::string> entries;
  entries.reserve(cells.size());
  for (const StoredCell& cell : cells)
    entries.push_back(BoardEntryOf(cell));
  return JoinBoardEntries(entries);
}

ParsedBoard ParseBoardString(std::string_view text) {
  ParsedBoard board;
  std::vector<std::string_view> entries = Split(text, ';');
  // The final ';' leaves an empty last entry; it is no cell.
  if (!entries.empty() && entries.back().empty())
    entries.pop_back();
  board.cells.resize(entries.size());
  board.entries.assign(entries.begin(), entries.end());
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string_view entry = entries[i];
    auto problem = [&](std::string why) {
      board.problems.push_back({static_cast<int>(i), std::string(entry), std::move(why)});
    };
    if (entry == "0")
      continue;
    if (entry.empty()) {
      problem("empty entry");
      continue;
    }
    const std::vector<std::string_view> fields = Split(entry, ',');
    // An entry such as "0,5,1" also counts as an empty cell, with no problem reported.
    if (fields[0] == "0")
      continue;
    if (fields[0] != "1") {
      problem("first field is neither 0 nor 1");
      continue;
    }
    if (fields.size() < 2) {
      problem("no level");
      continue;
    }
    const std::optional<int> level = engine::ParseNumber<int>(fields[1]);
    if (!level) {
      problem("level is not a whole number");
      continue;
    }
    // Only an exact "1" sets the flag: "1,6,2" gives level 6 with it off.
    board.cells[i] = StoredPiece{*level, fields.size() > 2 && fields[2] == "1"};
  }
  return board;
}

}  // namespace mergefort
