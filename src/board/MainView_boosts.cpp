// The boost buttons' count-downs, refreshed on every tick of the game timer, and the timer's own
// step: gold per second and the five-fold earnings' gold rain.
#include <cstdio>
#include <string>

#include "board/MainView.h"
#include "board/MainView_local.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "player/PlayerInfo.h"

namespace mergefort {

using mainview::Player;

namespace {

// Accepts null, so the result of a failed Find can be passed in directly.
engine::Label* LabelUnder(engine::GameObject* part) {
  return part != nullptr ? part->GetComponentInChildren<engine::Label>(true) : nullptr;
}

}  // namespace

// Expects a count above zero; RefreshBoostButton handles the rest before calling. Minutes are not
// split into hours: 65 gives 01:05, 600 gives 10:00 and 3661 gives 61:01.
std::string MainView::BoostTimeText(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  char text[24];
  std::snprintf(text, sizeof text, "%s%d:%s%d", seconds < 600 ? "0" : "", minutes,
                rest < 10 ? "0" : "", rest);
  return text;
}

void MainView::RefreshBoostButton(engine::GameObject* button, int seconds,
                                  std::string_view idleText) {
  if (button == nullptr)
    return;
  engine::GameObject* normal = button->Find("Normal");
  engine::GameObject* active = button->Find("Active");
  // A boost that has run out is switched back to Normal here. A running one only gets new text:
  // showing the Active part is left to CheckBoostTween, so that must be called when a boost
  // starts.
  if (seconds <= 0) {
    if (active != nullptr)
      active->SetActive(false);
    if (normal != nullptr)
      normal->SetActive(true);
    if (engine::Label* label = LabelUnder(normal))
      label->text = std::string(idleText);
    return;
  }
  if (engine::Label* label = LabelUnder(active))
    label->text = BoostTimeText(seconds);
}

void MainView::RefreshDoubleSpeedTime() {
  RefreshBoostButton(btnDoubleSpeed ? btnDoubleSpeed->gameObject() : nullptr,
                     Player().DoubleSpeedTime(), "x2");
}

void MainView::RefreshAutoMergeTime() {
  // Read once so that the button and the board act on the same value within a tick.
  const int left = Player().AutoMergeTime();
  RefreshBoostButton(btnAutoMerge ? btnAutoMerge->gameObject() : nullptr, left, "AUTO MERGE");
  if (!board_)
    return;
  board_->SetAutoMerge(left > 0);  // cleared, the task ends at its next check
}

void MainView::RefreshDoubleRevenueTime() {
  RefreshBoostButton(btnDoubleRevenue ? btnDoubleRevenue->gameObject() : nullptr,
                     Player().DoubleRevenueTime(), "");
}

void MainView::RefreshDoubleDamageTime() {
  RefreshBoostButton(btnDoubleDamage ? btnDoubleDamage->gameObject() : nullptr,
                     Player().DoubleDamageTime(), "");
}

void MainView::GameTimer() {
  RefreshGoldSecond();
  // Checked on every tick, so the five-fold time must be set by the first tick after
  // OpenFiveEarningTween, or the rain it started is hidden again.
  if (Player().FiveEarningTime() == 0 && effectGoldRain)
    effectGoldRain->SetActive(false);
}

// One tick refreshes the four buttons first, then income and the gold rain.
void MainView::OnGameTimer(const EventData&) {
  RefreshDoubleSpeedTime();
  RefreshAutoMergeTime();
  RefreshDoubleRevenueTime();
  RefreshDoubleDamageTime();
  GameTimer();
}

}  // namespace mergefort
