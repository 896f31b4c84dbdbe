#include "board/MergeSteps.h"

#include <memory>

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
  const std::shared_ptr<MergeItem> consumed = from.Keep();
  const std::shared_ptr<engine::GameObject> consumedObject =
      consumed != nullptr && consumed->gameObject() != nullptr
          ? consumed->gameObject()->shared_from_this()
          : nullptr;
  EventDispatcher& events = EventDispatcher::Instance();

  SetColliderEnabled(to.Get(), false);
  if (MergeItem* target = to.Get())
    target->PlayMergeTween();
  engine::Destroy(consumedObject.get());
  co_await engine::WaitForSeconds(kMergeFirstHalf);

  MergeItem* target = to.Get();
  if (target != nullptr) {
    target->OnMerge(isAuto);
    target->PlayMergeSuccessTween();
  }
  co_await engine::WaitForSeconds(kMergeSecondHalf);

  target = to.Get();
  SetColliderEnabled(target, true);
  events.InvokeTrigger(EventNameList::OnItemMergeTwoDelete, consumed.get());
  if (target != nullptr)
    events.InvokeTrigger(EventNameList::OnItemMerge, target);
}

}  // namespace mergefort
