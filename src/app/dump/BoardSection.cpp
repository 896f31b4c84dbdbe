/*
 * Describes the current board in two sections: the cells with the pieces they hold, and the list
 * of runway pieces. Both read the board afresh and give an empty array, not null, when there is
 * none. A piece's dragIndex appears in both, so the two can be matched.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "board/Board.h"
#include "board/CellItem.h"
#include "board/MergeItem.h"

namespace mergefort {

namespace {

// A null piece, which is an empty cell, becomes null. "golden" needs both a box and its effect
// switched on, so a piece that is no box reads false even while its effect is active.
nlohmann::json PieceJson(const MergeItem* piece) {
  if (piece == nullptr)
    return nullptr;
  return {{"level", piece->Level()},
          {"box", piece->IsBox()},
          {"golden", piece->IsBox() && piece->objEffect && piece->objEffect->activeSelf()},
          {"runState", piece->IsRunState()},
          {"fight", piece->IsFight()},
          {"dragIndex", piece->dragIndex}};
}

}  // namespace

nlohmann::json DumpBoard(GameSession& /*session*/) {
  nlohmann::json cells = nlohmann::json::array();
  const Board* board = Board::Current();
  if (board == nullptr)
    return cells;
  for (const engine::Ref<CellItem>& ref : board->listCellItem) {
    const CellItem* cell = ref.Get();
    if (cell == nullptr) {
      // The null keeps later entries at the same index as in listCellItem.
      cells.push_back(nullptr);
      continue;
    }
    // A locked cell's piece is hidden but kept; the dump shows it with the cell's lock.
    cells.push_back(
        {{"cellIndex", cell->CellIndex()},
         {"state", cell->cellState == CellItem::CellState::Fight ? "Fight" : "Idle"},
         {"locked", cell->IsLock()},
         {"highlighted", cell->isHighlighted()},
         {"piece", PieceJson(cell->GetHeldItem())},
         {"unshownEntry", cell->unshownEntry.empty() ? nlohmann::json(nullptr)
                                                     : nlohmann::json(cell->unshownEntry)}});
  }
  return cells;
}

nlohmann::json DumpRunway(GameSession& /*session*/) {
  nlohmann::json runway = nlohmann::json::array();
  if (const Board* board = Board::Current()) {
    // A null piece is written as -1, so the list keeps its length and order.
    for (const MergeItem* piece : board->host().RunwayPieces())
      runway.push_back(piece != nullptr ? piece->dragIndex : -1);
  }
  return runway;
}

}  // namespace mergefort
