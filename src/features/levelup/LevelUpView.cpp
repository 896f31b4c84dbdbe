/*
 * Shows what a reached level brings and hands the chosen amounts to the main screen on closing.
 * Fill reads the level's table row into the slots and the parallel arrays type and values; the
 * claim or video button then settles rewardValues and closes the dialog. OnClose passes these to
 * MainView and starts whatever waits next, a further level-up dialog or the animation of an
 * unlocked function. The amounts must therefore be set before CloseView is called.
 */
#include "features/levelup/LevelUpView.h"

#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/MainView.h"
#include "config/ConfigNumbers.h"
#include "config/Player_Item.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Grid.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "features/levelup/LevelUpRewardItem.h"
#include "player/PlayerInfo.h"
#include "services/sound/PlaySoundManager.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

// Used for the analytics amount only: a level with 10 diamonds is reported as 20 after a video.
constexpr int kVideoFactor = 2;

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

void SendDiamondsGained(int amount, AnalyticsResourceItemId via) {
  // A level without diamonds sends no event.
  if (amount > 0)
    AnalyticsEvent::ResourceAddEvent(AnalyticsResourceCurrency::diamond, static_cast<float>(amount),
                                     AnalyticsResourceItemType::level_up, via);
}

}  // namespace

std::string_view LevelUpView::GetViewName() const {
  return ViewName::LevelUpView;
}

void LevelUpView::InitView() {
  ViewBase::InitView();
  const engine::GameObject& root = *gameObject();
  contentPanel = root.FindComponent<engine::Panel>("Content");
  lblLevel = root.FindComponent<engine::Label>("Content/lblLevel");
  rewardGrid = root.FindComponent<engine::Grid>("Content/GroupReward");
  buttonGrid = root.FindComponent<engine::Grid>("Content/GroupButton");
  btnClaim = root.FindComponent<engine::Button>("Content/GroupButton/btnClaim");
  btnVideo = root.FindComponent<engine::Button>("Content/GroupButton/btnVideo");
  bool complete = contentPanel && lblLevel && rewardGrid && buttonGrid && btnClaim && btnVideo;
  for (int i = 0; i < kSlotCount; ++i) {
    rewardItems[static_cast<size_t>(i)] = root.FindComponent<LevelUpRewardItem>(
        "Content/GroupReward/RewardItem" + std::to_string(i + 1));
    // One missing slot is enough for the error, but the dialog still works with the slots it
    // found.
    complete = complete && rewardItems[static_cast<size_t>(i)];
  }
  if (!complete)
    engine::Engine::Get().log().Error("LevelUpView: the template lacks a part");
}

void LevelUpView::OnRegisterEvent() {
  BindButton(btnClaim.Get(), [this] { OnBtnClaimClick(); });
  BindButton(btnVideo.Get(), [this] { OnBtnVideoClick(); });
}

void LevelUpView::OnOpen() {
  // Wrapped as an int because the other overload casts to exactly that type.
  OnOpen(std::any(Player().Level()));
}

void LevelUpView::OnOpen(const std::any& value) {
  ViewBase::OnOpen(value);
  video_.Listen(EventHandler::Bind(this, &LevelUpView::OnViewVideoCallBack));
  const int* shown = std::any_cast<int>(&value);
  // A value that is not an int falls back to the player's current level.
  Fill(shown != nullptr ? *shown : Player().Level());
  // Needs the arrays from Fill. It also sets the plain claim as the starting state, so a close
  // without either button hands over the same amounts as a claim.
  SetRewardValues(false);
  PlaySoundManager::Play("player_LevelUp");
  SetButtonsEnabled(true);
  // Runs after Fill, which decides whether the video button is shown and so how many buttons need
  // placing.
  if (buttonGrid)
    buttonGrid->Reposition();
}

const Player_Item* LevelUpView::Row() const {
  return Player().GetDataByLevel(level);
}

void LevelUpView::Fill(int shownLevel) {
  level = shownLevel;
  if (contentPanel)
    contentPanel->depth = depth() + 1;
  if (lblLevel)
    lblLevel->text = std::to_string(level);
  // Slots must be free before the first AddReward, which takes the first one whose isRefresh is
  // false.
  for (const auto& slot : rewardItems) {
    if (slot) {
      slot->isRefresh = false;
      slot->gameObject()->SetActive(false);
    }
  }
  // Hidden until AddReward meets a reward other than cells; a level that only brings cells offers
  // no video.
  if (btnVideo)
    btnVideo->gameObject()->SetActive(false);
  type.fill(LevelUpRewardType::Gold);
  values.fill(0);
  const Player_Item* now = Row();
  const Player_Item* before = Player().GetDataByLevel(level - 1);
  if (now != nullptr) {
    // The table holds totals, so the reward is the difference: 12 cells after 10 gives 2 new ones.
    // Without a row for the level before, the difference is 0 and no cells are listed.
    const int cellsBefore = before != nullptr ? before->cellCount : now->cellCount;
    if (now->cellCount > cellsBefore)
      AddReward(LevelUpRewardType::CellUnLock, now->cellCount - cellsBefore);
    if (now->rewardDiamond > 0)
      AddReward(LevelUpRewardType::Diamond, now->rewardDiamond);
    // The gold amount is parsed from the table's value; one that cannot be parsed counts as 0 and
    // takes no slot.
    if (const double gold = ParseDecimal(now->rewardGold).value_or(0); gold > 0)
      AddReward(LevelUpRewardType::Gold, gold);
  }
  if (rewardGrid)
    rewardGrid->Reposition();
}

void LevelUpView::AddReward(LevelUpRewardType kind, double value) {
  for (int i = 0; i < kSlotCount; ++i) {
    LevelUpRewardItem* slot = rewardItems[static_cast<size_t>(i)].Get();
    // Missing slots are passed over, and index i stays the same for the slot, type and values. If
    // no slot is free, the reward is not listed.
    if (slot == nullptr || slot->isRefresh)
      continue;
    slot->gameObject()->SetActive(true);
    type[static_cast<size_t>(i)] = kind;
    values[static_cast<size_t>(i)] = value;
    slot->RefreshItem(kind, value);
    if (kind != LevelUpRewardType::CellUnLock && btnVideo)
      btnVideo->gameObject()->SetActive(true);
    return;
  }
}

void LevelUpView::SetRewardValues(bool video) {
  // A level with 2 new cells and 10 diamonds gives 2 and 0 for a claim, 2 and 10 for a video.
  // Entries of unused slots stay 0.
  rewardValues.assign(kSlotCount, 0);
  for (size_t i = 0; i < static_cast<size_t>(kSlotCount); ++i) {
    // New cells are shown as they open, never more of them than there are.
    if (type[i] == LevelUpRewardType::CellUnLock || video)
      rewardValues[i] = values[i];
  }
}

void LevelUpView::SetButtonsEnabled(bool enabled) {
  if (btnClaim)
    btnClaim->isEnabled = enabled;
  if (btnVideo)
    btnVideo->isEnabled = enabled;
}

void LevelUpView::OnBtnClaimClick() {
  // Disabled first, so that a second tap cannot start another claim or a video while the dialog
  // closes.
  SetButtonsEnabled(false);
  SetRewardValues(false);
  // Read before the close, because closing can start the dialog of the next level, and level may
  // then have changed.
  const Player_Item* row = Row();
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
  if (row != nullptr)
    SendDiamondsGained(row->rewardDiamond, AnalyticsResourceItemId::common);
}

void LevelUpView::OnBtnVideoClick() {
  SetButtonsEnabled(false);
  // If no video could be requested, no outcome will come to enable the buttons again, so it is
  // done here.
  if (!video_.Request())
    SetButtonsEnabled(true);
}

void LevelUpView::OnViewVideoCallBack(const EventData& data) {
  const std::optional<VideoCallBack> outcome = video_.OutcomeOf(data);
  // Drops events that are not an outcome for this dialog's video, and outcomes that arrive after
  // it has closed.
  if (!outcome || !IsOpen())
    return;
  // A video without a reward leaves the dialog open, and the player can try again or claim.
  if (*outcome != VideoCallBack::Reward) {
    SetButtonsEnabled(true);
    return;
  }
  SetRewardValues(true);
  const Player_Item* row = Row();
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
  if (row != nullptr)
    SendDiamondsGained(kVideoFactor * row->rewardDiamond, AnalyticsResourceItemId::video);
}

void LevelUpView::OnClose() {
  ViewBase::OnClose();
  video_.StopListening();
  MainView* main = MainView::Instance;
  if (main == nullptr)
    return;
  // Moved into a local and cleared before the main screen is called, so these amounts are not
  // handed over a second time.
  const std::vector<double> handed = std::move(rewardValues);
  rewardValues.clear();
  main->SetLevelUpRewardItem({type.begin(), type.end()}, handed);
  // The next level reached meanwhile has its own dialog; the unlocked function waits for the last.
  if (main->openLevelUpViewEvent) {
    // The stored callback is emptied before it runs: if the call stores a new one for a further
    // level, that one is kept and not wiped afterwards.
    auto open = std::move(main->openLevelUpViewEvent);
    main->openLevelUpViewEvent = nullptr;
    open();
  } else if (main->ShowFunctionUnLockTweenEvent) {
    // Reached only when no further level-up dialog waits; otherwise the callback stays stored for
    // a later close.
    auto show = std::move(main->ShowFunctionUnLockTweenEvent);
    main->ShowFunctionUnLockTweenEvent = nullptr;
    show();
  }
}

}  // namespace mergefort
