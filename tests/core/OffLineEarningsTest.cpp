#include <gtest/gtest.h>

#include <string>

#include "game/OffLineEarnings.h"

namespace mergefort {
namespace {

constexpr int64_t kNow = 1772884800;

TEST(OffLineEarnings, PaysFallingSharesOfEachHourAndNothingAfterTheThird) {
  struct Case {
    const char* name;
    int64_t away;
    double reward;  // at 10 gold a second
    int64_t span;
  };
  for (const Case c : {
           Case{"599 s", 599, 899, 599},  // 898.5 and a little: the rate is a float
           Case{"30 min", 1800, 2700, 1800},
           Case{"1 h", 3600, 5400, 3600},
           Case{"2 h 30 min", 9000, 5400 + 3600 + 900, 9000},
           Case{"3 h", 10800, 10800, 10800},
           Case{"10 h", 36000, 10800, 21600},
       }) {
    const OffLineReward r = OffLineEarnings::Compute(10, kNow, std::to_string(kNow - c.away));
    EXPECT_EQ(r.reward, c.reward) << c.name;
    EXPECT_EQ(r.span, c.span) << c.name;
  }
}

TEST(OffLineEarnings, EachBandIsRoundedOnItsOwn) {
  // 0.7 gold a second: 0.15 x 3600 x 0.7 = 378, 0.1 x 3600 x 0.7 = 252 (and a little),
  // 0.05 x 1 x 0.7 = 0.035 rounds to 0 rather than adding to the others first.
  EXPECT_EQ(OffLineEarnings::Banded(0.7, 7201), 378 + 252);
  EXPECT_EQ(OffLineEarnings::Banded(0, 7201), 0);
}

TEST(OffLineEarnings, AClockSetBackOrAnUnreadableTimePaysNothing) {
  const OffLineReward back = OffLineEarnings::Compute(10, kNow, std::to_string(kNow + 100));
  EXPECT_LE(back.reward, 0);
  for (const char* stored : {"", "soon", "12.5", "99999999999999999999"}) {
    const OffLineReward r = OffLineEarnings::Compute(10, kNow, stored);
    EXPECT_EQ(r.reward, 0) << stored;
    EXPECT_EQ(r.span, 0) << stored;
  }
  // Far outside any real time, the span saturates instead of overflowing.
  const OffLineReward ancient = OffLineEarnings::Compute(10, kNow, "-9223372036854775808");
  EXPECT_EQ(ancient.span, 21600);
  EXPECT_EQ(ancient.reward, 10800);
}

}  // namespace
}  // namespace mergefort
