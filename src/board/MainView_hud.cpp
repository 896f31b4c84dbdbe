// The head-up display: currencies, player level and experience, the stage label and boss button,
// the quick-buy button, and the reactions to shop and tech purchases.
#include <algorithm>
#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/MainView.h"
#include "board/MainView_local.h"
#include "board/QuickBuy.h"
#include "board/StageHooks.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/UiTween.h"
#include "game/GameManager.h"
#include "modules/MergeItemModule.h"
#include "modules/ShopItemData.h"
#include "modules/ShopTechData.h"
#include "player/PlayerInfo.h"
#include "services/guide/NewUserGuideView.h"
#include "ui/ViewTools.h"

namespace mergefort {

using mainview::Player;

namespace {

constexpr int kSignInLevel = 6;  // the sign-in button shows above this all-time cannon level
constexpr int kGuideUpgrade = 7;
constexpr int kGuideAfterUpgrade = 8;

std::string StageText(int level) {
  return "LEVEL " + std::to_string(level);
}

}  // namespace

// Writes the player's stored values straight into the labels, without the animation that
// OnGoldChange gives a gain.
void MainView::OnRefreshPlayerInfo() {
  if (lblGold)
    lblGold->text = ViewTools::GoldToString(Player().Gold(), "F1");
  if (lblDiamonds)
    lblDiamonds->text = std::to_string(Player().Diamonds());
  RefreshLevelInfo();
}

// Choosing the offer anew is part of this refresh, so quickBuyShopData may point to another item
// afterwards.
void MainView::OnRefreshGameInfo() {
  RefreshQuickBuyItem();
  ShowSignInButton();
  OnRefreshBossInfo();
}

void MainView::OnRefreshBossInfo() {
  if (lblStageLevel)
    lblStageLevel->text = StageText(StageHooks::LevelID());
  // Undoes the hiding in OnBossClick whenever the stage reports a boss.
  if (btnBoss)
    btnBoss->gameObject()->SetActive(StageHooks::IsBoss());
}

void MainView::RegisterGoldEvent() {
  if (lblGold)
    lblGold->text = ViewTools::GoldToString(Player().Gold(), "F1");
}

void MainView::OnGoldChange(const EventData& data) {
  // The event is an array of three doubles in this order: gold before, the change, gold after.
  const double before = data[0].As<double>();
  const double change = data[1].As<double>();
  const double after = data[2].As<double>();
  if (!lblGold)
    return;
  // The label gets its new value first, so it is right even without a manager to animate it: 100
  // before and a change of 50 shows 150.
  lblGold->text = ViewTools::GoldToString(before + change, "F1");
  if (GameManager* manager = GameManager::Instance)
    manager->OnGoldLabelAni(lblGold.Get(), before, change, after);
  // A pop already playing is left to finish; restarting it on every gain would hold the label at
  // the start of its swing.
  if (auto* pop = lblGold->gameObject()->GetComponent<engine::TweenScale>();
      pop != nullptr && !pop->isPlaying())
    pop->PlayFromStart(true);
}

void MainView::OnDiamondsChange(const EventData& data) {
  if (lblDiamonds)
    lblDiamonds->text = std::to_string(data.As<int>());
}

void MainView::OnStageLevelChange(const EventData& data) {
  if (lblStageLevel)
    lblStageLevel->text = StageText(data.As<int>());
}

void MainView::OnExpChange(const EventData&) {
  RefreshLevelInfo();
}

void MainView::RefreshLevelInfo() {
  PlayerInfo& player = Player();
  if (lblPlayerLevel)
    lblPlayerLevel->text = "Lv." + std::to_string(player.Level());
  if (picExpBar) {
    const double need = player.MaxLevelExp();
    // No required experience means an empty bar instead of a division by zero. The share is then
    // held to the bar's range: 30 of 120 fills 0.25, 150 of 120 fills 1.
    const double share = need > 0 ? player.NowLevelExp() / need : 0;
    picExpBar->fillAmount = static_cast<float>(std::clamp(share, 0.0, 1.0));
  }
}

void MainView::RefreshQuickBuyItem() {
  // The choice is kept in the view for the purchase and the idle hint, which both test it for
  // null. With no offer, the icon and price stay as they were.
  quickBuyShopData = QuickBuy::ChooseShopItem();
  if (quickBuyShopData == nullptr)
    return;
  if (const MergeItemData* cannon = quickBuyShopData->GetMergeItemData();
      cannon != nullptr && picQuickBuyIcon)
    picQuickBuyIcon->spriteName = cannon->Data().shopIconName;
  const double price = quickBuyShopData->Price(ShopUnLockType::Gold);
  if (lblQuickBuyPrice)
    lblQuickBuyPrice->text = ViewTools::GoldToString(price, "F1");
}

void MainView::ShowSignInButton() {
  // Level 6 still hides the button; level 7 is the first to show it.
  if (btnLogin)
    btnLogin->gameObject()->SetActive(Player().TotalUnLockMaxItemLevel() > kSignInLevel);
}

// A new highest level can change which item is offered and can pass the sign-in limit, so both are
// checked again.
void MainView::OnUnLockItemMaxLevelChange(const EventData&) {
  RefreshQuickBuyItem();
  ShowSignInButton();
}

void MainView::OnShopItemPriceChange(const EventData& data) {
  // Price changes of other items are ignored. For the current offer the whole choice is made
  // again, not only the price text, so a purchase can lead to a different item.
  if (quickBuyShopData != nullptr && data.As<ShopItemData*>() == quickBuyShopData)
    RefreshQuickBuyItem();
}

void MainView::OnBuyShopTechItem(const EventData& data) {
  const ShopTechData* tech = data.As<ShopTechData*>();
  if (tech == nullptr)
    return;
  // This upgrade affects prices, so the offer and its label are refreshed; the other types leave
  // them alone.
  if (tech->Type == TechDataType::Price)
    RefreshQuickBuyItem();
  if (NewUserGuideView* guide = NewUserGuideView::Instance) {
    // Step 7 is closed before the test below, which then sees the state that left. Step 8 follows
    // only if 7 counts as played and 8 does not, so it starts at most once.
    guide->CloseGuide(kGuideUpgrade);
    if (!guide->IsPlayed(kGuideAfterUpgrade) && guide->IsPlayed(kGuideUpgrade)) {
      guide->StartGuide(kGuideAfterUpgrade);
      // The callback runs later, so it looks the guide up again and does not rely on the pointer
      // above. The stage is resumed even if the guide is gone, ending the pause begun in
      // OnEndTween1Reward.
      guide->ActivButton([] {
        if (NewUserGuideView* g = NewUserGuideView::Instance)
          g->CloseGuide(kGuideAfterUpgrade);
        StageHooks::PauseLevel(false);
      });
    }
  }
  // Reached with or without a guide, so each purchase of a listed type is reported once.
  switch (tech->Type) {
    case TechDataType::Damage:
      AnalyticsEvent::SendEvent("Upgrade_Cannondamage");
      break;
    case TechDataType::Price:
      AnalyticsEvent::SendEvent("Upgrade_Cannonprice");
      break;
    case TechDataType::BonusRate:
      AnalyticsEvent::SendEvent("Upgrade_Cuberevenue");
      break;
    case TechDataType::BoomRate:
      AnalyticsEvent::SendEvent("Upgrade_Critrate");
      break;
    case TechDataType::BoomDamage:
      AnalyticsEvent::SendEvent("Upgrade_Critdamage");
      break;
    case TechDataType::TapRevenue:
      AnalyticsEvent::SendEvent("Upgrade_Taprevenue");
      break;
  }
}

}  // namespace mergefort
