// Auto merge: while the boost runs, one pair of equal merge-area cannons every 2 s.
#include <algorithm>

#include "board/Board.h"
#include "board/CellItem.h"
#include "board/MergeItem.h"
#include "board/MergePairs.h"
#include "board/MergeSteps.h"
#include "core/CoroutineManager.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Tweens.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"

namespace mergefort {

namespace {

constexpr float kAutoMergeStep = 2;
constexpr float kFlightSeconds = 0.5f;

bool HasNextLevel(int level) {
  const MergeItemModule* module = ModuleManager::GetMergeItemModule();
  return module != nullptr && module->GetDataByLevel(level + 1) != nullptr;
}

// A piece that can still be merged: not gone, and not the target of a merge under way (whose
// collider is off until it has become its next level).
bool IsFree(const mergefort::MergeItem* piece) {
  if (piece == nullptr)
    return false;
  const auto* collider = piece->gameObject()->GetComponent<engine::BoxCollider>();
  return collider == nullptr || collider->enabled();
}

}  // namespace

void Board::SetAutoMerge(bool execute) {
  if (!execute) {
    autoMerge = false;
    return;
  }
  if (autoMerge)
    return;
  autoMerge = true;
  engine::Engine::Get().routines().Start(host_.BoardRoutineHost(), AutoMerge());
}

engine::Routine Board::AutoMerge() {
  if (!autoMerge)
    co_return;
  co_await engine::WaitForSeconds(kAutoMergeStep);
  while (true) {
    IsCanMerge([this](mergefort::MergeItem* a, mergefort::MergeItem* b) { MergeItem(a, b); });
    if (!autoMerge)
      co_return;
    co_await engine::WaitForSeconds(kAutoMergeStep);
  }
}

bool Board::IsCanMerge(
    const std::function<void(mergefort::MergeItem* a, mergefort::MergeItem* b)>& action) {
  // Made at every step of auto merge: sized once, not grown cell by cell.
  const size_t cells =
      listCellItem.size() - std::min(listCellItem.size(), static_cast<size_t>(CellFightMaxCount));
  std::vector<mergefort::MergeItem*> pieces;
  pieces.reserve(cells);
  std::vector<MergeSlot> slots;
  slots.reserve(cells);
  for (size_t p = static_cast<size_t>(CellFightMaxCount); p < listCellItem.size(); ++p) {
    const CellItem* cell = listCellItem[p].Get();
    mergefort::MergeItem* piece = cell != nullptr && !cell->IsLock() ? cell->GetItem() : nullptr;
    pieces.push_back(piece);
    MergeSlot slot;
    if (piece != nullptr) {
      slot.hasPiece = true;
      slot.isBox = piece->IsBox();
      slot.isFight = piece->IsFight();
      slot.level = piece->Level();
      slot.hasNextLevel = HasNextLevel(slot.level);
    }
    slots.push_back(slot);
  }
  const auto pair = FindMergePair(slots);
  if (!pair)
    return false;
  if (action)
    action(pieces[pair->first], pieces[pair->second]);
  return true;
}

void Board::MergeItem(mergefort::MergeItem* to, mergefort::MergeItem* from) {
  if (to == nullptr || from == nullptr || !HasNextLevel(to->Level()))
    return;
  engine::Ref<mergefort::MergeItem> target(to);
  engine::Ref<mergefort::MergeItem> source(from);
  const int level = to->Level();
  engine::Engine::Get()
      .tweens()
      .MoveTo(from->transform(), to->transform().position(), kFlightSeconds)
      .OnComplete([target, source, level] {
        mergefort::MergeItem* a = target.Get();
        mergefort::MergeItem* b = source.Get();
        // Either piece may have been sold, dragged into another merge or opened into something
        // else during the flight: merge only the pair that was found.
        if (!IsFree(a) || !IsFree(b) || a->Level() != level || b->Level() != level) {
          if (b != nullptr)
            b->ResetTransItemBattleState();
          return;
        }
        CoroutineManager::CreateCoroutine(CoroutineManagerType::MergeTween,
                                          RunMergeSteps(target, source, true));
      });
}

}  // namespace mergefort
