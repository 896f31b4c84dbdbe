// Building the board, opening its cells and the board queries.
#include <string>

#include "board/Board.h"
#include "board/CellGrid3D.h"
#include "board/CellItem.h"
#include "board/FightCellItemLevel.h"
#include "board/MergeItem.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "player/PlayerInfo.h"

namespace mergefort {

namespace {

// The slot behind Current(). Build fills it; the destructor and the session-end handler clear it
// only while it still holds their own board, so an older board going away does not drop a newer
// one.
Board*& CurrentBoard() {
  static Board* current = nullptr;
  return current;
}

}  // namespace

Board::Board(BoardHost& host) : host_(host) {}

Board::~Board() {
  if (CurrentBoard() == this)
    CurrentBoard() = nullptr;
}

Board* Board::Current() {
  return CurrentBoard();
}

// The order matters: cellParent is set first because the template is instantiated under it, and
// the runway cells are listed before the merge cells because position alone tells the two apart in
// listCellItem. The list is appended to, not cleared, so this is meant to run once per board.
bool Board::Build(engine::GameObject* parent) {
  cellParent = parent;
  if (!LoadCellPrefab())
    return false;
  // The dump and the script's cell targets look at the board the session built last; the
  // board lives as long as its screen, which ends with the session.
  CurrentBoard() = this;
  engine::Engine::OnSessionEnd([this] {
    if (CurrentBoard() == this)
      CurrentBoard() = nullptr;
  });
  OnInstantiateFightCell();
  OnInstantiateCell();
  return true;
}

bool Board::LoadCellPrefab() {
  engine::Engine& engine = engine::Engine::Get();
  const std::string path = std::string("Prefab/Cell/") + GetCellName();
  engine::GameObject* board = engine.resources().Instantiate(path, cellParent.Get());
  if (board == nullptr) {
    engine.log().Error(path + ": the board template is missing");
    return false;
  }
  engine::Transform& t = board->transform();
  // Whatever placement the template was saved with is overwritten, so the board sits at its
  // parent's origin at scale 1.
  t.SetLocalScale({1, 1, 1});
  t.SetLocalPosition({});
  t.SetLocalRotation({});
  GroupCell = board->GetComponentInChildren<CellGrid3D>(true);
  FightGroupCell = board->GetComponentInChildren<FightCellGrid3D>(true);
  if (!GroupCell || !FightGroupCell) {
    engine.log().Error(path + ": the board template needs a CellGrid3D and a FightCellGrid3D");
    return false;
  }
  return true;
}

void Board::OnInstantiateFightCell() {
  engine::GameObject* group = FightGroupCell->gameObject();
  // The limit is only ever lowered here: with a limit of 5, four children make it 4, while seven
  // leave it at 5 and the last two unused. It has to be settled before any merge cell is listed,
  // since the queries below take it as the position where the merge cells begin.
  if (group->childCount() < CellFightMaxCount)
    CellFightMaxCount = group->childCount();
  for (int i = 0; i < CellFightMaxCount; ++i) {
    CellItem* cell = group->GetChild(i)->GetComponent<CellItem>();
    if (cell == nullptr) {
      engine::Engine::Get().log().Error("runway cell " + std::to_string(i) + " has no CellItem");
      continue;
    }
    cell->SetCellIndex(100 + i);
    cell->cellState = CellItem::CellState::Fight;
    listCellItem.emplace_back(cell);
  }
  OnRefreshFightCellInfo();
}

void Board::OnInstantiateCell() {
  engine::GameObject* group = GroupCell->gameObject();
  for (int i = 0; i < group->childCount(); ++i) {
    CellItem* cell = group->GetChild(i)->GetComponent<CellItem>();
    if (cell == nullptr) {
      engine::Engine::Get().log().Error("merge cell " + std::to_string(i) + " has no CellItem");
      continue;
    }
    // Merge indices start again at 0, apart from the runway's 100 and up: with five runway cells,
    // merge cell 2 is at list position 7.
    cell->SetCellIndex(i);
    cell->cellState = CellItem::CellState::Idle;
    listCellItem.emplace_back(cell);
  }
}

// Rebuilds listFightCellItem from nothing, so it can be run again after the level has gone up or
// down. During Build it runs before the merge cells are listed.
void Board::OnRefreshFightCellInfo() {
  engine::Log& log = engine::Engine::Get().log();
  const int level = Singleton<PlayerInfo>::GetSingleton().Level();
  log.Info("OnRefreshFightCellInfo:" + std::to_string(level));
  listFightCellItem.clear();
  for (int i = 0; i < CellFightMaxCount && i < static_cast<int>(listCellItem.size()); ++i) {
    CellItem* cell = listCellItem[static_cast<size_t>(i)].Get();
    if (cell == nullptr)
      continue;
    const auto* opens = cell->gameObject()->GetComponent<FightCellItemLevel>();
    // A cell without a FightCellItemLevel opens from level 1. At profile level 10, a cell marked
    // 10 is open and one marked 11 is locked.
    const int cellLevel = opens != nullptr ? opens->level : 1;
    log.Info("i:" + std::to_string(i) + " " + std::to_string(cellLevel));
    // Read before SetIsLock overwrites it, so that a held piece is told to update its battle state
    // only when the lock really changed.
    const bool wasLocked = cell->IsLock();
    cell->SetIsLock(level < cellLevel);
    if (!cell->IsLock())
      listFightCellItem.emplace_back(cell);
    // A piece kept in a runway cell while it was locked joins the fight when the cell opens (and
    // leaves it when an evolution locks the cell again).
    if (wasLocked != cell->IsLock()) {
      if (mergefort::MergeItem* piece = cell->GetHeldItem())
        piece->SetItemBattleState();
    }
  }
}

// `cellCount` counts merge cells only: with five runway cells and a count of 6, list positions 5
// to 10 open and those from 11 on are locked.
void Board::OnRefreshCellInfo(bool isUnLock, int cellCount) {
  for (size_t p = static_cast<size_t>(CellFightMaxCount); p < listCellItem.size(); ++p) {
    CellItem* cell = listCellItem[p].Get();
    if (cell == nullptr)
      continue;
    const int k = static_cast<int>(p) - CellFightMaxCount;
    cell->SetIsLock(false);
    if (k >= cellCount)
      cell->SetIsLock(true);
  }
  // The layout runs before the new cell is hidden below, so that cell is still open at this point
  // and gets its place among the others.
  if (GroupCell)
    GroupCell->Execute();
  if (!isUnLock)
    return;
  const std::vector<CellItem*> empty = GetNullCellItem();
  // This is the last empty cell in list order, so if the final open cell is taken, an earlier one
  // is hidden instead. With no empty cell the reference is cleared and nothing is hidden.
  newUnLockCell = empty.empty() ? nullptr : empty.back();
  if (CellItem* cell = newUnLockCell.Get())
    cell->SetIsLock(true);
}

CellItem* Board::CellAt(int position) const {
  if (position < 0 || position >= static_cast<int>(listCellItem.size()))
    return nullptr;
  return listCellItem[static_cast<size_t>(position)].Get();
}

int Board::MergeCellCount() const {
  // The clamp matters before the board is built, when the list is empty but the runway limit is
  // already 5.
  return std::max(0, static_cast<int>(listCellItem.size()) - CellFightMaxCount);
}

// Cells come back in list order, which OnRefreshCellInfo relies on when it takes the last one.
std::vector<CellItem*> Board::GetNullCellItem() const {
  std::vector<CellItem*> cells;
  for (size_t p = static_cast<size_t>(CellFightMaxCount); p < listCellItem.size(); ++p) {
    CellItem* cell = listCellItem[p].Get();
    if (cell != nullptr && !cell->IsLock() && !cell->IsTaken())
      cells.push_back(cell);
  }
  return cells;
}

// The test must stay the same as in GetNullCellItem, or the two would disagree about whether the
// board is full.
bool Board::HasNullCellItem() const {
  for (size_t p = static_cast<size_t>(CellFightMaxCount); p < listCellItem.size(); ++p) {
    const CellItem* cell = listCellItem[p].Get();
    if (cell != nullptr && !cell->IsLock() && !cell->IsTaken())
      return true;
  }
  return false;
}

std::vector<CellItem*> Board::GetNullBattleCellItem() const {
  std::vector<CellItem*> cells;
  for (int p = 0; p < CellFightMaxCount && p < static_cast<int>(listCellItem.size()); ++p) {
    CellItem* cell = listCellItem[static_cast<size_t>(p)].Get();
    if (cell != nullptr && !cell->IsLock() && !cell->IsTaken())
      cells.push_back(cell);
  }
  return cells;
}

// Boxes are not counted. Keep the test equal to the one in GetMergeAreaMergeItem; a change to one
// needs the same change in the other.
int Board::CountMergeAreaMergeItem() const {
  int count = 0;
  for (size_t p = static_cast<size_t>(CellFightMaxCount); p < listCellItem.size(); ++p) {
    const CellItem* cell = listCellItem[p].Get();
    const mergefort::MergeItem* piece = cell != nullptr ? cell->GetItem() : nullptr;
    count += piece != nullptr && !piece->IsBox() ? 1 : 0;
  }
  return count;
}

std::vector<mergefort::MergeItem*> Board::GetMergeAreaMergeItem() const {
  std::vector<mergefort::MergeItem*> pieces;
  for (size_t p = static_cast<size_t>(CellFightMaxCount); p < listCellItem.size(); ++p) {
    const CellItem* cell = listCellItem[p].Get();
    mergefort::MergeItem* piece = cell != nullptr ? cell->GetItem() : nullptr;
    if (piece != nullptr && !piece->IsBox())
      pieces.push_back(piece);
  }
  return pieces;
}

// The strict comparison keeps the earliest piece on a tie: levels 4, 7, 7 give the first 7. The
// result is null when the merge area has no opened piece.
mergefort::MergeItem* Board::GetMergeAreaMaxLevelItem() const {
  mergefort::MergeItem* best = nullptr;
  for (mergefort::MergeItem* piece : GetMergeAreaMergeItem()) {
    if (best == nullptr || piece->Level() > best->Level())
      best = piece;
  }
  return best;
}

}  // namespace mergefort
