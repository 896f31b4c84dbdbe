/*
 * Shows the sign-in calendar and pays the day's reward. Refresh reads the player's day count and
 * claim flag, redraws the slots and picks curDayData; both claim buttons lead to DoReward, the
 * video one by way of OnViewVideoCallBack. DoReward pays that row, marks the day and calls Refresh
 * again. For gold and diamonds FlyIn also sets holdCounters_, which freezes both counters until
 * OnFlyInEnd brings them up to the balance. The event listeners last from OnOpen to OnClose.
 */
#include "features/signin/SignInView.h"

#include <algorithm>
#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/MainView.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "features/signin/SignInItem.h"
#include "game/GameManager.h"
#include "modules/ModuleManager.h"
#include "modules/SignInModule.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "services/effects/AddCurrencyTween.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

// Added to the view's own depth for the fly-in: a view at depth 20 shows it at 29.
constexpr int kFlyInDepthAboveView = 9;
constexpr double kSecondsPerMinute = 60;

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

}  // namespace

std::string_view SignInView::GetViewName() const {
  return ViewName::SignInView;
}

void SignInView::InitView() {
  ViewBase::InitView();
  SetIsMutex(false);
  const engine::GameObject& root = *gameObject();
  // The slots' names count from 1 but `items` counts from 0, so items[i] stands for day i + 1.
  // That holds only if no slot is missing, since a missing one is skipped and moves the later ones
  // down; the size check below reports it.
  for (int day = 1; day <= SignInModule::kCycleDays; ++day) {
    if (auto* item = root.FindComponent<SignInItem>("Content/GroupItem/" + std::to_string(day)))
      items.emplace_back(item);
  }
  btnSignIn = root.FindComponent<engine::Button>("Content/btnSignIn");
  btnVideo = root.FindComponent<engine::Button>("Content/btnVideo");
  btnClose = root.FindComponent<engine::Button>("Content/btnClose");
  lblReceived = root.FindComponent<engine::Label>("Content/lblReceived");
  lblGold = root.FindComponent<engine::Label>("Content/GroupGold/lblGold");
  lblDiamonds = root.FindComponent<engine::Label>("Content/GroupDiamond/lblDiamonds");
  goldTween = root.FindComponent<AddCurrencyTween>("Content/GroupEffect/AddCurrencyTween");
  diamondTween = root.FindComponent<AddCurrencyTween>("Content/GroupEffect/AddCurrencyTween1");
  if (items.size() != static_cast<size_t>(SignInModule::kCycleDays) || !btnSignIn || !btnVideo ||
      !btnClose || !lblReceived || !lblGold || !lblDiamonds || !goldTween || !diamondTween) {
    engine::Engine::Get().log().Error("SignInView: the template lacks a part");
    return;
  }
  // Each fly-in is given its own counter's object as `point`; the labels must have been found by
  // now, hence the return above.
  goldTween->point = lblGold->gameObject();
  diamondTween->point = lblDiamonds->gameObject();
  engine::Ref<SignInView> self(this);
  // Both fly-ins report to the same handler, which updates both counters. The callback goes
  // through a Ref and tests it, so an end that comes when the view is gone does nothing.
  for (AddCurrencyTween* fly : {goldTween.Get(), diamondTween.Get()}) {
    fly->onFinished.push_back([self] {
      if (SignInView* view = self.Get())
        view->OnFlyInEnd();
    });
  }
}

void SignInView::OnRegisterEvent() {
  BindButton(btnSignIn.Get(), [this] { OnBtnSignInClick(); });
  BindButton(btnVideo.Get(), [this] { OnBtnVideoClick(); });
  BindButton(btnClose.Get(), [this] { OnBtnCloseClick(); });
}

// Adds or removes the handlers as a set. Asking for the state already in force does nothing, so
// repeated opens do not register a handler twice.
void SignInView::Listen(bool on) {
  if (on == listening_)
    return;
  listening_ = on;
  EventDispatcher& events = EventDispatcher::Instance();
  // `on` is handed through to ListenTrigger, so one list of names and handlers serves both
  // directions and the two cannot drift apart.
  const auto change = [&](EventNameList name, void (SignInView::*handler)(const EventData&)) {
    events.ListenTrigger(name, EventHandler::Bind(this, handler), on);
  };
  change(EventNameList::OnGoldChange, &SignInView::OnGoldChange);
  change(EventNameList::OnDiamondsChange, &SignInView::OnDiamondsChange);
  if (on)
    video_.Listen(EventHandler::Bind(this, &SignInView::OnViewVideoCallBack));
  else
    video_.StopListening();
}

void SignInView::OnOpen() {
  ViewBase::OnOpen();
  Listen(true);
  // Drops a hold left from an earlier opening, or Refresh below would leave the counters stale. A
  // fly-in that ends later finds no hold and returns at once.
  holdCounters_ = false;
  // A video requested in an earlier opening may have left the button disabled.
  if (btnClose)
    btnClose->isEnabled = true;
  Refresh();
}

void SignInView::OnClose() {
  ViewBase::OnClose();
  Listen(false);
}

void SignInView::RefreshCounters() {
  if (holdCounters_)
    return;
  // Remembered as well as shown: OnFlyInEnd counts up from this value.
  shownGold_ = Player().Gold();
  if (lblGold)
    lblGold->text = ViewTools::GoldToString(shownGold_, "F1");
  if (lblDiamonds)
    lblDiamonds->text = std::to_string(Player().Diamonds());
}

void SignInView::Refresh() {
  RefreshCounters();
  PlayerInfo& player = Player();
  const SignInModule* module = ModuleManager::GetSignInModule();
  // The slots are drawn before the count is reset below. After the last claim of a seven-day cycle
  // the count is 7, so all seven slots show as claimed; the empty calendar appears at the next
  // Refresh.
  for (size_t i = 0; i < items.size(); ++i) {
    const SignInItemData* row = module != nullptr ? module->DayAt(static_cast<int>(i)) : nullptr;
    if (items[i])
      items[i]->Refresh(row, player.SignInDays() >= static_cast<int>(i) + 1);
  }
  // A full cycle starts again; a table shorter than seven days makes a shorter cycle.
  const int cycle = module != nullptr ? module->CycleLength() : 0;
  if (cycle > 0 && (player.SignInDays() >= cycle || player.SignInDays() < 0))
    player.SignInDays(0);
  // The day count doubles as the zero-based index of the next day: 3 days claimed gives DayAt(3),
  // the fourth row. The lookup has to follow the reset, since a finished cycle's count points past
  // the last row.
  curDayData = module != nullptr ? module->DayAt(player.SignInDays()) : nullptr;
  if (module != nullptr && curDayData == nullptr)
    engine::Engine::Get().log().Error("SignInView: SignIn_Item has no day to claim");
  // Both claim buttons share this one condition; with no row to claim they stay hidden even if
  // today's claim is still open.
  const bool open = !player.IsSignIn && curDayData != nullptr;
  if (btnSignIn)
    btnSignIn->gameObject()->SetActive(open);
  if (btnVideo)
    btnVideo->gameObject()->SetActive(open);
  if (lblReceived)
    lblReceived->gameObject()->SetActive(player.IsSignIn);
}

void SignInView::OnBtnSignInClick() {
  isDoubleReward = false;
  DoReward();
}

void SignInView::OnBtnVideoClick() {
  isDoubleReward = true;
  if (Player().IsSignIn)
    return;
  // The dialog stays while the video plays; its outcome gives the close button back.
  if (video_.Request() && btnClose)
    btnClose->isEnabled = false;
}

// Any outcome gives the close button back, but only a Reward that arrives while the view is open
// pays.
void SignInView::OnViewVideoCallBack(const EventData& data) {
  const std::optional<VideoCallBack> outcome = video_.OutcomeOf(data);
  if (!outcome)
    return;
  if (btnClose)
    btnClose->isEnabled = true;
  if (*outcome == VideoCallBack::Reward && IsOpen()) {
    // Set here as well, so that the doubled amount follows from the video's outcome and not from
    // the last button pressed.
    isDoubleReward = true;
    DoReward();
  }
}

void SignInView::DoReward() {
  PlayerInfo& player = Player();
  // Once a day: a video that ends after a plain claim, or a second press, claims nothing.
  if (player.IsSignIn || curDayData == nullptr)
    return;
  const SignIn_Item& day = curDayData->Data();
  // multiple_reward is the full amount for a video claim, taken from the table as it stands;
  // nothing is multiplied here.
  rewardValue = isDoubleReward ? day.multiple_reward : day.reward;
  if (isDoubleReward)
    AnalyticsEvent::SendEvent("Reward_DoubleCalender");
  AnalyticsEvent::ResourceAddEvent(
      AnalyticsResourceCurrency::diamond, static_cast<float>(rewardValue),
      AnalyticsResourceItemType::sign_in,
      isDoubleReward ? AnalyticsResourceItemId::video : AnalyticsResourceItemId::common);
  // Paid now, with the day marked in the same step; the fly-in only shows it arriving.
  AddCurrencyTween* fly = nullptr;
  switch (static_cast<SignInRewardTye>(curDayData->RewardTye)) {
    case SignInRewardTye::Gold:
      // A gold reward counts minutes of ScendGold: at a ScendGold of 50, a reward of 10 pays 50 *
      // 10 * 60 = 30000.
      player.Gold(player.Gold() + player.ScendGold() * rewardValue * kSecondsPerMinute);
      fly = goldTween.Get();
      break;
    case SignInRewardTye::Diamonds:
      player.Diamonds(player.Diamonds() + rewardValue);
      fly = diamondTween.Get();
      break;
    case SignInRewardTye::DoubleAttack:
      // Added to the time already there, so a bonus that is still running is extended and not
      // replaced.
      player.DoubleDamageTime(player.DoubleDamageTime() + rewardValue);
      break;
    case SignInRewardTye::Boxes:
      player.GoldenDragonEggQueue(player.GoldenDragonEggQueue() + rewardValue);
      break;
    case SignInRewardTye::DoubleRevenue:
      player.DoubleRevenueTime(player.DoubleRevenueTime() + rewardValue);
      break;
    // An unknown type is logged and pays nothing, yet the day is still marked below, so the
    // calendar moves on to the next row.
    default:
      engine::Engine::Get().log().Error("SignIn_Item day " + std::to_string(day.id) + ": type " +
                                        std::to_string(curDayData->RewardTye) + " pays nothing");
      break;
  }
  // May bring the count up to the cycle's length; the Refresh at the end turns that into 0.
  player.SignInDays(player.SignInDays() + 1);
  player.IsSignIn = true;
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnShowSignInNewIcon, false);
  // LastClaimed relies on this stamp: with a count of 0, a stamp that is not empty tells a
  // finished cycle from a player who has not claimed yet.
  player.SignInTime(PlayerPrefsTool::DayStamp(engine::Engine::Get().clock().NowSeconds()));
  // Comes before Refresh, because FlyIn sets the hold that keeps RefreshCounters from jumping to
  // the new balance. Rewards without a fly-in leave `fly` null, and their counters refresh at
  // once.
  if (fly != nullptr)
    FlyIn(fly);
  Refresh();
}

void SignInView::FlyIn(AddCurrencyTween* fly) {
  holdCounters_ = true;
  // The currency starts out from the close button's position.
  if (btnClose)
    fly->transform().SetPosition(btnClose->transform().position());
  fly->Show(fly == goldTween.Get() ? AddCurrencyTween::Currency::Gold
                                   : AddCurrencyTween::Currency::Diamond,
            depth() + kFlyInDepthAboveView, {btnClose.Get()});
}

void SignInView::OnFlyInEnd() {
  // Without a hold there is nothing to catch up on: the view was reopened, or this end has already
  // been handled.
  if (!holdCounters_)
    return;
  holdCounters_ = false;
  const double gold = Player().Gold();
  // Counts the label up over the whole difference: with 1000 shown and a balance of 1600 it runs
  // from 1000 by 600 to 1600.
  if (GameManager* manager = GameManager::Instance; manager != nullptr && lblGold)
    manager->OnGoldLabelAni(lblGold.Get(), shownGold_, gold - shownGold_, gold);
  shownGold_ = gold;
  if (lblDiamonds)
    lblDiamonds->text = ViewTools::GoldToString(Player().Diamonds(), "F1");
}

bool SignInView::flying() const {
  return holdCounters_;
}

void SignInView::OnBtnCloseClick() {
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
  const SignInItemData* last = LastClaimed();
  MainView* main = MainView::Instance;
  if (last == nullptr || main == nullptr)
    return;
  // Points the player to the bonus on the main view. Gold and diamonds fall to the default, as
  // they have had their fly-in here.
  switch (static_cast<SignInRewardTye>(last->RewardTye)) {
    case SignInRewardTye::DoubleAttack:
      main->OpenDoubleDamageTween();
      break;
    case SignInRewardTye::Boxes:
      main->OpenGoldenDragonTween();
      break;
    case SignInRewardTye::DoubleRevenue:
      main->OpenDoubleRevenueTween();
      break;
    default:
      break;
  }
}

const SignInItemData* SignInView::LastClaimed() const {
  const SignInModule* module = ModuleManager::GetSignInModule();
  if (module == nullptr)
    return nullptr;
  const int days = Player().SignInDays();
  // A count of 0 after a claim means the cycle has just ended: its last day was claimed.
  if (days == 0 && !Player().SignInTime().empty())
    return module->DayAt(module->CycleLength() - 1);
  // The count is one ahead of the last claimed index: 3 days gives DayAt(2). The floor of 0 keeps
  // a count of 0 from asking for row -1.
  return module->DayAt(std::max(days - 1, 0));
}

// The event holds three doubles in the order OnGoldLabelAni takes them: start, change, end. One
// that arrives during a fly-in can be dropped, because OnFlyInEnd reads the balance afresh.
void SignInView::OnGoldChange(const EventData& data) {
  if (holdCounters_)
    return;
  shownGold_ = data[2].As<double>();
  if (GameManager* manager = GameManager::Instance)
    manager->OnGoldLabelAni(lblGold.Get(), data[0].As<double>(), data[1].As<double>(),
                            data[2].As<double>());
}

void SignInView::OnDiamondsChange(const EventData& data) {
  if (holdCounters_)
    return;
  if (lblDiamonds)
    lblDiamonds->text = std::to_string(data.As<int>());
}

bool SignInView::claimButtonsShown() const {
  // btnSignIn answers for both buttons, since Refresh switches them together.
  return btnSignIn && btnSignIn->gameObject()->activeSelf();
}

}  // namespace mergefort
