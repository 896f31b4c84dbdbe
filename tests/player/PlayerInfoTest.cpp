// The profile on a fresh store and on stored values. The harness clock is 2026-03-07 12:00 UTC.
#include <gtest/gtest.h>

#include <string>

#include "ProfileSession.h"
#include "analytics/AnalyticsEvent.h"
#include "engine/Prefs.h"
#include "support/FixtureTables.h"

namespace mergefort {
namespace {

using testing::EventRecorder;
using testing::FixtureTable;
using testing::ProfileSession;

// Noon leaves twelve hours on either side, so the clock tests below can move to 23:59:59 or
// 00:00:00 and cross just one day border.
constexpr int64_t kNow = 1772884800;  // the harness clock, Unix seconds
// Day stamps are compared as whole strings with what Init stores, so the form must match exactly:
// no leading zeros, March is 3 and not 03.
const std::string kToday = "y:2026_m:3_d:7";
const std::string kYesterday = "y:2026_m:3_d:6";

// The recorders are built before Init because the starting currencies are announced from inside
// it; a recorder made afterwards would hold no posts. Diamonds and crystals stay at 0 and are
// still announced once each.
TEST(PlayerInfo, AFreshStoreStartsANewPlayer) {
  ProfileSession s;
  EventRecorder gold(EventNameList::OnGoldChange);
  EventRecorder diamonds(EventNameList::OnDiamondsChange);
  EventRecorder crystals(EventNameList::OnCrystalsChange);
  PlayerInfo& p = s.player();
  p.Init();
  const FixtureTable levels("Player_Item");
  // A new player's id is the clock in milliseconds: 1772884800 s becomes 1772884800000.
  EXPECT_EQ(p.Id(), kNow * 1000);
  EXPECT_EQ(p.Gold(), 100);
  EXPECT_EQ(p.Diamonds(), 0);
  EXPECT_EQ(p.Crystals(), 0);
  EXPECT_EQ(p.Level(), 1);
  EXPECT_EQ(p.TurntableCount(), 5);
  // Read from row 1 of the level table and not written as literals, so the test follows the
  // shipped table when its values change.
  EXPECT_EQ(p.CellCount(), levels.Int(1, "cellCount"));
  EXPECT_EQ(p.RunwayCount(), levels.Int(1, "runwayCount"));
  EXPECT_EQ(p.MaxLevelExp(), levels.Number(1, "exp"));
  EXPECT_FALSE(p.IsSignIn);
  // ASSERT stops the test here, since the lines below index posts[0] and would read past the end
  // of an empty list.
  ASSERT_EQ(gold.posts.size(), 1u);
  EXPECT_EQ(gold.posts[0][0].As<double>(), 0);
  EXPECT_EQ(gold.posts[0][1].As<double>(), 100);
  EXPECT_EQ(gold.posts[0][2].As<double>(), 100);
  ASSERT_EQ(diamonds.posts.size(), 1u);
  ASSERT_EQ(crystals.posts.size(), 1u);
  // A first start also stamps both daily resets with today, so a second start on the same day does
  // not reset again.
  EXPECT_EQ(s.prefs().GetString("Player_Turntable_Count_Reset_Day_"), kToday);
  EXPECT_EQ(s.prefs().GetString("PlayerInfo_Quests_Reset_Day_"), kToday);
}

// The stored id marks a known player, who gets neither the 100 starting gold nor a gold post.
TEST(PlayerInfo, AKnownPlayerKeepsTheStoredCurrencies) {
  // The id and gold are stored as text, while diamonds and the level are plain integers. 12345.5
  // has an exact binary form, so the equality check below holds.
  ProfileSession s({{"PlayerInfo_ID_", std::string("42")},
                    {"PlayerInfo_Gold_", std::string("12345.5")},
                    {"PlayerInfo_Diamonds_", 7},
                    {"PlayerInfo_Level_", 3}});
  EventRecorder gold(EventNameList::OnGoldChange);
  s.player().Init();
  EXPECT_EQ(s.player().Id(), 42);
  EXPECT_EQ(s.player().Gold(), 12345.5);
  EXPECT_EQ(s.player().Diamonds(), 7);
  const FixtureTable levels("Player_Item");
  EXPECT_EQ(s.player().CellCount(), levels.Int(3, "cellCount"));
  // The exp column is a running total over the levels, so what level 3 itself needs is row 3 minus
  // row 2. Level 1 has no row before it and uses its own value.
  EXPECT_EQ(s.player().MaxLevelExp(), levels.Number(3, "exp") - levels.Number(2, "exp"));
  EXPECT_TRUE(gold.posts.empty());
}

// The count depends on the stored day against the clock's UTC day, not on hours passed: one
// second, from 23:59:59 to 00:00:00, turns 2 spins back into 5.
TEST(PlayerInfo, FreeSpinsResetOnTheFirstStartOfAUtcDay) {
  struct Case {
    const char* clock;
    const char* storedDay;  // nullptr: no spin count stored at all
    int expected;
  };
  for (const Case c : {
           Case{"2026-03-07T12:00:00Z", "y:2026_m:3_d:7", 2},
           Case{"2026-03-07T23:59:59Z", "y:2026_m:3_d:7", 2},
           Case{"2026-03-08T00:00:00Z", "y:2026_m:3_d:7", 5},
           Case{"2026-03-07T12:00:00Z", "y:2026_m:3_d:6", 5},
           Case{"2026-03-07T12:00:00Z", nullptr, 5},
       }) {
    // With an id stored, a result of 5 comes from the daily reset and not from the start of a new
    // player, which gives 5 as well.
    PrefEntries prefs = {{"PlayerInfo_ID_", std::string("1")}};
    if (c.storedDay != nullptr) {
      prefs.push_back({"PlayerInfo_TurntableCount_", 2});
      prefs.push_back({"Player_Turntable_Count_Reset_Day_", std::string(c.storedDay)});
    }
    ProfileSession s(prefs, c.clock);
    s.player().Init();
    EXPECT_EQ(s.player().TurntableCount(), c.expected)
        << c.clock << " " << (c.storedDay ? c.storedDay : "-");
  }
}

// Both halves start from the same counters and differ in the reset day alone. The inner braces end
// the first session, with its store, before the second one begins.
TEST(PlayerInfo, QuestsStartAfreshOnANewDayAndCarryOnTheSameDay) {
  const PrefEntries stored = {
      {"PlayerInfo_ID_", std::string("1")},
      {"PlayerInfo_MergeCount_", 25},
      {"PlayerInfo_VideoCount_", 3},
      {"PlayerInfo_Quests_Item_Id_1_IsReceive", 1},
      {"PlayerInfo_QuestsCompleteID_", std::string("1;4;")},
  };
  {
    PrefEntries prefs = stored;
    prefs.push_back({"PlayerInfo_Quests_Reset_Day_", kYesterday});
    ProfileSession s(prefs);
    s.player().Init();
    EXPECT_EQ(s.player().MergeCount(), 0);
    EXPECT_EQ(s.player().VideoCount(), 0);
    QuestsModule& quests = *ModuleManager::GetQuestsModule();
    // The counters, the progress in the quest objects, the received flag and the list of reported
    // quests are checked one by one, because a reset that missed one of them would carry
    // yesterday's reward state into today.
    EXPECT_EQ(quests.GetDataByID(1)->NowCount(), 0);
    EXPECT_FALSE(quests.GetDataByID(1)->IsReceive());
    EXPECT_TRUE(quests.listQuestsItem.empty());
    EXPECT_EQ(s.prefs().GetString("PlayerInfo_QuestsCompleteID_"), "");
    EXPECT_EQ(s.prefs().GetString("PlayerInfo_Quests_Reset_Day_"), kToday);
  }
  {
    PrefEntries prefs = stored;
    prefs.push_back({"PlayerInfo_Quests_Reset_Day_", kToday});
    ProfileSession s(prefs);
    s.player().Init();
    EXPECT_EQ(s.player().MergeCount(), 25);
    QuestsModule& quests = *ModuleManager::GetQuestsModule();
    // 25 merges are more than quest 1 asks for, and progress is cut to the target instead of
    // showing the surplus.
    EXPECT_EQ(quests.GetDataByID(1)->NowCount(), FixtureTable("Quests_Item").Int(1, "count"))
        << "held at its target";
    EXPECT_TRUE(quests.GetDataByID(1)->IsComplete());
    EXPECT_TRUE(quests.GetDataByID(1)->IsReceive());
    // Three videos complete quest 5 now; 1 and 4 were reported earlier today.
    ASSERT_EQ(FixtureTable("Quests_Item").Int(5, "count"), 3);
    // The ids read from the store come first, in their stored order, and the quest found complete
    // during Init is appended after them.
    EXPECT_EQ(quests.listQuestsItem, (std::vector<int>{1, 4, 5}));
  }
}

TEST(PlayerInfo, SignInIsTakenOnlyWhenItsStampIsToday) {
  for (const auto& [stamp, taken] :
       {std::pair{kToday, true}, std::pair{kYesterday, false}, std::pair{std::string(), false}}) {
    // For the empty stamp the key is left out of the store, which is the case of a player who has
    // not signed in yet.
    PrefEntries prefs = {{"PlayerInfo_ID_", std::string("1")}};
    if (!stamp.empty())
      prefs.push_back({"Player_SignIn_Time_", stamp});
    ProfileSession s(prefs);
    s.player().Init();
    EXPECT_EQ(s.player().IsSignIn, taken) << stamp;
  }
}

// The time left is reduced by the seconds since the quit and stops at zero: 300 - 100 = 200, but
// 60 - 100 gives 0. A quit time ahead of the clock would make the time away -100 and the boost
// 400, so it must count as no time away. Missing or unreadable quit times also leave the boost as
// stored.
TEST(PlayerInfo, BoostsRunDownByTheTimeAwayButNeverGrow) {
  struct Case {
    const char* quitTime;  // nullptr: none stored
    int left;
    int expected;
  };
  // The cases hold bare pointers into these two strings, so the strings must outlive the loop.
  const std::string hundredAgo = std::to_string(kNow - 100);
  const std::string hundredAhead = std::to_string(kNow + 100);  // the clock was set back
  for (const Case c : {
           Case{hundredAgo.c_str(), 60, 0},
           Case{hundredAgo.c_str(), 300, 200},
           Case{hundredAgo.c_str(), 100, 0},
           Case{hundredAhead.c_str(), 300, 300},
           Case{hundredAhead.c_str(), 0, 0},
           Case{"not a time", 300, 300},
           Case{nullptr, 300, 300},
       }) {
    PrefEntries prefs = {{"PlayerInfo_ID_", std::string("1")},
                         {"Player_Double_Speed_Time_", c.left},
                         {"Player_Auto_Merge_Time_", c.left},
                         {"Player_Double_Revenue_Time_", c.left},
                         {"Player_Double_Damage_Time_", c.left}};
    if (c.quitTime != nullptr)
      prefs.push_back({"Application_Quit_Time_", std::string(c.quitTime)});
    ProfileSession s(prefs);
    s.player().Init();
    const std::string what =
        std::string(c.quitTime ? c.quitTime : "-") + " " + std::to_string(c.left);
    EXPECT_EQ(s.player().DoubleSpeedTime(), c.expected) << what;
    EXPECT_EQ(s.player().AutoMergeTime(), c.expected) << what;
    EXPECT_EQ(s.player().DoubleRevenueTime(), c.expected) << what;
    EXPECT_EQ(s.player().DoubleDamageTime(), c.expected) << what;
    // No value is stored for this boost, so it shows that Init does not make up time for it.
    EXPECT_EQ(s.player().FiveEarningTime(), 0);
  }
}

// NowLevelExp(x) sets the experience and does not add to it. Just under the threshold nothing
// happens; exactly at it the level rises and the experience goes back to 0.
TEST(PlayerInfo, ExperienceReachingTheThresholdRaisesTheLevelByOne) {
  ProfileSession s;
  PlayerInfo& p = s.player();
  p.Init();
  EventRecorder exp(EventNameList::OnExpChange);
  EventRecorder levelUp(EventNameList::OnPlayerLevelUp);
  const FixtureTable levels("Player_Item");
  const double first = levels.Number(1, "exp");  // the experience level 1 needs
  const double second = levels.Number(2, "exp") - first;
  p.NowLevelExp(first - 0.1);
  EXPECT_EQ(p.Level(), 1);
  p.NowLevelExp(first);
  EXPECT_EQ(p.Level(), 2);
  EXPECT_EQ(p.NowLevelExp(), 0);
  EXPECT_EQ(p.MaxLevelExp(), second);
  ASSERT_EQ(levelUp.posts.size(), 1u);
  EXPECT_EQ(levelUp.posts[0].As<int>(), 2);
  // The second call posts twice: first the value as it was set, then the 0 after the level rose.
  // Listeners therefore see the threshold value before the reset.
  ASSERT_EQ(exp.posts.size(), 3u);
  EXPECT_EQ(exp.posts[0].As<double>(), first - 0.1);
  EXPECT_EQ(exp.posts[1].As<double>(), first);
  EXPECT_EQ(exp.posts[2].As<double>(), 0);
  const AnalyticsCall& call = AnalyticsEvent::RecordedCalls().back();
  EXPECT_EQ(call.name, "Player_Level");
  EXPECT_EQ(call.value, "2");
  // The surplus over the threshold is not carried into the new level.
  p.NowLevelExp(second + 5);
  EXPECT_EQ(p.Level(), 3);
  EXPECT_EQ(p.NowLevelExp(), 0);
}

// There is one row per level, so the row count is also the highest level. Neither experience far
// above any threshold nor a direct set to last + 1 gets beyond it, and no level-up is posted.
TEST(PlayerInfo, TheLastLevelIsNeverPassed) {
  const int last = FixtureTable("Player_Item").rows();
  ProfileSession s({{"PlayerInfo_ID_", std::string("1")}, {"PlayerInfo_Level_", last}});
  PlayerInfo& p = s.player();
  p.Init();
  EventRecorder levelUp(EventNameList::OnPlayerLevelUp);
  p.NowLevelExp(1e12);
  EXPECT_EQ(p.Level(), last);
  EXPECT_EQ(p.NowLevelExp(), 1e12);  // kept as it is
  p.Level(last + 1);
  EXPECT_EQ(p.Level(), last);
  EXPECT_TRUE(levelUp.posts.empty());
}

TEST(PlayerInfo, CellCountAnnouncesOnlyGrowthAndRunwayCountEveryChange) {
  ProfileSession s;
  PlayerInfo& p = s.player();
  p.Init();  // 6 and 6
  EventRecorder cells(EventNameList::OnCellCountChange);
  EventRecorder runway(EventNameList::OnRunwayCountChange);
  // Starting from 6, setting 5 is no growth and posts nothing, while 8 posts once.
  p.CellCount(5);
  p.CellCount(5);
  p.CellCount(8);
  // The runway count is set to the 6 it already has, and both calls still post.
  p.RunwayCount(6);
  p.RunwayCount(6);
  EXPECT_EQ(p.CellCount(), 8);
  ASSERT_EQ(cells.posts.size(), 1u);
  EXPECT_EQ(cells.posts[0].As<int>(), 8);
  ASSERT_EQ(runway.posts.size(), 2u);
  EXPECT_EQ(runway.posts[1].As<int>(), 6);
}

// Each cannon that found no free cell waits as an egg: a second one must not be lost.
TEST(PlayerInfo, EveryWaitingEggIsKeptAndCountsNeverGoBelowZero) {
  ProfileSession s;
  PlayerInfo& p = s.player();
  struct Case {
    int set;
    int dragon, turntable;
  };
  // Counts from 0 up are stored unchanged, so 3 waiting eggs stay 3, and -2 is stored as 0. The
  // checks read the store directly, to show that the limit applies on writing.
  for (const Case c : {Case{3, 3, 3}, Case{1, 1, 1}, Case{0, 0, 0}, Case{-2, 0, 0}}) {
    p.DragonEggQueue(c.set);
    p.TurntableCount(c.set);
    EXPECT_EQ(s.prefs().GetInt("PlayerInfo_DragonEgQqueue_"), c.dragon) << c.set;
    EXPECT_EQ(s.prefs().GetInt("PlayerInfo_TurntableCount_"), c.turntable) << c.set;
  }
  // Writing -4 past the setter shows that the getter has a limit of its own.
  s.prefs().SetInt("PlayerInfo_TurntableCount_", -4);
  EXPECT_EQ(p.TurntableCount(), 0);
  p.GoldenDragonEggQueue(4);
  EXPECT_EQ(p.GoldenDragonEggQueue(), 4);
}

// Three of the six calls set a time above zero (10, 1 and 60) and post; the two zeros and the -1
// do not.
TEST(PlayerInfo, BoostSettersAnnounceOnlyTimeLeft) {
  ProfileSession s;
  PlayerInfo& p = s.player();
  EventRecorder buffer(EventNameList::OnBufferDataChange);
  p.DoubleSpeedTime(10);
  p.AutoMergeTime(0);
  p.DoubleRevenueTime(1);
  p.DoubleDamageTime(-1);
  p.FiveEarningTime(60);
  p.FiveEarningTime(0);
  EXPECT_EQ(buffer.posts.size(), 3u);
}

// The current highest may go down and the all-time highest may not: after 5 and then 1 they read 1
// and 5. Both calls post the event.
TEST(PlayerInfo, UnlockingAHigherCannonRaisesTheAllTimeHighest) {
  ProfileSession s;
  PlayerInfo& p = s.player();
  EventRecorder unlocked(EventNameList::OnUnLockItemMaxLevelChange);
  p.UnLockMaxItemLevel(5);
  EXPECT_EQ(p.TotalUnLockMaxItemLevel(), 5);
  p.UnLockMaxItemLevel(1);  // an evolution
  EXPECT_EQ(p.UnLockMaxItemLevel(), 1);
  EXPECT_EQ(p.TotalUnLockMaxItemLevel(), 5);
  ASSERT_EQ(unlocked.posts.size(), 2u);
  EXPECT_EQ(unlocked.posts[0].As<int>(), 5);
  const auto& calls = AnalyticsEvent::RecordedCalls();
  ASSERT_GE(calls.size(), 2u);
  // These are still the last two analytics calls although the level was set to 1 afterwards, so an
  // evolution reports nothing.
  EXPECT_EQ(calls[calls.size() - 2].name, "Cannon5_Unlocked");
  EXPECT_EQ(calls[calls.size() - 2].kind, AnalyticsCallKind::Event);
  EXPECT_EQ(calls.back().name, "Gun_Level");
  EXPECT_EQ(calls.back().value, "5");
}

TEST(PlayerInfo, CountersRecountTheirQuests) {
  ProfileSession s;
  PlayerInfo& p = s.player();
  EventRecorder badge(EventNameList::OnShowQuestsNewIcon);
  QuestsModule& quests = *ModuleManager::GetQuestsModule();
  const FixtureTable targets("Quests_Item");
  // 25 has to lie between the two targets, so that one value shows both a quest held at its target
  // and one still counting. If the table changes, the test stops here with a clear reason.
  ASSERT_LT(targets.Int(1, "count"), 25);
  ASSERT_GT(targets.Int(2, "count"), 25);
  p.MergeCount(25);
  EXPECT_EQ(quests.GetDataByID(1)->NowCount(), targets.Int(1, "count"));
  EXPECT_EQ(quests.GetDataByID(2)->NowCount(), 25);
  // Quest 4 counts videos, so merges must leave it at 0.
  EXPECT_EQ(quests.GetDataByID(4)->NowCount(), 0);
  p.VideoCount(1);
  EXPECT_TRUE(quests.GetDataByID(4)->IsComplete());
  ASSERT_FALSE(badge.posts.empty());
  EXPECT_TRUE(badge.posts.back().As<bool>());
  // Each quest is reported complete once a day, however often it is recounted.
  p.VideoCount(2);
  EXPECT_EQ(quests.listQuestsItem, (std::vector<int>{1, 4}));
  EXPECT_EQ(s.prefs().GetString("PlayerInfo_QuestsCompleteID_"), "1;4;");
  // Quests 1 and 4 give one report each; the recount by VideoCount(2) must not add a third.
  int reports = 0;
  for (const AnalyticsCall& call : AnalyticsEvent::RecordedCalls())
    reports += call.name == "Mission_Complished" ? 1 : 0;
  EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace mergefort
