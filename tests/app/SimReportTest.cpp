/*
 * Follows a run's figures from a Snapshot through SampleOf into a SimSample, then from samples
 * into the JSON report and the progress line. The samples are written by hand, so no game is
 * played.
 */
#include "app/sim/SimReport.h"

#include <gtest/gtest.h>

namespace mergefort::sim {
namespace {

// The stage played, not the highest reached, and this run's best cannon, not the all-time one.
TEST(SimReport, SampleReadsWhatThePlayerSaw) {
  Snapshot seen;
  // Neighbouring figures differ on purpose: mapLevel 15 against stage 13, allTimeCannon 11 against
  // highestCannon 9. Reading the wrong one fails below.
  seen.profile = {
      .gold = 12345.5, .level = 7, .highestCannon = 9, .allTimeCannon = 11, .mapLevel = 15};
  seen.goldPerSecond = 42.25;
  seen.stage = 13;
  seen.kills = 120;
  const SimSample s = SampleOf(seen, 3);
  EXPECT_EQ(s.minute, 3);
  EXPECT_DOUBLE_EQ(s.gold, 12345.5);
  EXPECT_DOUBLE_EQ(s.goldPerSecond, 42.25);
  EXPECT_EQ(s.playerLevel, 7);
  EXPECT_EQ(s.highestCannon, 9);
  EXPECT_EQ(s.stage, 13);
  EXPECT_EQ(s.kills, 120);
}

TEST(SimReport, JsonHoldsEveryMinuteAndTheSpeed) {
  SimRun run;
  run.seed = 7;
  run.clockMs = 1772884800000;  // 2026-03-07T12:00:00Z
  run.gameSeconds = 120;
  run.wallSeconds = 0.06;
  run.samples = {{1, 150, 2, 1, 3, 2, 10}, {2, 400.5, 4, 2, 4, 3, 25}};
  const nlohmann::json report = ReportJson(run);
  EXPECT_EQ(report["seed"], 7);
  EXPECT_EQ(report["clock"], "2026-03-07T12:00:00.000Z");
  // Speed is game time over wall time: 120 / 0.06 = 2000, with a small tolerance because 0.06 has
  // no exact binary form.
  EXPECT_NEAR(report["speed"].get<double>(), 2000, 1e-6);
  ASSERT_EQ(report["minutes"].size(), 2u);
  EXPECT_EQ(report["minutes"][1]["gold"], 400.5);
  EXPECT_EQ(report["minutes"][1]["highestCannon"], 4);
  EXPECT_EQ(report["minutes"][1]["kills"], 25);
}

TEST(SimReport, ProgressLineShowsAmountsInTheGamesUnits) {
  const std::string line = ProgressLine({12, 1500000, 2500, 8, 11, 31, 977});
  // Minute and stage are padded to three places, so two-digit values follow two spaces.
  EXPECT_NE(line.find("minute  12"), std::string::npos) << line;
  EXPECT_NE(line.find("gold 1.5M"), std::string::npos) << line;
  EXPECT_NE(line.find("2.5K/s"), std::string::npos) << line;
  EXPECT_NE(line.find("stage  31"), std::string::npos) << line;
  EXPECT_NE(line.find("kills 977"), std::string::npos) << line;
}

}  // namespace
}  // namespace mergefort::sim
