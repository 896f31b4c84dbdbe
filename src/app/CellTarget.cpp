/*
 * Finds a board cell's screen position by going from the current board to the cell and then
 * through the main camera. A missing step ends in a Failure that starts with the "cell:N" name.
 */
#include "app/CellTarget.h"

#include <string>

#include "board/Board.h"
#include "board/CellItem.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace mergefort {

// The cell list's object at `cellIndex`, projected through the main camera.
Result<engine::Vec2> CellScreenPoint(GameSession& /*session*/, int cellIndex) {
  const std::string name = "cell:" + std::to_string(cellIndex);
  const Board* board = Board::Current();
  if (board == nullptr)
    return Failure{name + ": there is no board (the main screen has not built it)"};
  const CellItem* cell = board->CellAt(cellIndex);
  // The message gives the last valid index, so a list of 20 cells reads "0 to 19".
  if (cell == nullptr)
    return Failure{name + ": the board has cells 0 to " +
                   std::to_string(static_cast<int>(board->listCellItem.size()) - 1)};
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr)
    return Failure{name + ": there is no main camera"};
  return camera->WorldToScreenPoint(cell->transform().position());
}

}  // namespace mergefort
