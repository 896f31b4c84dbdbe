/*
 * Fills the row of one gold pack and sells it. Reward turns the pack's minutes into gold at the
 * present runway income, and OnBtnBuyClick swaps diamonds for that amount. OnRefresh has to name
 * the shop and the row first: until then a tap is ignored and the reward is 0.
 */
#include "features/shop/ShopBillingItem.h"

#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/MainView.h"
#include "config/ConfigNumbers.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "features/shop/ShopView.h"
#include "modules/ShopItemModule.h"
#include "player/PlayerInfo.h"
#include "services/tips/TipsView.h"
#include "ui/ViewTools.h"

namespace mergefort {

void ShopBillingItem::Init() {
  if (initialized_)
    return;
  // Set before the lookups, so a template with a part missing is reported once and not at every
  // refresh.
  initialized_ = true;
  const engine::GameObject& root = *gameObject();
  picIcon = root.FindComponent<engine::Sprite>("picIcon");
  lblName = root.FindComponent<engine::Label>("lblName");
  picCount = root.FindComponent<engine::Sprite>("picCount");
  lblCount = root.FindComponent<engine::Label>("lblCount");
  btnBuy = root.FindComponent<engine::Button>("btnBuy");
  lblPrice = root.FindComponent<engine::Label>("btnBuy/lblPrice");
  picCurrency = root.FindComponent<engine::Sprite>("btnBuy/picCurrency");
  if (!picIcon || !lblName || !picCount || !lblCount || !btnBuy || !lblPrice || !picCurrency)
    engine::Engine::Get().log().Error("ShopBillingItem: the template lacks a part");
}

void ShopBillingItem::OnRegisterEvent() {
  if (!btnBuy)
    return;
  // The handler holds a Ref and tests it, and a tap counts just while the shop is open.
  btnBuy->onClick.push_back([self = engine::Ref<ShopBillingItem>(this)] {
    if (self && self->shop_ && self->shop_->IsOpen())
      self->OnBtnBuyClick();
  });
}

void ShopBillingItem::OnRefresh(ShopView& shop, ShopConfigData& data, int itemIndex,
                                int itemCount) {
  Init();
  shop_ = &shop;
  mData = &data;
  index = itemIndex;
  count = itemCount;
  if (picIcon)
    picIcon->spriteName = data.Data().icon;
  if (lblName)
    lblName->text = data.Data().name;
  if (picCount)
    picCount->spriteName = GameConfig::GoldIconName;
  if (lblCount)
    lblCount->text = ViewTools::GoldToString(Reward(), "F1");
  if (lblPrice)
    lblPrice->text = std::to_string(data.Data().parameter);
  if (picCurrency)
    picCurrency->spriteName = GameConfig::DiamondsIconName;
}

double ShopBillingItem::Reward() const {
  const MainView* main = MainView::Instance;
  if (mData == nullptr || main == nullptr)
    return 0;
  // Text that is no integer counts as 0 minutes, which makes the pack unsellable. With an income
  // of 50 gold a second and "30" minutes the pack pays 50 x 30 x 60 = 90000.
  const double minutes = ParseInteger(mData->Data().rewardId).value_or(0);
  return main->GetItemsScendGold() * minutes * kSecondsPerMinute;
}

void ShopBillingItem::OnBtnBuyClick() {
  if (mData == nullptr)
    return;
  const double reward = Reward();
  // Written as a negation so that a NaN is refused along with zero and negative amounts.
  if (!(reward > 0)) {
    TipsView::ShowTips(GameConfig::Tip_NoRunwayGold);
    return;
  }
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  const int price = mData->Data().parameter;
  if (player.Diamonds() < price) {
    TipsView::ShowTips(GameConfig::Tip_NoEnougthDiamonds);
    return;
  }
  // The reward was worked out once above, so the amount that passed the test is the amount paid.
  player.Diamonds(player.Diamonds() - price);
  player.Gold(player.Gold() + reward);
  AnalyticsEvent::SendEvent("Diapay_Onlinegold");
  TipsView::ShowTips(GameConfig::Tip_PurchaseSuccess);
  if (lblCount)
    lblCount->text = ViewTools::GoldToString(Reward(), "F1");
}

}  // namespace mergefort
