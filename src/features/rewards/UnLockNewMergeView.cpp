/*
 * Presents a cannon with its model, icon and name, and on closing releases what was waiting for
 * the dialog. Opening with an item goes through the plain OnOpen, which hides the effect, to
 * RefreshUI, which fills the parts and shows it. OnClose runs at most one action stored on the
 * main screen, then may start a guide, and at one particular level asks for the double revenue
 * notice.
 */
#include "features/rewards/UnLockNewMergeView.h"

#include <string>

#include "board/MainView.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/Sprite.h"
#include "engine/UiTween.h"
#include "features/rewards/DisplayModel.h"
#include "features/rewards/RewardView.h"
#include "modules/MergeItemModule.h"
#include "player/PlayerInfo.h"
#include "services/guide/NewUserGuideView.h"
#include "services/sound/PlaySoundManager.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

constexpr int kGuideRunway = 3;

}  // namespace

std::string_view UnLockNewMergeView::GetViewName() const {
  return ViewName::UnLockNewMergeView;
}

void UnLockNewMergeView::InitView() {
  ViewBase::InitView();
  const engine::GameObject& root = *gameObject();
  groupNewItem = root.Find("Content/GroupNewItem");
  lblName = root.FindComponent<engine::Label>("Content/GroupNewItem/lblName");
  picIcon = root.FindComponent<engine::Sprite>("Content/GroupNewItem/picIcon");
  btnClaim = root.FindComponent<engine::Button>("Content/btnClaim");
  contentPanel = root.FindComponent<engine::Panel>("Content");
  objEffect = root.Find("Content/GroupNewItem/Effect");
  modelParent = root.Find("Content/GroupNewItem/DisplayModel/Model");
  if (!groupNewItem || !lblName || !btnClaim || !modelParent)
    engine::Engine::Get().log().Error("UnLockNewMergeView: the template lacks a part");
}

void UnLockNewMergeView::OnRegisterEvent() {
  if (btnClaim)
    BindCloseButton("Content/btnClaim");
}

void UnLockNewMergeView::OnOpen() {
  ViewBase::OnOpen();
  // Stays off until RefreshUI has an item to show, so an opening without one leaves it hidden.
  if (objEffect)
    objEffect->SetActive(false);
}

void UnLockNewMergeView::OnOpen(const std::any& value) {
  OnOpen();
  // std::any_cast matches the exact type, so a pointer to const and a plain pointer need separate
  // tests. A null pointer or any other type leaves the parts unfilled.
  if (const auto* item = std::any_cast<const MergeItemData*>(&value); item && *item)
    RefreshUI(**item);
  else if (const auto* mutableItem = std::any_cast<MergeItemData*>(&value);
           mutableItem && *mutableItem)
    RefreshUI(**mutableItem);
}

void UnLockNewMergeView::RefreshUI(const MergeItemData& item) {
  PlaySoundManager::Play("get_HighestItem");
  // Keeps the item's address, not a copy, so the item has to outlive any use of newItem.
  newItem = &item;
  if (contentPanel)
    contentPanel->depth = depth() + 1;
  // model_ takes the previous model into the call, where it is destroyed, so repeated openings do
  // not pile up models under the parent.
  ReplaceDisplayModel(modelParent.Get(), model_, item);
  if (picIcon)
    picIcon->spriteName = item.Data().shopIconName;
  if (objEffect)
    objEffect->SetActive(true);
  // Level 7 and the name Cannon would read Lv.7 Cannon.
  if (lblName)
    lblName->text = "Lv." + std::to_string(item.Data().level) + " " + std::string(item.Data().name);
  if (groupNewItem) {
    groupNewItem->SetActive(true);
    engine::PlayTweenGroup(*groupNewItem, 0, true, {}, engine::UiTweener::Trigger::OnEnable);
  }
  if (btnClaim)
    btnClaim->isEnabled = true;
}

void UnLockNewMergeView::OnClose() {
  ViewBase::OnClose();
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  if (MainView* main = MainView::Instance) {
    // One stored action per close: the level-up one goes first, and an unlock tween stored beside
    // it stays for a later close.
    if (main->openLevelUpViewEvent) {
      // Taken out and cleared before the call, so the action can store a successor without having
      // it wiped, and a nested close does not run the same action twice.
      auto action = std::move(main->openLevelUpViewEvent);
      main->openLevelUpViewEvent = nullptr;
      action();
    } else if (main->ShowFunctionUnLockTweenEvent) {
      auto action = std::move(main->ShowFunctionUnLockTweenEvent);
      main->ShowFunctionUnLockTweenEvent = nullptr;
      action();
    }
  }
  // Independent of the actions above: the guide starts after either of them, or after neither, as
  // long as it has not been played.
  if (NewUserGuideView* guide = NewUserGuideView::Instance;
      guide != nullptr && !guide->IsPlayed(kGuideRunway))
    guide->StartGuide(kGuideRunway);
  // An exact match, not a threshold: one level higher brings no gift.
  if (player.TotalUnLockMaxItemLevel() == kDoubleRevenueGiftLevel) {
    // The time is added when the notice's button is pressed, not on this close. The notice may
    // wait its turn in the queue, so the player and main screen are fetched again inside. The gift
    // extends what is left: 60 seconds remaining become 60 plus the gift.
    RewardView::ShowReward("ui_icon_doublerevenue", "", [] {
      PlayerInfo& p = Singleton<PlayerInfo>::GetSingleton();
      p.DoubleRevenueTime(p.DoubleRevenueTime() + kDoubleRevenueGiftSeconds);  // past the cap
      if (MainView* main = MainView::Instance)
        main->OpenDoubleRevenueTween();
    });
  }
}

}  // namespace mergefort
