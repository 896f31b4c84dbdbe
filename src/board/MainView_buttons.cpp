// The main screen's buttons. Each opens its view by name; a view the game does not have yet opens
// nothing.
#include "analytics/AnalyticsEvent.h"
#include "board/BoardServices.h"
#include "board/MainView.h"
#include "board/StageHooks.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "game/GameManager.h"
#include "player/PlayerInfo.h"
#include "services/guide/NewUserGuideView.h"
#include "ui/MenuViewType.h"
#include "ui/ShopViewType.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

constexpr int kTechShopLevel = 6;  // the tech shop opens above this all-time cannon level
// These steps run in order across the screen: 5 starts here, 6 in OnEndTween1Reward, then 7 here
// again once 6 is played.
constexpr int kGuideEvolve = 5;
constexpr int kGuideCrystals = 6;
constexpr int kGuideUpgrade = 7;

}  // namespace

void MainView::OnShopClick() {
  AnalyticsEvent::SendEventByID("Btn_Shop");
  OpenView(ViewName::ShopView, ShopViewType::Armory);
}

void MainView::OnTechShopClick() {
  // The limit itself is still locked: level 6 gets the tip, level 7 is the first to open the shop.
  if (Singleton<PlayerInfo>::GetSingleton().TotalUnLockMaxItemLevel() <= kTechShopLevel) {
    BoardServices::ShowTips(GameConfig::Tip_TechUnlocked);
    return;
  }
  AnalyticsEvent::SendEvent("Tech_Show");
  const ViewBase* shop = OpenView(ViewName::TechShopView);
  NewUserGuideView* guide = NewUserGuideView::Instance;
  if (guide == nullptr)
    return;
  // Whatever step is running is closed first, even if the shop did not open, so its pointer does
  // not stay over the screen.
  if (guide->NowGuideID != 0)
    guide->CloseGuide(guide->NowGuideID);
  // The next steps point inside the tech shop: a shop that could not open would leave their
  // blocker over the main screen with nothing to tap.
  if (shop == nullptr)
    return;
  // Step 5 has priority. Step 7 needs 6 to be played: with 5 done and 6 not, neither starts; with
  // 5 and 6 done, 7 does.
  if (!guide->IsPlayed(kGuideEvolve))
    guide->StartGuide(kGuideEvolve);
  else if (!guide->IsPlayed(kGuideUpgrade) && guide->IsPlayed(kGuideCrystals))
    guide->StartGuide(kGuideUpgrade);
}

// The checks and the payment are in OnBtnQuickBuyClick, with the rest of the board accounting.
void MainView::OnQuickBuyClick() {
  OnBtnQuickBuyClick();
}

void MainView::OnDoubleSpeedClick() {
  // Sent on the tap, before the view is opened, so it counts taps even when no view appears. The
  // next three buttons do the same.
  AnalyticsEvent::SendEvent("Doublespeed_Show");
  OpenView(ViewName::DoubleSpeedView);
}

void MainView::OnAutoMergeClick() {
  AnalyticsEvent::SendEvent("Automerge_Show");
  OpenView(ViewName::AutoMergeView);
}

void MainView::OnDoubleRevenueClick() {
  AnalyticsEvent::SendEvent("Doublerevenue_Show");
  OpenView(ViewName::DoubleRevenueView);
}

void MainView::OnDoubleDamageClick() {
  AnalyticsEvent::SendEvent("Doubleattack_Show");
  OpenView(ViewName::DoubleDamageView);
}

void MainView::OnSpinClick() {
  // CheckFunctionUnlock hides the Boosts and Quests buttons while they are locked but leaves this
  // one alone, so the lock is tested on the tap.
  if (!IsFunctionUnLocked(Function::Spin)) {
    BoardServices::ShowTips(GameConfig::Tip_UnlockedFunction);
    return;
  }
  OpenView(ViewName::MenuView, MenuViewType::Spin);
}

void MainView::OnBoostsClick() {
  OpenView(ViewName::MenuView, MenuViewType::Boosts);
}

void MainView::OnQuestsClick() {
  OpenView(ViewName::MenuView, MenuViewType::Quests);
}

void MainView::OnLoginClick() {
  OpenView(ViewName::SignInView);
}

void MainView::OnOptionClick() {
  OpenView(ViewName::OptionView);
}

void MainView::OnBossClick() {
  // Hidden at once so that a second tap cannot ask for the level again. OnRefreshBossInfo decides
  // whether it shows again.
  if (btnBoss)
    btnBoss->gameObject()->SetActive(false);
  AnalyticsEvent::SendEvent("Boss_Challenge");
  StageHooks::GoLevel(Singleton<PlayerInfo>::GetSingleton().CurMapLevel());
}

void MainView::OnAddCurrencyClick() {
  OpenView(ViewName::ShopView, ShopViewType::Shop);
}

bool MainView::IsFunctionUnLocked(Function function) const {
  const GameManager* manager = GameManager::Instance;
  // Without a game manager everything counts as locked: Boosts and Quests stay hidden and Spin
  // answers with a tip.
  if (manager == nullptr)
    return false;
  return manager->FunctionsTable.IsUnLock(function);
}

}  // namespace mergefort
