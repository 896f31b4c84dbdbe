// The device clock moved: back by a day and forward by a year, while the game runs and while it
// is closed, and later put right. Nothing crashes, nothing is paid for time that did not pass
// (neither gold for time away nor a daily reset for a day already had), and no boost grows.
#include <gtest/gtest.h>

#include <string>

#include "config/GameConfig.h"
#include "support/Harness.h"

namespace {

using mergefort::GameConfig;
using mergefort::PrefEntries;
using mergefort::testing::GuidePlayed;
using mergefort::testing::Harness;

constexpr double kDay = 24 * 3600;
constexpr double kYear = 365 * kDay;
constexpr int64_t kMaxAway = int64_t{GameConfig::MaxOffLineRewardTime} * 3600;
constexpr const char* kBoosts[] = {"DoubleSpeedTime", "AutoMergeTime", "DoubleRevenueTime",
                                   "DoubleDamageTime"};

// A player of a few minutes: past the guide, two cannons on the runway, boosts running, today's
// free spins spent, today signed in, three merges towards today's quests.
PrefEntries PlayerWithADay() {
  std::string board = "1,5,1;1,5,1;";
  for (int i = 0; i < 15; ++i)
    board += "0;";
  const std::string today = "y:2026_m:3_d:7";  // the harness clock's day
  return GuidePlayed({
      {"Player_Cell_Info_", board},
      {"Player_Double_Speed_Time_", 900},
      {"Player_Auto_Merge_Time_", 900},
      {"Player_Double_Revenue_Time_", 900},
      {"Player_Double_Damage_Time_", 900},
      {"PlayerInfo_TurntableCount_", 0},
      {"Player_Turntable_Count_Reset_Day_", today},
      {"Player_SignIn_Time_", today},
      {"PlayerInfo_MergeCount_", 3},
      {"PlayerInfo_Quests_Reset_Day_", today},
  });
}

// The seconds of the last reckoning of the time away (the game logs each one; not above 0 pays
// nothing), or -1 when there was none.
int64_t LastAwaySpan(Harness& h) {
  int64_t span = -1;  // none yet
  for (const engine::LogLine& line : h.engine().log().lines()) {
    const size_t at = line.text.find(" TimeSpan:");
    if (line.text.starts_with("OffLine rweardValue:") && at != std::string::npos)
      span = std::stoll(line.text.substr(at + 10));
  }
  return span;
}

struct Boosts {
  int seconds[4];
};
Boosts BoostsOf(Harness& h) {
  const nlohmann::json profile = h.Dump()["profile"];
  Boosts b{};
  for (int i = 0; i < 4; ++i)
    b.seconds[i] = profile[kBoosts[i]].get<int>();
  return b;
}
void ExpectNoneGrew(const Boosts& before, const Boosts& after) {
  for (int i = 0; i < 4; ++i)
    EXPECT_LE(after.seconds[i], before.seconds[i]) << kBoosts[i];
}

TEST(ClockJump, BackADayWhileClosedPaysNothingAndHasNoNewDayThenPutRightPaysTheRealTime) {
  Harness h({.prefs = PlayerWithADay()});
  h.Wait(5);
  const Boosts before = BoostsOf(h);
  h.Restart(-kDay);
  h.Wait(2);
  EXPECT_LE(LastAwaySpan(h), 0) << "no time away is paid for a clock that went back";
  ExpectNoneGrew(before, BoostsOf(h));
  nlohmann::json profile = h.Dump()["profile"];
  EXPECT_EQ(profile["TurntableCount"], 0) << "yesterday is not a new day for the free spins";
  EXPECT_EQ(profile["IsSignIn"], true) << "nor for signing in again";
  EXPECT_EQ(profile["MergeCount"], 3) << "nor for the quests";

  h.Wait(60);  // played a minute on the wrong clock
  const Boosts wrong = BoostsOf(h);
  h.Restart(kDay + 120);  // two minutes closed, then the clock is put right
  h.Wait(2);
  EXPECT_GT(LastAwaySpan(h), 0);
  EXPECT_LE(LastAwaySpan(h), 5 + 2 + 60 + 120 + 5) << "the time that passed, not the day";
  ExpectNoneGrew(wrong, BoostsOf(h));
  EXPECT_EQ(h.Dump()["profile"]["TurntableCount"], 0) << "still the same day";
}

TEST(ClockJump, ForwardAYearWhileClosedPaysTheLongestAwayOnceAndPutBackPaysNothing) {
  Harness h({.prefs = PlayerWithADay()});
  h.Wait(5);
  h.Restart(kYear);
  h.Wait(2);
  EXPECT_EQ(LastAwaySpan(h), kMaxAway) << "a year away pays the longest time away there is";
  for (int seconds : BoostsOf(h).seconds)
    EXPECT_EQ(seconds, 0) << "every boost ran out";
  EXPECT_EQ(h.Dump()["profile"]["TurntableCount"], GameConfig::TurntableCount) << "a new day";
  h.engine().prefs().SetInt("PlayerInfo_TurntableCount_", 2);  // three spins used
  const double gold = h.Dump()["profile"]["Gold"].get<double>();

  h.Wait(5);
  h.Restart(-kYear);  // the clock put back right
  h.Wait(2);
  EXPECT_LE(LastAwaySpan(h), 0);
  for (int seconds : BoostsOf(h).seconds)
    EXPECT_EQ(seconds, 0) << "no boost came back";
  const nlohmann::json profile = h.Dump()["profile"];
  EXPECT_EQ(profile["TurntableCount"], 2) << "going back is no new day";
  EXPECT_LT(profile["Gold"].get<double>(), gold + 1000) << "only what the runway earned";
}

TEST(ClockJump, BackADayDuringPlayThenPutRightPaysOnlyTheTimeThatPassed) {
  Harness h({.prefs = PlayerWithADay()});
  h.Wait(5);
  const Boosts before = BoostsOf(h);
  h.engine().clock().Advance(-kDay);
  h.Wait(30);
  const Boosts after = BoostsOf(h);
  ExpectNoneGrew(before, after);
  EXPECT_LT(after.seconds[0], before.seconds[0]) << "boosts keep running out in play";

  // While the clock is behind the time the game has already seen, a pause pays nothing yet.
  h.Pause();
  h.Away(60);
  h.Resume();
  EXPECT_LE(LastAwaySpan(h), 0);
  h.Wait(10);
  h.Restart(kDay + 60);  // a minute closed, then the clock is put right
  h.Wait(2);
  EXPECT_GT(LastAwaySpan(h), 60);
  EXPECT_LE(LastAwaySpan(h), 30 + 60 + 10 + 60 + 5) << "the time that passed, not the day";
  EXPECT_EQ(h.Dump()["profile"]["TurntableCount"], 0);
  ExpectNoneGrew(after, BoostsOf(h));
}

TEST(ClockJump, ForwardAYearDuringPlayThenPutBackPaysNothing) {
  Harness h({.prefs = PlayerWithADay()});
  h.Wait(5);
  const Boosts before = BoostsOf(h);
  const double gold = h.Dump()["profile"]["Gold"].get<double>();
  h.engine().clock().Advance(kYear);
  h.Wait(30);
  const Boosts after = BoostsOf(h);
  ExpectNoneGrew(before, after);
  EXPECT_GT(after.seconds[0], 0) << "a year on the clock is not a year of play";
  EXPECT_LT(h.Dump()["profile"]["Gold"].get<double>(), gold + 1000) << "nothing paid in play";

  h.Pause();
  h.Away(60);
  h.Resume();
  EXPECT_EQ(LastAwaySpan(h), 60);
  h.Wait(10);
  h.Restart(-kYear + 60);
  h.Wait(2);
  EXPECT_LE(LastAwaySpan(h), 0) << "the clock behind the quit time pays nothing";
  ExpectNoneGrew(after, BoostsOf(h));
  EXPECT_EQ(h.Dump()["profile"]["TurntableCount"], 0) << "and brings no new day";
}

// The quit time marks how far the time away has been paid: a game killed in play (no pause or
// quit hook ran) pays at its next start the time since the kill, not the time away again.
TEST(ClockJump, TimeAwayIsPaidOnceWhenTheGameIsKilledAfterPayingIt) {
  Harness h({.prefs = PlayerWithADay()});
  h.Wait(5);
  h.Restart(300);
  h.Wait(2);
  EXPECT_EQ(LastAwaySpan(h), 300);
  h.Wait(10);
  h.Kill(20);
  h.Wait(2);
  EXPECT_GE(LastAwaySpan(h), 20);
  EXPECT_LE(LastAwaySpan(h), 22) << "only the time since the kill";
}

}  // namespace
