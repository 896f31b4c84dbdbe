/*
 * Finds a cell's highlight and item slot by name and searches the object tree for its piece on
 * each call, so no stored pointer to a piece can go stale. Locking switches off the whole cell
 * object, which is what hides the piece from GetItem while GetHeldItem still finds it.
 */
#include "board/CellItem.h"

#include "board/MergeItem.h"
#include "engine/Collider.h"

namespace mergefort {

void CellItem::Init() {
  picHight_ = gameObject()->Find("picHight");
  if (engine::GameObject* h = picHight_.Get())
    h->SetActive(false);
  itemParent_ = gameObject()->Find("parent");
}

void CellItem::SetIsLock(bool lock) {
  isLock = lock;
  if (auto* collider = gameObject()->GetComponent<engine::BoxCollider>())
    collider->SetEnabled(!lock);
  gameObject()->SetActive(!lock);
}

MergeItem* CellItem::GetItem() const {
  return gameObject()->GetComponentInChildren<MergeItem>(false);
}

MergeItem* CellItem::GetHeldItem() const {
  return gameObject()->GetComponentInChildren<MergeItem>(true);
}

void CellItem::RemoveItem() {
  if (MergeItem* item = GetItem())
    item->gameObject()->Destroy();
}

void CellItem::SetHight(bool show) {
  if (engine::GameObject* h = picHight_.Get())
    h->SetActive(show);
}

bool CellItem::isHighlighted() const {
  const engine::GameObject* h = picHight_.Get();
  return h != nullptr && h->activeSelf();
}

}  // namespace mergefort
