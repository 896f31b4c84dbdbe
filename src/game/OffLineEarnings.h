// The gold paid for the time the game was away: the seconds since the last pause or quit, capped
// at six hours, paid in hourly bands at a falling share of the gold per second (15 % of the first
// hour, 10 % of the second, 5 % of the third, nothing after), each band rounded on its own.
//
// The stored quit time marks how far the time away has been accounted for: time before it has
// been paid, or is owed in the save (PendingRewards) until the offline dialog pays it; the quit
// time and the debt change in the same frame, so one store write holds both. It is kept while the
// game runs (every game-timer second, at a pause, at quit, and as soon as the time away has been
// reckoned), so that a kill pays only the time since it, not once more the time away before the
// session; and it never moves back: a clock set back and later put right pays for the time that
// passed, not for the hours it was wrong.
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
  // engine clock, logged as the game always logged it. Then the quit time moves up to now (never
  // back): the caller pays or owes the result in the same frame.
  [[nodiscard]] static OffLineReward GetOffLineReward(double goldPerSecond);
  // Stores `now` as the quit time, unless the stored one is later.
  static void KeepQuitTime(int64_t now);
};

}  // namespace mergefort
