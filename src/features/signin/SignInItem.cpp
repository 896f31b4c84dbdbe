/*
 * Draws one calendar slot from a table row and a claimed flag. Awake looks up the labels and
 * groups and logs an error if one is missing; Refresh then skips whatever was not found, so the
 * remaining parts still show.
 */
#include "features/signin/SignInItem.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "modules/SignInModule.h"

namespace mergefort {

void SignInItem::Awake() {
  const engine::GameObject& root = *gameObject();
  lblDay = root.FindComponent<engine::Label>("lblDay");
  lblDesc = root.FindComponent<engine::Label>("lblDesc");
  groupOpen = root.Find("GroupOpen");
  groupClaimed = root.Find("GroupClaimed");
  if (!lblDay || !lblDesc || !groupOpen || !groupClaimed)
    engine::Engine::Get().log().Error("SignInItem " + root.Path() + ": the template lacks a part");
}

void SignInItem::Refresh(const SignInItemData* row, bool claimed) {
  // Without a row the slot counts as unclaimed whatever `claimed` says, so both groups end up
  // hidden.
  claimed_ = row != nullptr && claimed;
  if (lblDay)
    lblDay->text = row != nullptr ? "DAY" + std::to_string(row->Data().id) : "";
  if (lblDesc)
    lblDesc->text = row != nullptr ? row->Data().desc : "";
  if (groupOpen)
    groupOpen->SetActive(row != nullptr && !claimed_);
  if (groupClaimed)
    groupClaimed->SetActive(claimed_);
}

}  // namespace mergefort
