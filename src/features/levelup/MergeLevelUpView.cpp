/*
 * Turns a freshly merged piece into an upgrade offer. OnOpen takes the piece from the opening
 * value, picks the two table rows and passes them to OpenOffer; the base class then handles
 * payment and calls back into Deliver and OnUpgradeStart. Deliver uses the piece and rows kept
 * since OnOpen, so what is handed over is what the dialog showed.
 */
#include "features/levelup/MergeLevelUpView.h"

#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/MergeItem.h"
#include "config/GameEnums.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "modules/MergeItemModule.h"
#include "ui/ShopViewType.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

std::string NameText(const MergeItemData& cannon) {
  return "Lv." + std::to_string(cannon.Data().level) + " " + std::string(cannon.Data().name);
}

}  // namespace

std::string_view MergeLevelUpView::GetViewName() const {
  return ViewName::MergeLevelUpView;
}

void MergeLevelUpView::InitView() {
  UpgradeOfferView::InitView();
  const engine::GameObject& root = *gameObject();
  lblOldName = root.FindComponent<engine::Label>("Content/GroupInfo/lblOldName");
  lblNewName = root.FindComponent<engine::Label>("Content/GroupInfo/lblNewName");
  if (!lblOldName || !lblNewName)
    engine::Engine::Get().log().Error("MergeLevelUpView: the template lacks a part");
}

void MergeLevelUpView::OnOpen(const std::any& value) {
  AnalyticsEvent::SendEventByID("Show_Upgrade");
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // opening value ends in the error branch below.
  MergeItem* const* merged = std::any_cast<MergeItem*>(&value);
  mergeItem = merged != nullptr ? *merged : nullptr;
  // The piece still shows the level of the two cannons it was made of.
  const int level = mergeItem ? mergeItem->Level() + 1 : 0;
  oldItemData = level > 0 ? CannonAtMost(level) : nullptr;
  // Two merged level 5 cannons give a piece whose Level() is 5, so the offer runs from 6 to 8;
  // with a table that ends at 7, it runs from 6 to 7.
  newItemData = level > 0 ? CannonAtMost(level + 2) : nullptr;
  if (oldItemData == nullptr || newItemData == nullptr) {
    engine::Engine::Get().log().Error("MergeLevelUpView: opened without a merged cannon");
  } else {
    OpenOffer(*oldItemData, *newItemData);
    if (lblOldName) {
      lblOldName->text = NameText(*oldItemData);
      // OnUpgradeStart hides this label, so a new offer has to show it again.
      lblOldName->gameObject()->SetActive(true);
    }
    if (lblNewName)
      lblNewName->text = NameText(*newItemData);
  }
  ViewBase::OnOpen(value);
}

void MergeLevelUpView::OnTooFewDiamonds() {
  Singleton<ViewManager>::GetSingleton().OpenView(ViewName::ShopView, ShopViewType::Shop);
}

void MergeLevelUpView::OnVideoWatched() {
  AnalyticsEvent::SendEvent("Reward_LevelUp");
  AnalyticsEvent::SendEventByID("AD_Upgrade");
}

void MergeLevelUpView::Deliver() {
  if (newItemData == nullptr || oldItemData == nullptr)
    return;
  MergeItem* piece = mergeItem.Get();
  // The piece can vanish or change while the dialog is open. It is raised in place only if it
  // still holds the very row that was offered as the old one; otherwise the paid cannon is
  // requested as a new item by its id.
  if (piece == nullptr || piece->mergeItemData != oldItemData) {
    EventDispatcher::Instance().InvokeTrigger(
        EventNameList::CreateMergeItem,
        EventData::Array(CreateItemType::Buy, newItemData->Data().id));
    return;
  }
  piece->RefreshItem(newItemData, false, false, false);
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnMergeLevelUp, EventData(piece));
}

void MergeLevelUpView::OnUpgradeStart() {
  if (lblOldName)
    lblOldName->gameObject()->SetActive(false);
}

}  // namespace mergefort
