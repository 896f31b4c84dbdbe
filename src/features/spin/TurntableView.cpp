/*
 * Runs the spin page, where a spin is earned by a video or paid for in diamonds. Either way
 * GetRewardID draws the reward and stores it as pending before StartRotate moves the wheel, so the
 * motion acts out a result already fixed. Update steps the wheel towards TargetSegment; OnStopped
 * then waits kRewardDelay before ShowRewardDialog, whose confirmation pays in OnBtnRewardClick.
 * busy_ is set from the draw to that payment and blocks a second spin, while touch input is off
 * from the draw until the dialog.
 */
#include "features/spin/TurntableView.h"

#include <functional>
#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/MainView.h"
#include "config/GameConfig.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/DelayedCalls.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Grid.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/TemplateFields.h"
#include "features/menu/MenuView.h"
#include "features/rewards/RewardView.h"
#include "features/spin/SpinInfoItem.h"
#include "features/spin/TurntablePoint.h"
#include "features/spin/TurntableRewardItem.h"
#include "modules/ModuleManager.h"
#include "modules/TurntableModule.h"
#include "modules/TurntableReward.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "services/sound/PlaySoundManager.h"
#include "services/tips/TipsView.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

// The key of the delayed call: OnStopped schedules under it and Close looks it up and cancels it,
// so they must use the same one.
constexpr const char* kRewardCall = "TurntableView.ShowReward";
constexpr const char* kInfoItem = "SpinInfoItem";

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

engine::Log& Log() {
  return engine::Engine::Get().log();
}

}  // namespace

void TurntableView::InitView(MenuView& menu) {
  const engine::GameObject& root = *gameObject();
  btnInfo = root.FindComponent<engine::Button>("btnInfo");
  btnVideo = root.FindComponent<engine::Button>("btnVideo");
  btnDiamond = root.FindComponent<engine::Button>("btnDiamond");
  btnInfoClose = root.FindComponent<engine::Button>("GroupInfo/btnInfoClose");
  lblCount = root.FindComponent<engine::Label>("lblCount");
  lblPrice = root.FindComponent<engine::Label>("btnDiamond/lblPrice");
  wheel = root.Find("Wheel");
  groupInfo = root.Find("GroupInfo");
  infoGrid = root.Find("GroupInfo/grid");
  // Collected in the order Reward1, Reward2 and so on, which FillSegments matches with the order
  // of the table's rows.
  for (int i = 1; i <= TurntableModule::kSegmentCount; ++i) {
    auto* segment = root.FindComponent<TurntableRewardItem>("Wheel/Reward" + std::to_string(i));
    if (segment != nullptr)
      turntableRewards.emplace_back(segment);
  }
  std::vector<engine::Ref<TurntablePoint>> points;
  // The order found here is the order the chase runs in, because the lights are grouped by index.
  if (const engine::GameObject* ring = root.Find("Lights")) {
    for (TurntablePoint* point : ring->GetComponentsInChildren<TurntablePoint>(true))
      points.emplace_back(point);
  }
  // Seeded from the object's path, so setting up the lights takes no draw from the engine's
  // generator that picks the rewards.
  lights.SetPoints(std::move(points), std::hash<std::string>{}(root.Path()));
  if (!btnInfo || !btnVideo || !btnDiamond || !btnInfoClose || !lblCount || !lblPrice || !wheel ||
      !groupInfo || !infoGrid ||
      turntableRewards.size() != static_cast<size_t>(TurntableModule::kSegmentCount))
    Log().Error("TurntableView: the template lacks a part");
  // At rest with a segment under the pointer, filled, so that the page looks right as a
  // neighbour in the strip before it is first opened.
  ShowWheelRotation();
  FillSegments();
  MenuViewBase::InitView(menu);
}

void TurntableView::RegisterEvent() {
  MenuViewBase::RegisterEvent();
  BindButton(btnVideo.Get(), [this] { OnBtnVideoClick(); });
  BindButton(btnDiamond.Get(), [this] { OnBtnDiamondClick(); });
  BindButton(btnInfo.Get(), [this] { OnBtnInfoClick(); });
  BindButton(btnInfoClose.Get(), [this] { OnBtnInfoCloseClick(); });
}

void TurntableView::FillSegments() {
  const TurntableModule* module = ModuleManager::GetTurntableModule();
  if (module == nullptr)
    return;
  // Pairs segments and rows by position and stops at the shorter of the two lists.
  for (size_t i = 0; i < turntableRewards.size() && i < module->listTurntableData.size(); ++i) {
    if (turntableRewards[i])
      turntableRewards[i]->Refresh(*module->listTurntableData[i]);
  }
}

void TurntableView::Open() {
  MenuViewBase::Open();
  // Set before StartChase, whose first step reads it to choose the group size.
  lights.lightTime = TurntableLights::noRotateLightTime;
  FillSegments();
  // With a reward still to be taken the chase waits; OnBtnRewardClick starts it.
  if (!busy_)
    lights.StartChase();
  RefreshButtons();
  if (groupInfo)
    groupInfo->SetActive(false);
  if (lblPrice)
    lblPrice->text = std::to_string(GameConfig::TurntableRewardDiamond);
}

void TurntableView::Close() {
  MenuViewBase::Close();
  lights.Stop();
  ClearInfoLines();
  // Hidden, the page no longer turns: a spin under way ends here, so that touch input comes back
  // and its reward is offered now (it stays pending until taken).
  if (motion.isRotate) {
    // Leaves the motion as Step does when the wheel comes to rest, so a later Update does not turn
    // it on.
    motion.isRotate = false;
    motion.rotateState = RotateState::None;
    OnStopped();
  }
  engine::DelayedCalls& delayed = engine::Engine::Get().delayed();
  // Covers two cases: the spin just cut short, whose OnStopped has this moment scheduled the call,
  // and a wheel that had already stopped and was waiting out the delay. The call is cancelled
  // first so that the dialog does not open twice.
  if (delayed.IsInvoking(*this, kRewardCall)) {
    delayed.Cancel(*this, kRewardCall);
    ShowRewardDialog();
  }
}

void TurntableView::RefreshButtons() {
  // Free spins come first: the diamond button replaces the video button once none is left. With 2
  // of 5 left the label reads "Free Chance:2/5".
  const int left = Player().TurntableCount();
  if (btnVideo)
    btnVideo->gameObject()->SetActive(left > 0);
  if (btnDiamond)
    btnDiamond->gameObject()->SetActive(left <= 0);
  if (lblCount)
    lblCount->text =
        "Free Chance:" + std::to_string(left) + "/" + std::to_string(GameConfig::TurntableCount);
}

// Returns an empty string when a spin can be drawn and finish, otherwise the reason it cannot. The
// buttons ask before a video is shown or diamonds are taken, and GetRewardID asks again before the
// draw.
std::string TurntableView::SpinError(bool isVideo) const {
  const TurntableModule* module = ModuleManager::GetTurntableModule();
  if (module == nullptr)
    return "the spin wheel has no table";
  if (std::string error = module->TableError(isVideo); !error.empty())
    return error;
  if (turntableRewards.size() != static_cast<size_t>(TurntableModule::kSegmentCount) || !wheel)
    return "TurntableView: the wheel lacks its segments";
  // With a roundSpeed of 20, a window from 40 to 60 is refused, as its width only equals the step,
  // while one from 40 to 61 passes.
  for (const auto& segment : turntableRewards) {
    const TurntableMotion::Window w = segment->window();
    // The search steps roundSpeed degrees a frame: a narrower window could be stepped over on
    // every turn, and the wheel would never stop.
    if (w.stopAngleMin < 0 || w.stopAngleMax > 360 ||
        w.stopAngleMax - w.stopAngleMin <= speeds.roundSpeed)
      return "TurntableView: the window of " + segment->gameObject()->name() + " (" +
             std::to_string(w.stopAngleMin) + " to " + std::to_string(w.stopAngleMax) +
             ") is not within 0 to 360 and wider than a step of " +
             std::to_string(speeds.roundSpeed) + " degrees";
  }
  // A start speed at or above the full speed is accepted with any increment, because Step then
  // skips the spin-up.
  if (speeds.roundAddSpeed <= 0 && speeds.roundStartSpeed < speeds.roundSpeed)
    return "TurntableView: a roundAddSpeedConfig of 0 or less never ends the spin-up";
  return {};
}

void TurntableView::OnBtnVideoClick() {
  // Read when the reward is taken, to label it in the analytics as won by video or not.
  isRewardVedio = true;
  if (Player().TurntableCount() <= 0 || busy_)
    return;
  // A video for a spin that cannot be drawn would be watched for nothing.
  if (const std::string error = SpinError(true); !error.empty()) {
    Log().Error(error);
    return;
  }
  (void)video_.Request();
}

void TurntableView::OnViewVideo(const EventData& data) {
  // Any other outcome leaves the free spin unused, since the count drops only in GetRewardID.
  if (video_.OutcomeOf(data) == VideoCallBack::Reward)
    DoReward();
}

void TurntableView::DoReward() {
  AnalyticsEvent::SendEvent("Reward_Spin");
  AnalyticsEvent::SendEventByID("AD_Spin");
  // The checks are repeated inside, because time has passed since the button was pressed; without
  // an id the wheel stays still.
  if (GetRewardID(true))
    StartRotate();
}

void TurntableView::OnBtnDiamondClick() {
  isRewardVedio = false;
  if (busy_)
    return;
  if (Player().Diamonds() < GameConfig::TurntableRewardDiamond) {
    TipsView::ShowTips(GameConfig::Tip_NoEnougthDiamonds);
    return;
  }
  // Checked before the diamonds are taken: a spin that cannot be drawn costs nothing.
  if (const std::string error = SpinError(false); !error.empty()) {
    Log().Error(error);
    return;
  }
  // GetRewardID refuses only for a spin under way or a SpinError, and both have been ruled out
  // above, so the diamonds taken here do lead to a draw.
  Player().Diamonds(Player().Diamonds() - GameConfig::TurntableRewardDiamond);
  AnalyticsEvent::SendEvent("Diapay_Spin");
  AnalyticsEvent::ResourceSubtractEvent(
      AnalyticsResourceCurrency::diamond, static_cast<float>(GameConfig::TurntableRewardDiamond),
      AnalyticsResourceItemType::spin, AnalyticsResourceItemId::common);
  if (GetRewardID(false))
    StartRotate();
}

// Draws the reward and commits to it: the id becomes pending, a video spin uses up one free
// chance, and busy_ is set. Returns nothing, and changes nothing, when the spin is refused.
std::optional<int> TurntableView::GetRewardID(bool isVideo) {
  if (busy_) {
    // A second outcome while a spin is under way: the free spin it would use stays unused.
    Log().Warning("TurntableView: a spin is under way; no second one starts");
    return std::nullopt;
  }
  if (const std::string error = SpinError(isVideo); !error.empty()) {
    Log().Error(error);
    return std::nullopt;
  }
  // Dereferenced without a test because SpinError has already reported a missing module.
  const TurntableModule& module = *ModuleManager::GetTurntableModule();
  // Off until ShowRewardDialog turns it on again. Every path after this point must reach that
  // dialog, or the game stays deaf to touch.
  engine::Engine::Get().input().SetEnabled(false);
  int id = TurntableReward::kFirstSpin;
  // The player's first spin, by video or diamonds, gives a fixed id instead of a draw. The key is
  // saved at once, so this happens a single time even if the game quits during the spin.
  if (!PlayerPrefsTool::HasKey(PlayerPrefsTool::PlayerInfo_IsFirst_Turntable)) {
    PlayerPrefsTool::SaveData(PlayerPrefsTool::PlayerInfo_IsFirst_Turntable, 1);
  } else {
    // The pick is even over the list's entries, so the odds rest on the list WeightedIds returns
    // for this kind of spin.
    const std::vector<int> ids = ViewTools::RandomList(module.WeightedIds(isVideo));
    id = ids[static_cast<size_t>(
        engine::Engine::Get().random().Range(0, static_cast<int>(ids.size())))];
  }
  // Kept from the moment it is drawn, the first spin's too: a quit before the reward dialog is
  // confirmed leaves it for the next start to pay.
  TurntableReward::Pending(id);
  if (isVideo) {
    Player().TurntableCount(Player().TurntableCount() - 1);
    RefreshButtons();
    // The icon stays on only while free spins remain after this one.
    EventDispatcher::Instance().InvokeTrigger(EventNameList::OnShowSpinNewIcon,
                                              Player().TurntableCount() > 0);
  }
  AnalyticsEvent::SendEventByID(isVideo ? "Spin_ADResult" : "Spin_DiamondResult",
                                std::to_string(id));
  // TargetSegment steers the wheel by this id, and OnBtnCloseClick still reads it after the
  // payment.
  rewardID = id;
  busy_ = true;
  return id;
}

void TurntableView::StartRotate() {
  motion.Begin(speeds);
  // Reset together with the angle: with the last spin's peg number left in place,
  // ShowWheelRotation would play a peg sound before the wheel has moved.
  lastPeg_ = 0;
  ShowWheelRotation();
  PlaySoundManager::Play("spin_Start");
}

// Searches by the row's id and not by position, so the table's order does not matter. Returns null
// when no segment shows the drawn id.
const TurntableRewardItem* TurntableView::TargetSegment() const {
  for (const auto& segment : turntableRewards) {
    if (segment && segment->data != nullptr && segment->data->Data().id == rewardID)
      return segment.Get();
  }
  return nullptr;
}

void TurntableView::ShowWheelRotation() {
  if (!wheel)
    return;
  const double rotation = motion.Rotation();
  wheel->transform().SetLocalRotation(engine::Quat::Euler({0, 0, static_cast<float>(rotation)}));
  // A peg passes the pointer every 360 / pegCount degrees turned.
  if (pegCount <= 0)
    return;
  // With 12 pegs one passes every 30 degrees, so an angle of 95 gives peg 3. A frame that passes
  // several pegs still plays one sound.
  const int peg = static_cast<int>(motion.angle / (360.0 / pegCount));
  if (peg != lastPeg_)
    PlaySoundManager::Play("spin_Rotation");
  lastPeg_ = peg;
}

void TurntableView::Update() {
  const float dt = engine::Engine::Get().time().deltaTime;
  if (motion.isRotate) {
    const TurntableRewardItem* target = TargetSegment();
    const TurntableMotion::Frame frame =
        motion.Step(dt, target != nullptr ? target->window() : TurntableMotion::Window{});
    // Reported on the first frame of the spin-up, so the flash starts with the turning; the
    // lights' update below already counts this frame.
    if (frame.spinUpBegan)
      lights.StartFlash();
    // Drawn before OnStopped, so the wheel shows its final position when the finish sound plays.
    ShowWheelRotation();
    if (frame.stopped)
      OnStopped();
  }
  lights.Update(dt);
}

void TurntableView::OnStopped() {
  PlaySoundManager::Play("spin_Finish");
  lights.StartBlink();
  engine::Engine::Get().delayed().Invoke(*this, kRewardCall, kRewardDelay,
                                         [this] { ShowRewardDialog(); });
}

void TurntableView::ShowRewardDialog() {
  // Turned on first, because the dialog needs a touch to be confirmed.
  engine::Engine::Get().input().SetEnabled(true);
  const TurntableRewardItem* target = TargetSegment();
  // Without a matching segment the dialog opens with an empty icon and name. The payment is
  // unaffected, as it goes by the pending id.
  const TurntableConfig_Item* row = target != nullptr ? &target->data->Data() : nullptr;
  engine::Ref<TurntableView> self(this);
  RewardView::ShowReward(row != nullptr ? row->icon : "", row != nullptr ? row->name : "", [self] {
    if (TurntableView* page = self.Get())
      page->OnBtnRewardClick();
  });
}

void TurntableView::OnBtnRewardClick() {
  lights.StartChase();
  // What is pending is what was drawn: paid once, here or, after a quit, at the next start.
  const int paid = TurntableReward::PayPending();
  busy_ = false;
  lights.lightTime = TurntableLights::noRotateLightTime;
  // 0 means nothing was pending, so there is no fly-in to show and no income to report.
  if (paid == 0)
    return;
  // Id 4 is the one reward shown as a diamond fly-in, which the surrounding menu plays.
  if (paid == 4)
    if (MenuView* host = menu())
      host->ShowAddCurrencyTween(AddCurrencyTween::Currency::Diamond, btnClose.Get());
  if (const auto resource = TurntableReward::ResourceOf(paid))
    AnalyticsEvent::ResourceAddEvent(
        resource->currency, static_cast<float>(resource->amount), AnalyticsResourceItemType::spin,
        isRewardVedio ? AnalyticsResourceItemId::video : AnalyticsResourceItemId::common);
}

void TurntableView::OnBtnCloseClick() {
  MenuViewBase::OnBtnCloseClick();
  if (MainView* main = MainView::Instance) {
    // Points to the main view's matching bonus for the last id drawn. Ids not listed here have no
    // such hint.
    switch (rewardID) {
      case 2:
        main->OpenAutoMergeTween();
        break;
      case 3:
        main->OpenDoubleRevenueTween();
        break;
      case 5:
        main->OpenGoldenDragonTween();
        break;
      case 6:
        main->OpenDoubleDamageTween();
        break;
      default:
        break;
    }
  }
  // Cleared so that closing the page again without a new spin repeats no hint.
  rewardID = 0;
}

void TurntableView::OnBtnInfoClick() {
  const TurntableModule* module = ModuleManager::GetTurntableModule();
  if (!groupInfo || !infoGrid || module == nullptr)
    return;
  // Shown first: a line made under a hidden panel would not be set up until it shows.
  groupInfo->SetActive(true);
  // Pressing the button again rebuilds the list instead of adding a second set of lines.
  ClearInfoLines();
  const std::string path = std::string(GameConfig::ResourcesPath_UIItem) + kInfoItem;
  for (const auto& row : module->listTurntableData) {
    engine::GameObject* made = engine::Engine::Get().resources().Instantiate(path, infoGrid.Get());
    auto* line = made != nullptr ? made->GetComponent<SpinInfoItem>() : nullptr;
    // A failed line ends the filling: the lines already made stay and are removed by the next
    // ClearInfoLines.
    if (line == nullptr) {
      Log().Error("TurntableView: no odds line " + path);
      engine::Destroy(made);
      return;
    }
    line->Refresh(*row);
    infoLines.emplace_back(line);
  }
  // Laid out once, after the last line has been added.
  if (auto* layout = infoGrid->GetComponent<engine::Grid>())
    layout->Reposition();
}

void TurntableView::OnBtnInfoCloseClick() {
  if (groupInfo)
    groupInfo->SetActive(false);
  ClearInfoLines();
}

void TurntableView::ClearInfoLines() {
  for (const auto& line : infoLines) {
    // A line may have been destroyed with its parent already; its Ref is then empty and is
    // skipped.
    if (line)
      engine::Destroy(line->gameObject());
  }
  infoLines.clear();
}

// These speeds stay as configured: Begin copies them, and the spin-up raises only the motion's
// copy, so each spin starts from the same values.
void TurntableView::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadFloat(fields, "roundStartSpeedConfig", &speeds.roundStartSpeed, context);
  engine::ReadFloat(fields, "roundAddSpeedConfig", &speeds.roundAddSpeed, context);
  engine::ReadFloat(fields, "roundSpeedConfig", &speeds.roundSpeed, context);
  engine::ReadInt(fields, "pointCount1", &lights.pointCount1, context);
  engine::ReadInt(fields, "pointCount2", &lights.pointCount2, context);
  engine::ReadInt(fields, "pegCount", &pegCount, context);
}

}  // namespace mergefort
