// The measures of a study: percentiles over runs, milestone times and walls within a run, and the
// run records that carry them from the workers to the report.
#include <gtest/gtest.h>

#include "app/sim/study/Milestones.h"
#include "app/sim/study/Percentiles.h"
#include "app/sim/study/RunRecord.h"
#include "app/sim/study/Walls.h"

namespace mergefort::sim {
namespace {

TEST(Percentiles, NearestRankPicksAValueSomeRunHad) {
  struct Case {
    std::vector<double> sorted;
    int p;
    double value;
  };
  // The rank is p percent of the run count, rounded up and counted from 1. Three values at p50
  // give 1.5, so rank 2; ten at p90 give rank 9. Nothing is interpolated: the p50 of 10 and 20 is
  // 10, not 15.
  const Case cases[] = {
      {{7}, 10, 7},
      {{7}, 90, 7},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 1},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 50, 5},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90, 9},
      {{1, 2, 3}, 50, 2},
      {{1, 2, 3}, 10, 1},
      {{1, 2, 3}, 90, 3},
      {{10, 20}, 50, 10},
      {{10, 20}, 90, 20},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NearestRank(c.sorted, c.p), c.value) << "p" << c.p << " of " << c.sorted.size();
}

TEST(Percentiles, JsonSortsAndWritesCountsAsIntegers) {
  // The input is out of order on purpose, since NearestRank itself is given sorted lists. Without
  // the flag even whole values are written as doubles.
  EXPECT_EQ(PercentilesJson({30, 10, 20}).dump(), R"({"p10":10.0,"p50":20.0,"p90":30.0})");
  EXPECT_EQ(PercentilesJson({3, 1, 2}, true).dump(), R"({"p10":1,"p50":2,"p90":3})");
}

TEST(Percentiles, RunsThatNeverGotThereRankLast) {
  // Missing times keep their ranks at the end of the order. Were they dropped, the median would be
  // that of 10, 30 and 50, which is 30, and a milestone few runs reach would look early.
  const std::vector<std::optional<double>> times = {50, std::nullopt, 10, 30, std::nullopt};
  const nlohmann::json p = ReachedPercentilesJson(times);
  EXPECT_EQ(p["p10"], 10.0);        // rank 1 of 5
  EXPECT_EQ(p["p50"], 50.0);        // rank 3: the last of the three that got there
  EXPECT_TRUE(p["p90"].is_null());  // rank 5: among those that never did
  EXPECT_DOUBLE_EQ(p["reached"].get<double>(), 0.6);
  const nlohmann::json none = ReachedPercentilesJson({std::nullopt});
  EXPECT_TRUE(none["p10"].is_null());
  EXPECT_EQ(none["reached"], 0.0);
}

// An allTime of 0 means "same as cannon"; a case passes it only where the two must differ, as
// after an evolution.
Observation At(double seconds, int cannon, int stage, bool boss = false, int allTime = 0) {
  Observation o;
  o.seconds = seconds;
  o.highestCannon = cannon;
  o.allTimeCannon = allTime > 0 ? allTime : cannon;
  o.stage = stage;
  o.bossWaiting = boss;
  return o;
}

TEST(Milestones, EachIsTimedWhenFirstSeen) {
  MilestoneClock clock;
  // Looks are fed in time order, and a later look must not move a time already set. The boss is
  // won at 401, when the stage passes the 10 where it was waiting. At 2000 the current cannon is
  // back to 1, so cannon10 can come only from the all-time value of 10.
  const Observation run[] = {
      At(1, 1, 1),
      At(3, 2, 1),
      At(300, 5, 9),
      At(310, 5, 10, true),
      At(400, 5, 10, true),
      At(401, 5, 11),
      At(900, 7, 50),
      At(901, 6, 49),
      At(2000, 1, 1, false, 10),
      At(2100, 3, 3, false, 15),
  };
  for (const Observation& o : run)
    clock.See(o);
  const MilestoneTimes& t = clock.times();
  // Rows must stand in the order of kMilestoneNames, one for each, because the loop indexes both
  // with the same i.
  const std::pair<std::string_view, std::optional<double>> expected[] = {
      {"firstMerge", 3},       {"cannon5", 300},      {"cannon7", 900}, {"cannon10", 2000},
      {"cannon15", 2100},      {"firstBossWon", 401}, {"stage50", 900}, {"stage100", std::nullopt},
      {"firstEvolution", 901},  // the run's highest cannon fell back
  };
  for (size_t i = 0; i < kMilestoneCount; ++i) {
    EXPECT_EQ(kMilestoneNames[i], expected[i].first);
    EXPECT_EQ(t[i], expected[i].second) << kMilestoneNames[i];
  }
}

TEST(Milestones, ABossStageSeenButNotPassedIsNotAWin) {
  MilestoneClock clock;
  clock.See(At(100, 4, 9));
  clock.See(At(200, 4, 10, true));
  clock.See(At(300, 4, 10, true));
  // Index 5 is firstBossWon, as the table in the test above shows.
  EXPECT_FALSE(clock.times()[5]);
}

TEST(Walls, TheLongestStretchWithoutANewStageOrCannonCountsToTheEnd) {
  struct Case {
    const char* what;
    std::vector<Observation> run;
    double end;
    Wall longest;
  };
  // A wall runs from one step of progress to the next. In the boss case nothing changes between
  // 100 and 1000, so it is {100, 900}. In the last case the fall to level 1 at 500 is no progress
  // but sets a new mark to climb from, so level 2 at 520 ends the wall that began at 100: 420
  // seconds.
  const Case cases[] = {
      {"steady progress", {At(1, 1, 1), At(60, 2, 1), At(120, 2, 2)}, 150, {60, 60}},
      {"a boss holds the stage",
       {At(1, 1, 1), At(100, 3, 20), At(900, 3, 20), At(1000, 3, 21)},
       1010,
       {100, 900}},
      {"stuck at the end", {At(1, 1, 1), At(50, 2, 3)}, 3600, {50, 3550}},
      {"an evolution's climb from level 1 is progress",
       {At(1, 1, 1), At(100, 8, 40), At(500, 1, 1), At(520, 2, 1), At(540, 2, 2)},
       560,
       {100, 420}},
  };
  for (const Case& c : cases) {
    WallMeter walls;
    for (const Observation& o : c.run)
      walls.See(o);
    // End closes the stretch still open when the run stops. In the stuck case that is 3600 - 50 =
    // 3550, while the longest gap between the looks themselves is only 49.
    walls.End(c.end);
    EXPECT_EQ(walls.longest().start, c.longest.start) << c.what;
    EXPECT_EQ(walls.longest().length, c.longest.length) << c.what;
  }
}

RunRecord SampleRecord() {
  RunRecord r;
  r.seed = 42;
  // A minute is seven numbers: gold and gold per second as doubles, then five integers beginning
  // with the player level.
  r.minutes = {{100, 2.5, 1, 2, 3, 0, 0}, {1500.25, 12, 2, 4, 8, 5, 0}};
  // Only the first two milestones get a time; the others stay empty, so the round trip also covers
  // milestones never reached.
  r.milestones[0] = 3.3;
  r.milestones[1] = 295.1;
  r.wall = {600.5, 840};
  r.skipped = {{"shop", "ShopView"}};
  return r;
}

TEST(RunRecord, ReadsBackWhatItWrites) {
  const RunRecord r = SampleRecord();
  const nlohmann::json json = RecordJson(r);
  EXPECT_EQ(json["minutes"][1].dump(), "[1500.25,12.0,2,4,8,5,0]");  // levels as integers
  // The record goes through text and back, so number types are tested as a parser finds them, not
  // as they were in memory.
  Result<RunRecord> back = RecordFromJson(nlohmann::json::parse(json.dump()));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back.value().seed, 42u);
  EXPECT_EQ(back.value().minutes, r.minutes);
  EXPECT_EQ(back.value().milestones, r.milestones);
  EXPECT_EQ(back.value().wall.start, 600.5);
  EXPECT_EQ(back.value().skipped, r.skipped);
  // Writing the copy again compares the whole record, including the wall's length, which has no
  // check of its own above.
  EXPECT_EQ(RecordJson(back.value()), json);
}

TEST(RunRecord, ABrokenRecordIsNamed) {
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* named;
  };
  const Case cases[] = {
      {"/seed", "one", "no seed"},
      {"/minutes", 5, "\"minutes\" is not a list"},
      {"/minutes/0", nlohmann::json::array({1, 2}), "a list of 7 numbers"},
      {"/minutes/1/2", "high", "playerLevel is not a number"},
      {"/milestones/cannon7", "soon", "\"cannon7\" is neither a time nor null"},
      {"/wall", nlohmann::json::object(), "\"wall\""},
      {"/skipped/0", nlohmann::json::object({{"view", "ShopView"}}), "lacks its name"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh good record and breaks one place, so the error can come only
    // from that place.
    nlohmann::json json = RecordJson(SampleRecord());
    json[nlohmann::json::json_pointer(c.pointer)] = c.value;
    Result<RunRecord> read = RecordFromJson(json);
    ASSERT_FALSE(read.ok()) << c.pointer;
    EXPECT_NE(read.error().find(c.named), std::string::npos) << read.error();
  }
  // An absent milestone is an error, unlike a null one, which means the run never got there. The
  // message also names the seed, to find the run among many.
  nlohmann::json missing = RecordJson(SampleRecord());
  missing["milestones"].erase("stage50");
  Result<RunRecord> read = RecordFromJson(missing);
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error().find("run of seed 42: milestone \"stage50\""), std::string::npos)
      << read.error();
}

TEST(RunRecord, TimesKeepATenthOfASecond) {
  // Values are rounded to the nearest tenth, not cut: 59.96 becomes 60. EXPECT_EQ is exact, so the
  // result must be the same double as the literal.
  EXPECT_EQ(TenthOfSecond(3.2333333), 3.2);
  EXPECT_EQ(TenthOfSecond(3600.000187754631), 3600);
  EXPECT_EQ(TenthOfSecond(59.96), 60);
}

}  // namespace
}  // namespace mergefort::sim
