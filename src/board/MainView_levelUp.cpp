// Player levels: each level's gold and diamonds paid the moment it is reached, its dialog
// (one at a time, in order, held back while the new-cannon dialog shows), the runway cells of the
// new level, and the reward rows that fly to the newly opened merge cell and reveal it.
#include <string>

#include "board/CellItem.h"
#include "board/MainView.h"
#include "board/MainView_local.h"
#include "config/ConfigNumbers.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Routines.h"
#include "engine/Sprite.h"
#include "engine/UiTween.h"
#include "player/PlayerInfo.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

using mainview::Player;

namespace {

constexpr float kRevealDelay = 1;

// Open and not closing: a dialog whose close has begun has already run the pending opening.
bool IsViewOpen(std::string_view name) {
  const ViewBase* view = Singleton<ViewManager>::GetSingleton().GetView(name);
  return view != nullptr && view->IsOpen();
}

// Pays a level's own reward the moment the level is reached, so that a quit before its dialog is
// claimed loses nothing.
void PayLevelReward(int level) {
  PlayerInfo& player = Player();
  const Player_Item* row = player.GetDataByLevel(level);
  if (row == nullptr)
    return;
  if (const double gold = ParseDecimal(row->rewardGold).value_or(0); gold > 0)
    player.Gold(player.Gold() + gold);
  if (row->rewardDiamond > 0)
    player.Diamonds(player.Diamonds() + row->rewardDiamond);
}

}  // namespace

void MainView::OnPlayerLevelUp(const EventData& data) {
  const int level = data.As<int>();
  PayLevelReward(level);
  levelUpQueue.push_back(level);
  ArmNextLevelUp();
  // One dialog at a time: the new-cannon dialog or the level-up dialog showing runs the pending
  // opening when it closes.
  if (!IsViewOpen(ViewName::UnLockNewMergeView) && !IsViewOpen(ViewName::LevelUpView)) {
    auto open = std::move(openLevelUpViewEvent);
    openLevelUpViewEvent = nullptr;
    open();
  }
  if (board_)
    board_->OnRefreshFightCellInfo();
}

void MainView::ArmNextLevelUp() {
  engine::Ref<MainView> self(this);
  openLevelUpViewEvent = [self] {
    if (self)
      self->OpenNextLevelUp();
  };
}

void MainView::OpenNextLevelUp() {
  while (!levelUpQueue.empty()) {
    const int level = levelUpQueue.front();
    levelUpQueue.erase(levelUpQueue.begin());
    if (!levelUpQueue.empty())
      ArmNextLevelUp();
    if (MainView::OpenView(ViewName::LevelUpView, level) != nullptr)
      return;
    // Without the dialog nothing would ever hand the new cell its reveal: show it now, so that
    // no level-up leaves a cell hidden.
    openLevelUpViewEvent = nullptr;
    RefreshLevelUpRewardItem(0, LevelUpRewardType::CellUnLock, 1);
  }
}

void MainView::SetLevelUpRewardItem(const std::vector<LevelUpRewardType>& types,
                                    const std::vector<double>& values) {
  if (groupLevelUpReward)
    groupLevelUpReward->SetActive(true);
  for (size_t i = 0; i < types.size() && i < values.size() && i < rewardItemArray.size(); ++i)
    RefreshLevelUpRewardItem(static_cast<int>(i), types[i], values[i]);
}

void MainView::RefreshLevelUpRewardItem(int index, LevelUpRewardType type, double value) {
  engine::GameObject* row = index >= 0 && index < static_cast<int>(rewardItemArray.size())
                                ? rewardItemArray[static_cast<size_t>(index)].Get()
                                : nullptr;
  PlayerInfo& player = Player();
  switch (type) {
    case LevelUpRewardType::Gold:
      if (value > 0) {
        player.Gold(player.Gold() + value);
        player.TotalEarnings(player.TotalEarnings() + value);
      }
      if (row != nullptr)
        row->SetActive(false);
      return;
    case LevelUpRewardType::Diamond:
      if (value > 0)
        player.Diamonds(player.Diamonds() + static_cast<int>(value));
      if (row != nullptr)
        row->SetActive(false);
      return;
    case LevelUpRewardType::RunwayUnLock:
      return;
    case LevelUpRewardType::CellUnLock:
      break;
  }
  CellItem* cell = board_ ? board_->newUnLockCell.Get() : nullptr;
  if (cell == nullptr || row == nullptr) {
    // No empty merge cell was there to open hidden: the new cell is open already and there is
    // nothing to reveal.
    if (row != nullptr)
      row->SetActive(false);
    if (groupLevelUpReward)
      groupLevelUpReward->SetActive(false);
    return;
  }
  row->SetActive(true);
  if (auto* icon = row->Find("picIcon"); icon != nullptr && icon->GetComponent<engine::Sprite>())
    icon->GetComponent<engine::Sprite>()->spriteName = std::string(GameConfig::CellIconName);
  if (auto* label = row->Find("lblValue"); label != nullptr && label->GetComponent<engine::Label>())
    label->GetComponent<engine::Label>()->text = "+" + ViewTools::GoldToString(value, "F0");
  auto* scale = row->GetComponent<engine::TweenScale>();
  if (scale != nullptr)
    scale->ResetToBeginning();
  if (auto* move = row->GetComponent<engine::TweenPosition>()) {
    move->from = rewardItemStartPosArray[static_cast<size_t>(index)];
    if (const engine::Camera* camera = engine::Camera::main()) {
      const engine::Vec2 screen = camera->WorldToScreenPoint(cell->transform().position());
      move->to = groupLevelUpReward->transform().InverseTransformPoint({screen.x, screen.y, 0});
    }
    move->PlayFromStart(true);
  }
  if (scale != nullptr)
    scale->PlayFromStart(true);
  engine::Routines& routines = engine::Engine::Get().routines();
  routines.Stop(revealRoutine);
  revealRoutine = routines.Start(*this, RevealNewCell());
}

engine::Routine MainView::RevealNewCell() {
  co_await engine::WaitForSeconds(kRevealDelay);
  if (board_) {
    if (CellItem* cell = board_->newUnLockCell.Get()) {
      cell->SetIsLock(false);
      if (engine::GameObject* first = cell->gameObject()->GetChild(0)) {
        if (auto* pop = first->GetComponent<engine::TweenScale>())
          pop->PlayFromStart(true);
      }
    }
    board_->newUnLockCell = nullptr;
  }
  if (groupLevelUpReward)
    groupLevelUpReward->SetActive(false);
}

}  // namespace mergefort
