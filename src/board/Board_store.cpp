// The stored board: the string under "Player_Cell_Info_", written after every change of the
// board and read once when the board is built.
#include <string>

#include "board/Board.h"
#include "board/BoardString.h"
#include "board/CellItem.h"
#include "board/MergeItem.h"
#include "engine/Engine.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "player/PlayerPrefsTool.h"

namespace mergefort {

std::string Board::BuildCellData() const {
  std::vector<std::string> entries;
  entries.reserve(listCellItem.size());
  for (const engine::Ref<CellItem>& ref : listCellItem) {
    const CellItem* cell = ref.Get();
    // A piece hidden in a locked cell is stored too: it shows again when the cell opens.
    const mergefort::MergeItem* piece = cell != nullptr ? cell->GetHeldItem() : nullptr;
    if (piece != nullptr && piece->mergeItemData != nullptr) {
      const int level = piece->levelBeforeMerge > 0 ? piece->levelBeforeMerge : piece->Level();
      entries.push_back(BoardEntryOf(StoredPiece{level, piece->IsRunState()}));
    } else if (cell != nullptr && !cell->unshownEntry.empty()) {
      entries.push_back(cell->unshownEntry);
    } else {
      entries.push_back(BoardEntryOf(std::nullopt));
    }
  }
  return JoinBoardEntries(entries);
}

void Board::SaveCellData() const {
  const std::string s = BuildCellData();
  engine::Engine::Get().log().Info("cellCount:" + std::to_string(listCellItem.size()) +
                                   " save info:" + s);
  PlayerPrefsTool::SaveData(PlayerPrefsTool::Player_Cell_Info_, s);
}

bool Board::HasStoredCellData() const {
  return PlayerPrefsTool::HasKey(PlayerPrefsTool::Player_Cell_Info_);
}

void Board::ReadCellData() {
  engine::Log& log = engine::Engine::Get().log();
  const std::string s = PlayerPrefsTool::GetDataForString(PlayerPrefsTool::Player_Cell_Info_, "");
  log.Info("read info:" + s);
  const ParsedBoard parsed = ParseBoardString(s);
  for (const BoardStringProblem& problem : parsed.problems)
    log.Warning("stored board: entry " + std::to_string(problem.index) + " \"" + problem.entry +
                "\" skipped: " + problem.why);
  bool kept = false;  // a piece kept unshown
  for (size_t i = 0; i < parsed.cells.size(); ++i) {
    const StoredCell& stored = parsed.cells[i];
    if (!stored)
      continue;
    if (i >= listCellItem.size()) {
      log.Warning("stored board: entry " + std::to_string(i) + " lies beyond the board's " +
                  std::to_string(listCellItem.size()) + " cells, skipped");
      continue;
    }
    kept = RestoreEntry(static_cast<int>(i), *stored, parsed.entries[i]) || kept;
  }
  // Each restored piece stored the board as far as it went; one kept after the last of them
  // is stored now, so that it survives a kill before the next change of the board.
  if (kept)
    SaveCellData();
}

bool Board::RestoreEntry(int position, const StoredPiece& stored, const std::string& entry) {
  CellItem* cell = CellAt(position);
  if (cell == nullptr || cell->itemParent() == nullptr)
    return false;
  if (stored.level < 1) {
    engine::Engine::Get().log().Warning("stored board: entry " + std::to_string(position) + " \"" +
                                        entry + "\" names no cannon level; skipped");
    return false;
  }
  const MergeItemModule* module = ModuleManager::GetMergeItemModule();
  const MergeItemData* data = module != nullptr ? module->GetDataByLevel(stored.level) : nullptr;
  if (data == nullptr) {
    // The tables may be damaged or older than the save: the piece is kept as it was stored, to
    // show again on a start with tables that have its level.
    cell->unshownEntry = entry;
    engine::Engine::Get().log().Warning(
        "stored board: entry " + std::to_string(position) + " \"" + entry +
        "\" names cannon level " + std::to_string(stored.level) +
        ", which the cannon table does not have; kept in the store, not shown");
    return true;
  }
  // A locked cell is inactive, and a piece made under it would not be set up until the cell
  // opens: it is opened while the piece is made, and hides the piece again afterwards.
  const bool locked = cell->IsLock();
  if (locked)
    cell->SetIsLock(false);
  mergefort::MergeItem* piece =
      host_.CreateMergeItem(data, cell->itemParent(), false, false, false);
  if (locked) {
    cell->SetIsLock(true);
    if (piece != nullptr)
      piece->SetItemBattleState();
  }
  if (piece != nullptr)
    piece->SetIsRunState(stored.runState);
  return false;
}

}  // namespace mergefort
