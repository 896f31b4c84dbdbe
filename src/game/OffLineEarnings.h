// The gold paid for the time the game was away: the seconds since the last pause or quit, capped
// at six hours, paid in hourly bands at a falling share of the gold per second (15 % of the first
// hour, 10 % of the second, 5 % of the third, nothing after), each band rounded on its own.
#pragma once

#include <cstdint>
#include <string_view>

namespace mergefort {

struct OffLineReward {
  double reward = 0;  // gold; not above 0 means nothing is paid
  int64_t span = 0;   // the seconds paid for, capped
};

class OffLineEarnings {
 public:
  // The banded reward for `span` seconds away at `goldPerSecond`.
  [[nodiscard]] static double Banded(double goldPerSecond, int64_t span);
  // The reward for the time since the stored quit time `storedQuitTime` (Unix seconds as text)
  // until `now`. Unparsable text pays 0 for a span of 0.
  [[nodiscard]] static OffLineReward Compute(double goldPerSecond, int64_t now,
                                             std::string_view storedQuitTime);
  // Compute over the stored "Application_Quit_Time_" (absent: now, so nothing is paid) and the
  // engine clock, logged as the game always logged it; the stored time becomes now, so that the
  // same time away is never paid twice.
  [[nodiscard]] static OffLineReward GetOffLineReward(double goldPerSecond);
};

}  // namespace mergefort
