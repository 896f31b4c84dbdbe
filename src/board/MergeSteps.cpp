/*
 * Runs one merge as a coroutine with two timed waits. The steps are ordered so that the
 * stored-board marks on the target and on the consumed piece's cell are in place before anything
 * is destroyed, and are gone again before the two events fire. The target may vanish during either
 * wait, so it is looked up through its reference after each one.
 */
#include "board/MergeSteps.h"

#include <memory>

#include "board/BoardString.h"
#include "board/CellItem.h"
#include "board/MergeItem.h"
#include "core/EventDispatcher.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace mergefort {

namespace {

void SetColliderEnabled(MergeItem* item, bool enabled) {
  if (item == nullptr)
    return;
  if (auto* collider = item->gameObject()->GetComponent<engine::BoxCollider>())
    collider->SetEnabled(enabled);
}

}  // namespace

engine::Routine RunMergeSteps(engine::Ref<MergeItem> to, engine::Ref<MergeItem> from, bool isAuto) {
  // Taken before Destroy so that the pointer handed to the listeners at the end still refers to
  // live memory.
  const std::shared_ptr<MergeItem> consumed = from.Keep();
  const std::shared_ptr<engine::GameObject> consumedObject =
      consumed != nullptr && consumed->gameObject() != nullptr
          ? consumed->gameObject()->shared_from_this()
          : nullptr;
  EventDispatcher& events = EventDispatcher::Instance();

  // Until the merge is booked, the stored board keeps both pieces as they were.
  const engine::Ref<CellItem> consumedCell(consumed != nullptr ? consumed->GetCellItem() : nullptr);
  if (MergeItem* target = to.Get(); target != nullptr && consumed != nullptr) {
    // Must be recorded before OnMerge moves the piece to its next level.
    target->levelBeforeMerge = target->Level();
    if (CellItem* cell = consumedCell.Get())
      cell->unshownEntry = BoardEntryOf(StoredPiece{consumed->Level(), consumed->IsRunState()});
  }
  SetColliderEnabled(to.Get(), false);
  if (MergeItem* target = to.Get())
    target->PlayMergeTween();
  engine::Destroy(consumedObject.get());
  co_await engine::WaitForSeconds(kMergeFirstHalf);

  MergeItem* target = to.Get();
  // When the target is already gone here, the later lookup finds nothing either, so OnItemMerge is
  // not sent.
  if (target != nullptr) {
    target->OnMerge(isAuto);
    target->PlayMergeSuccessTween();
  }
  co_await engine::WaitForSeconds(kMergeSecondHalf);

  // The pointer from before the wait may no longer be valid, so it is fetched again.
  target = to.Get();
  SetColliderEnabled(target, true);
  if (target != nullptr)
    target->levelBeforeMerge = 0;
  // Cleared ahead of the events, so their listeners no longer find the consumed piece as an
  // unshown entry.
  if (CellItem* cell = consumedCell.Get())
    cell->unshownEntry.clear();
  events.InvokeTrigger(EventNameList::OnItemMergeTwoDelete, consumed.get());
  if (target != nullptr)
    events.InvokeTrigger(EventNameList::OnItemMerge, target);
}

}  // namespace mergefort
