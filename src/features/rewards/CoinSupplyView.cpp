/*
 * Offers an amount of gold against diamonds or a rewarded video. OnOpen unpacks the offer and
 * starts listening for the video's outcome; either purchase then goes through Pay and closes the
 * dialog, and OnClose stops listening. Two fields tie the steps together: rewardValue is the
 * amount shown, checked and paid, and isBuy tells OnClose whether gold was paid.
 */
#include "features/rewards/CoinSupplyView.h"

#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/MainView.h"
#include "board/QuickBuy.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "modules/MergeItemModule.h"
#include "modules/ShopItemData.h"
#include "player/PlayerInfo.h"
#include "services/tips/TipsView.h"
#include "ui/ShopViewType.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

// The supply text with the cannon's level in place of {0}.
std::string SupplyText(int level) {
  std::string text(GameConfig::Des_CoinSupply);
  // The length 3 covers the characters of {0}: level 12 puts 12 in their place. A text without the
  // placeholder is returned unchanged.
  if (const size_t at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, std::to_string(level));
  return text;
}

}  // namespace

std::string_view CoinSupplyView::GetViewName() const {
  return ViewName::CoinSupplyView;
}

void CoinSupplyView::InitView() {
  ViewBase::InitView();
  const engine::GameObject& root = *gameObject();
  btnVideo = root.FindComponent<engine::Button>("Content/GroupButton/btnVideo");
  btnDiamond = root.FindComponent<engine::Button>("Content/GroupButton/btnDiamond");
  lblPrice = root.FindComponent<engine::Label>("Content/GroupButton/btnDiamond/lblPrice");
  lblDes = root.FindComponent<engine::Label>("Content/lblDes");
  lblGold = root.FindComponent<engine::Label>("Content/GroupGold/lblGold");
  if (!btnVideo || !btnDiamond || !lblPrice || !lblDes || !lblGold)
    engine::Engine::Get().log().Error("CoinSupplyView: the template lacks a part");
}

void CoinSupplyView::OnRegisterEvent() {
  BindCloseButton();
  BindButton(btnDiamond.Get(), [this] { OnDiamondClick(); });
  BindButton(btnVideo.Get(), [this] { OnVideoClick(); });
}

void CoinSupplyView::OnOpen(const std::any& value) {
  ViewBase::OnOpen(value);
  // Cleared at each opening, so that an earlier purchase does not set off the gold tween when this
  // one is closed unpaid.
  isBuy = false;
  int level = 0;
  double gold = 0;
  // A value of another type leaves level and gold at 0. The dialog still opens, and both buttons
  // then answer with the tip.
  if (const auto* offer = std::any_cast<CoinSupplyOffer>(&value)) {
    // The cannon's level, as the player knows it; the row id names no cannon they see.
    if (offer->item != nullptr) {
      const MergeItemData* cannon = offer->item->GetMergeItemData();
      level = cannon != nullptr ? cannon->Data().level : offer->item->Data().itemID;
    }
    gold = offer->gold;
  }
  if (lblDes)
    lblDes->text = SupplyText(level);
  if (lblPrice)
    lblPrice->text = std::to_string(GameConfig::CoinSupplyDiamonds);
  video_.Listen(EventHandler::Bind(this, &CoinSupplyView::OnViewVideoCallBack));
  RefreshUI(gold);
}

void CoinSupplyView::RefreshUI(double value) {
  rewardValue = value;
  if (lblGold)
    lblGold->text = ViewTools::GoldToString(value, "F1");
}

// Both buttons ask this first, before diamonds are taken or a video is requested. Zero and
// negative amounts fail.
bool CoinSupplyView::WorthSomething() const {
  if (rewardValue > 0)
    return true;
  TipsView::ShowTips(GameConfig::Tip_NoRunwayGold);
  return false;
}

void CoinSupplyView::OnDiamondClick() {
  if (!WorthSomething())
    return;
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  // Having exactly the price is enough: at a price of 10, a balance of 10 goes through and 9 leads
  // to the shop with nothing charged.
  if (player.Diamonds() < GameConfig::CoinSupplyDiamonds) {
    Singleton<ViewManager>::GetSingleton().OpenView(ViewName::ShopView, ShopViewType::Shop);
    return;
  }
  // The setter takes the new balance, not a difference: 25 diamonds at a price of 10 are stored as
  // 15.
  player.Diamonds(player.Diamonds() - GameConfig::CoinSupplyDiamonds);
  Pay();
  AnalyticsEvent::SendEvent("Diapay_Directpurchase");
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
}

void CoinSupplyView::OnVideoClick() {
  if (WorthSomething())
    (void)video_.Request();
}

void CoinSupplyView::OnViewVideoCallBack(const EventData& data) {
  // Other outcomes pay nothing. The open check also stops a late callback from paying out the
  // amount left over from an offer already closed.
  if (video_.OutcomeOf(data) != VideoCallBack::Reward || !IsOpen())
    return;
  AnalyticsEvent::SendEvent("Reward_Directpurchase");
  Pay();
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
}

// Adds the amount to the balance and to the total earnings alike. It has to run before CloseView,
// since OnClose reads the isBuy flag set here.
void CoinSupplyView::Pay() {
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  player.Gold(player.Gold() + rewardValue);
  player.TotalEarnings(player.TotalEarnings() + rewardValue);
  isBuy = true;
}

void CoinSupplyView::OnClose() {
  ViewBase::OnClose();
  if (isBuy) {
    if (MainView* main = MainView::Instance)
      main->TweenGetGold();
  }
  video_.StopListening();
}

}  // namespace mergefort
