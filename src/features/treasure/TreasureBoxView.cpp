/*
 * Draws one reward when the dialog opens, shows the parts that fit it, and pays it after a
 * rewarded video or for diamonds. OnOpen stores the drawn type in rewardType, and the buttons, the
 * payout and OnClose all read it from there. Both ways of paying end in GetReward, which does no
 * check of its own, so each click or video handler must settle the payment first. Video results
 * are listened for only between OnOpen and OnClose.
 */
#include "features/treasure/TreasureBoxView.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analytics/AnalyticsEvent.h"
#include "board/MainView.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "modules/ModuleManager.h"
#include "modules/TreasureGiftModule.h"
#include "player/PlayerInfo.h"
#include "ui/ShopViewType.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

// Where the video button stands: alone in the middle, or beside the diamond button.
constexpr engine::Vec3 kVideoAlone{0, 160, 0};
constexpr engine::Vec3 kVideoBeside{145, 160, 0};

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

// The analytics of paying a type by video and by diamonds.
struct TypeEvents {
  const char* video;
  const char* diamonds;  // none: the type cannot be bought
};
TypeEvents EventsOf(int type) {
  switch (type) {
    case TreasureBoxView::kBox:
      return {"Reward_UFO_WeaponSupply", "Diapay_UFO_WeaponSupply"};
    case TreasureBoxView::kBuff:
      return {"Reward_UFO_Buff", "Diapay_UFO_Buff"};
    default:
      // Covers kDiamonds. The null name is what makes OnBtnDiamondClick return before it takes
      // anything.
      return {"Reward_UFO_Diamonds", nullptr};
  }
}

}  // namespace

std::string_view TreasureBoxView::GetViewName() const {
  return ViewName::TreasureBoxView;
}

void TreasureBoxView::InitView() {
  ViewBase::InitView();
  SetIsMutex(false);
  const engine::GameObject& root = *gameObject();
  groupBox = root.Find("Content/GroupBox");
  groupDiamond = root.Find("Content/GroupDiamond");
  groupBuff = root.Find("Content/GroupBuff");
  btnVideo = root.FindComponent<engine::Button>("Content/btnVideo");
  btnDiamond = root.FindComponent<engine::Button>("Content/btnDiamond");
  btnClose = root.FindComponent<engine::Button>("Content/btnClose");
  lblPrice = root.FindComponent<engine::Label>("Content/btnDiamond/lblPrice");
  // A missing part is only logged here, so OnOpen tests each reference again before using it.
  if (!groupBox || !groupDiamond || !groupBuff || !btnVideo || !btnDiamond || !btnClose ||
      !lblPrice)
    engine::Engine::Get().log().Error("TreasureBoxView: the template lacks a part");
}

void TreasureBoxView::OnRegisterEvent() {
  BindButton(btnVideo.Get(), [this] { OnBtnVideoClick(); });
  BindButton(btnDiamond.Get(), [this] { OnBtnDiamondClick(); });
  BindCloseButton();
}

// Without a main view or a board the count is 0, and the draw then uses the table row for a full
// board.
int TreasureBoxView::FreeCells() {
  const MainView* main = MainView::Instance;
  const Board* board = main != nullptr ? main->board() : nullptr;
  return board != nullptr ? static_cast<int>(board->GetNullCellItem().size()) : 0;
}

void TreasureBoxView::OnOpen() {
  ViewBase::OnOpen();
  video_.Listen(EventHandler::Bind(this, &TreasureBoxView::OnViewVideoCallBack));
  if (btnDiamond)
    btnDiamond->isEnabled = true;
  if (lblPrice)
    lblPrice->text = std::to_string(GameConfig::TreasureRewardDiamond);
  // The draw comes before the groups and buttons are set, because they follow its result. Drawing
  // again later would pay something other than what is shown.
  rewardType = GetRewardType(FreeCells());
  if (groupBox)
    groupBox->SetActive(rewardType == kBox);
  if (groupDiamond)
    groupDiamond->SetActive(rewardType == kDiamonds);
  if (groupBuff)
    groupBuff->SetActive(rewardType == kBuff);
  if (btnDiamond)
    btnDiamond->gameObject()->SetActive(rewardType != kDiamonds);
  if (btnVideo)
    btnVideo->transform().SetLocalPosition(rewardType == kDiamonds ? kVideoAlone : kVideoBeside);
}

// Builds a list that holds each type as often as its weight, then picks one element at random.
// Weights of 2, 1 and 1 give the list 1, 1, 2, 3, so the eggs come up in 2 of 4 picks.
int TreasureBoxView::GetRewardType(int freeCells) {
  engine::Log& log = engine::Engine::Get().log();
  const TreasureGiftModule* module = ModuleManager::GetTreasureGiftModule();
  if (module == nullptr)
    return kDiamonds;  // no tables yet
  const TreasureGiftData* row = module->GetTreasureGiftDataForFreeCells(freeCells);
  if (row == nullptr) {
    log.Error("TreasureGiftConfig_Item: no row for " + std::to_string(freeCells) +
              " free cells or fewer; the box offers the diamonds");
    return kDiamonds;
  }
  const TreasureGiftConfig_Item& weights = row->Data();
  // A negative weight counts as none.
  const int box = std::max(weights.boxWeight, 0);
  const int diamond = std::max(weights.diamondWeight, 0);
  const int buff = std::max(weights.buffWeight, 0);
  // The first operand is widened so that the whole addition runs in 64 bits; three large int
  // weights could overflow an int.
  const int64_t sum = int64_t{box} + diamond + buff;
  // Checked before the list is built, which bounds its memory, keeps it from being empty and lets
  // the sum fit the int cast below.
  if (sum <= 0 || sum > kMaxWeightSum) {
    log.Error("TreasureGiftConfig_Item row " + std::to_string(weights.id) +
              ": the weights sum to " + std::to_string(sum) + ", outside 1 to " +
              std::to_string(kMaxWeightSum) + "; the box offers the diamonds");
    return kDiamonds;
  }
  std::vector<int> types;
  types.insert(types.end(), static_cast<size_t>(box), kBox);
  types.insert(types.end(), static_cast<size_t>(diamond), kDiamonds);
  types.insert(types.end(), static_cast<size_t>(buff), kBuff);
  types = ViewTools::RandomList(std::move(types));
  // The list holds exactly sum elements, so the index must lie from 0 to sum - 1.
  return types[static_cast<size_t>(engine::Engine::Get().random().Range(0, static_cast<int>(sum)))];
}

void TreasureBoxView::OnBtnVideoClick() {
  (void)video_.Request();
}

// A result other than Reward, or one that arrives when the dialog is no longer open, pays nothing.
void TreasureBoxView::OnViewVideoCallBack(const EventData& data) {
  if (video_.OutcomeOf(data) != VideoCallBack::Reward || !IsOpen())
    return;
  AnalyticsEvent::SendEvent(EventsOf(rewardType).video);
  GetReward();
}

void TreasureBoxView::OnBtnDiamondClick() {
  const char* event = EventsOf(rewardType).diamonds;
  if (event == nullptr)
    return;  // the diamonds are for a video only
  PlayerInfo& player = Player();
  // A balance equal to the price is enough and leaves 0. With less, nothing is taken and the drawn
  // reward stays as it is.
  if (player.Diamonds() < GameConfig::TreasureRewardDiamond) {
    MainView::OpenView(ViewName::ShopView, ShopViewType::Shop);
    return;
  }
  player.Diamonds(player.Diamonds() - GameConfig::TreasureRewardDiamond);
  AnalyticsEvent::SendEvent(event);
  GetReward();
}

void TreasureBoxView::GetReward() {
  PlayerInfo& player = Player();
  switch (rewardType) {
    case kBox:
      // The eggs are queued even when there is no main view; only the tween is left out then.
      player.GoldenDragonEggQueue(player.GoldenDragonEggQueue() + kEggs);
      if (MainView* main = MainView::Instance)
        main->OpenGoldenDragonTween();
      break;
    case kDiamonds:
      player.Diamonds(player.Diamonds() + kDiamondReward);
      break;
    case kBuff:
      // The time is added to what is left: 120 seconds remaining become 420.
      player.DoubleRevenueTime(player.DoubleRevenueTime() + kBoostSeconds);
      player.DoubleDamageTime(player.DoubleDamageTime() + kBoostSeconds);
      player.DoubleSpeedTime(player.DoubleSpeedTime() + kBoostSeconds);
      break;
    default:
      break;
  }
  // rewardType is not reset on the way out, because OnClose still tests it.
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
}

void TreasureBoxView::OnClose() {
  ViewBase::OnClose();
  video_.StopListening();
  // Stands after StopListening so that listening ends for every reward type, not just the boosts.
  if (rewardType != kBuff)
    return;
  if (MainView* main = MainView::Instance) {
    main->OpenDoubleRevenueTween();
    main->OpenDoubleDamageTween();
    main->OpenDoubleSpeedTween();
  }
}

}  // namespace mergefort
