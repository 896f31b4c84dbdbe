#include "app/CellTarget.h"

#include <string>

namespace mergefort {

// The board fills this in: the cell list's object at `cellIndex`, projected through the main
// camera (or its widget's centre).
Result<engine::Vec2> CellScreenPoint(GameSession& /*session*/, int cellIndex) {
  return Failure{"cell:" + std::to_string(cellIndex) + " needs the board"};
}

}  // namespace mergefort
