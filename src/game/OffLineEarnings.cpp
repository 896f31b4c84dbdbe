/*
 * Turns the gap between the stored quit time and the clock into gold. GetOffLineReward reads both,
 * Compute parses and caps the gap, Banded prices it, and KeepQuitTime then moves the stored time
 * up. The read must come before that move, or the gap would already be gone.
 */
#include "game/OffLineEarnings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/GameConfig.h"
#include "core/ElapsedSeconds.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "player/PlayerPrefsTool.h"

namespace mergefort {

namespace {

constexpr int64_t kSecondsPerHour = 3600;

}  // namespace

// The table's hours are the ends of the bands, in rising order, and seconds past the last band add
// nothing. With the header's rates, 5400 s at 10 gold per second give 3600 s at 15 % (5400) plus
// 1800 s at 10 % (1800), together 7200.
double OffLineEarnings::Banded(double goldPerSecond, int64_t span) {
  double sum = 0;
  int64_t previous = 0;
  for (const auto& [hour, rate] : GameConfig::OffLineRewardTable) {
    const int64_t band = hour * kSecondsPerHour - previous;
    // Halves round away from zero.
    if (span < band) {
      sum += std::round(goldPerSecond * static_cast<double>(span) * rate);
      break;
    }
    sum += std::round(goldPerSecond * static_cast<double>(band) * rate);
    // From here on the span counts from this band's end, to match the next band's own length.
    span -= band;
    previous = hour * kSecondsPerHour;
  }
  return sum;
}

OffLineReward OffLineEarnings::Compute(double goldPerSecond, int64_t now,
                                       std::string_view storedQuitTime) {
  const auto quit = PlayerPrefsTool::TextToInt64(storedQuitTime);
  if (!quit)
    return {};
  const int64_t span = std::min(ElapsedSeconds(now, *quit),
                                int64_t{GameConfig::MaxOffLineRewardTime} * kSecondsPerHour);
  return {Banded(goldPerSecond, span), span};
}

OffLineReward OffLineEarnings::GetOffLineReward(double goldPerSecond) {
  const int64_t now = GameManager::GetTimeForScend();
  const std::string stored = PlayerPrefsTool::GetDataForString(
      PlayerPrefsTool::Application_Quit_Time_, std::to_string(now));
  const OffLineReward result = Compute(goldPerSecond, now, stored);
  engine::Engine::Get().log().Info(
      "OffLine rweardValue:" + PlayerPrefsTool::DoubleToText(result.reward) +
      " TimeSpan:" + std::to_string(result.span));
  // The time away is accounted for once: from here on it counts from now. Without this a start
  // after a kill (which writes no quit time) would pay the same hours again.
  KeepQuitTime(now);
  return result;
}

void OffLineEarnings::KeepQuitTime(int64_t now) {
  const std::string_view key = PlayerPrefsTool::Application_Quit_Time_;
  // Text that does not parse is replaced by now; an equal or later time stays as it is.
  const auto stored = PlayerPrefsTool::TextToInt64(PlayerPrefsTool::GetDataForString(key, ""));
  if (!stored || *stored < now)
    PlayerPrefsTool::SaveData(key, std::to_string(now));
}

}  // namespace mergefort
