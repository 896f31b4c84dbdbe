/*
 * Runs the popups that sell a timed boost for diamonds or a watched video. One BoostView holds the
 * whole flow, and the four constructors at the end supply its settings: accessors for the time
 * left, step, price, event names and the animation to start. Both ways of paying end in AddTime,
 * which raises the player's countdown up to the cap and sets isBuy; OnClose reads that flag to
 * start the animation on the main view.
 */
#include "features/boosts/BoostView.h"

#include <algorithm>
#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/MainView.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "player/PlayerInfo.h"
#include "services/tips/TipsView.h"
#include "ui/ShopViewType.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

}  // namespace

void BoostView::InitView() {
  ViewBase::InitView();
  const engine::GameObject& root = *gameObject();
  // The paths must match the template's hierarchy. A missing part is only logged here, which is
  // why OnOpen tests the label before using it.
  btnDiamond = root.FindComponent<engine::Button>("Content/GroupButton/btnDiamond");
  btnVideo = root.FindComponent<engine::Button>("Content/GroupButton/btnVideo");
  lblPrice = root.FindComponent<engine::Label>("Content/GroupButton/btnDiamond/lblPrice");
  if (!btnDiamond || !btnVideo || !lblPrice)
    engine::Engine::Get().log().Error(std::string(GetViewName()) + ": the template lacks a part");
}

void BoostView::OnRegisterEvent() {
  BindCloseButton();
  BindButton(btnDiamond.Get(), [this] { OnBtnDiamondClick(); });
  BindButton(btnVideo.Get(), [this] { OnBtnVideoClick(); });
}

void BoostView::OnOpen() {
  ViewBase::OnOpen();
  if (lblPrice)
    lblPrice->text = std::to_string(boost_.diamonds);
  // Reset at each opening, or a purchase from an earlier one would start the animation again on
  // close.
  isBuy = false;
  video_.Listen(EventHandler::Bind(this, &BoostView::OnViewVideoCallBack));
}

int BoostView::Countdown() const {
  return (Player().*boost_.getTime)();
}

// The sum is cut at the cap: with 50 left, a step of 30 and a cap of 60, the player ends up with
// 60, not 80.
void BoostView::AddTime() {
  (Player().*boost_.setTime)(std::min(Countdown() + boost_.step, Cap()));
  isBuy = true;
}

bool BoostView::RefuseAtCap() const {
  // Any time left below the cap is accepted, even if the full step no longer fits.
  if (Countdown() < Cap())
    return false;
  TipsView::ShowTips(GameConfig::Tip_MaxTimes);
  return true;
}

void BoostView::OnBtnDiamondClick() {
  // Tested before the price, so a player at the cap neither pays for nothing nor is sent to the
  // shop.
  if (RefuseAtCap())
    return;
  PlayerInfo& player = Player();
  // Too few diamonds opens the shop and returns with nothing spent and no time added.
  if (player.Diamonds() < boost_.diamonds) {
    Singleton<ViewManager>::GetSingleton().OpenView(ViewName::ShopView, ShopViewType::Shop);
    return;
  }
  player.Diamonds(player.Diamonds() - boost_.diamonds);
  AddTime();
  AnalyticsEvent::SendEvent(boost_.diamondEvent);
  // Set only for the double speed boost; the other three send just their own diamond event.
  if (boost_.spentEvent)
    AnalyticsEvent::ResourceSubtractEvent(
        AnalyticsResourceCurrency::diamond, static_cast<float>(boost_.diamonds),
        AnalyticsResourceItemType::speed_up, AnalyticsResourceItemId::common);
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
}

void BoostView::OnBtnVideoClick() {
  // A video at the cap would grant nothing.
  if (!RefuseAtCap())
    (void)video_.Request();
}

void BoostView::OnViewVideoCallBack(const EventData& data) {
  // Other outcomes, and a reward that arrives after the view has closed, grant nothing and send no
  // event.
  if (video_.OutcomeOf(data) != VideoCallBack::Reward || !IsOpen())
    return;
  // Sent before the cap test, so a rewarded video is counted even when the countdown is already at
  // the cap. In that case no time is added and the view is not closed here.
  AnalyticsEvent::SendEvent(boost_.videoEvent);
  if (Countdown() >= Cap())
    return;
  AddTime();
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
}

void BoostView::OnClose() {
  ViewBase::OnClose();
  // Closing without a purchase starts no animation, and the main view may be absent, so the
  // pointer is tested first.
  if (MainView* main = MainView::Instance; main != nullptr && isBuy)
    (main->*boost_.startTween)();
  // Pairs with Listen in OnOpen, so the view listens for video results only between opening and
  // closing.
  video_.StopListening();
}

// The same member name is given twice because it is overloaded: the types of getTime and setTime
// pick the reading and the writing version.
DoubleSpeedView::DoubleSpeedView()
    : BoostView({ViewName::DoubleSpeedView, &PlayerInfo::DoubleSpeedTime,
                 &PlayerInfo::DoubleSpeedTime, GameConfig::DoubleTime,
                 GameConfig::MaxDoubleTimeMultiple, GameConfig::DoubleSpeedDiamonds,
                 "Diapay_DoubleSpeecd", "Reward_DoubleSpeed", &MainView::OpenDoubleSpeedTween,
                 true}) {}

AutoMergeView::AutoMergeView()
    : BoostView({ViewName::AutoMergeView, &PlayerInfo::AutoMergeTime, &PlayerInfo::AutoMergeTime,
                 GameConfig::AutoMergeTime, GameConfig::MaxAutoMergeTimeMultiple,
                 GameConfig::AutoMergeDiamonds, "Diapay_AutoMerge", "Reward_AutoMerge",
                 &MainView::OpenAutoMergeTween, false}) {}

DoubleRevenueView::DoubleRevenueView()
    : BoostView({ViewName::DoubleRevenueView, &PlayerInfo::DoubleRevenueTime,
                 &PlayerInfo::DoubleRevenueTime, GameConfig::DoubleRevenueTime,
                 GameConfig::MaxDoubleRevenueTimeMultiple, GameConfig::DoubleRevenueDiamonds,
                 "Diapay_DoubleRevenue", "Reward_DoubleRevenue", &MainView::OpenDoubleRevenueTween,
                 false}) {}

// The event names say DoubleAttack where the view and the player's field say DoubleDamage; both
// mean this boost.
DoubleDamageView::DoubleDamageView()
    : BoostView({ViewName::DoubleDamageView, &PlayerInfo::DoubleDamageTime,
                 &PlayerInfo::DoubleDamageTime, GameConfig::DoubleDamageTime,
                 GameConfig::MaxDoubleDamageTimeMultiple, GameConfig::DoubleDamageDiamonds,
                 "Diapay_DoubleAttack", "Reward_DoubleAttack", &MainView::OpenDoubleDamageTween,
                 false}) {}

}  // namespace mergefort
