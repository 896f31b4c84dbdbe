#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/SaveFile.h"
#include "app/sim/SimChart.h"
#include "app/sim/SimCommand.h"
#include "support/FixtureTables.h"
#include "support/PngReader.h"
#include "support/TempDir.h"

namespace mergefort::sim {
namespace {

using mergefort::testing::TempDir;

constexpr int64_t kNoon = 1772884800000;  // 2026-03-07T12:00:00Z

struct SimCall {
  int code = 0;
  std::string out, err;
};

SimCall Sim(const std::vector<std::string>& args, uint64_t seed = 5) {
  std::ostringstream out, err;
  const LaunchOptions launch{mergefort::testing::FixtureGameData(), "", seed, kNoon};
  const int code = RunSim(args, launch, 0, {out, err});
  return {code, out.str(), err.str()};
}

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream file(path);
  return nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
}

TEST(SimCommand, PlaysTheMinutesAndReportsEachOne) {
  const TempDir dir;
  const SimCall call = Sim({"--minutes", "2", "--report", dir / "r.json"});
  ASSERT_EQ(call.code, 0) << call.err;
  EXPECT_NE(call.out.find("minute   1"), std::string::npos) << call.out;
  EXPECT_NE(call.out.find("minute   2"), std::string::npos) << call.out;
  EXPECT_NE(call.out.find("x real time"), std::string::npos) << call.out;

  const nlohmann::json report = ReadJson(dir / "r.json");
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["seed"], 5);
  EXPECT_EQ(report["clock"], "2026-03-07T12:00:00.000Z");
  EXPECT_NEAR(report["gameSeconds"].get<double>(), 120, 0.1);
  ASSERT_EQ(report["minutes"].size(), 2u);
  EXPECT_EQ(report["minutes"][0]["minute"], 1);
  EXPECT_GE(report["minutes"][1]["playerLevel"].get<int>(), 1);

  const Image chart = mergefort::testing::ReadPngFile(dir / "r.png");  // beside the report
  EXPECT_EQ(chart.width, kChartWidth);
  EXPECT_EQ(chart.height, kChartHeight);
}

// Written by wall time while it plays, the save holds at the end what the run played to.
TEST(SimCommand, WithASaveFolderTheSaveHoldsWhereTheRunEnded) {
  const TempDir dir;
  std::ostringstream out, err;
  const LaunchOptions launch{mergefort::testing::FixtureGameData(), dir / "save", 5, kNoon};
  ASSERT_EQ(RunSim({"--minutes", "3", "--report", dir / "r.json"}, launch, 0, {out, err}), 0)
      << err.str();
  const nlohmann::json last = ReadJson(dir / "r.json")["minutes"].back();
  const SaveContents save = ReadSave(dir / "save");
  ASSERT_TRUE(save.prefs.contains("PlayerInfo_CurMapLevel_")) << "the run wrote its save";
  using Pointer = nlohmann::json::json_pointer;
  EXPECT_EQ(save.prefs.value(Pointer("/PlayerInfo_CurMapLevel_/value"), 0), last["stage"]);
  EXPECT_EQ(save.prefs.value(Pointer("/PlayerInfo_Level_/value"), 1), last["playerLevel"])
      << "a level not stored is 1";
}

// The whole state dump is built only when it is asked for; asked for, it is the game as it ended.
TEST(SimCommand, DumpWritesTheStateAsTheRunEnded) {
  const TempDir dir;
  const SimCall call =
      Sim({"--minutes", "2", "--report", dir / "r.json", "--dump", dir / "d.json"});
  ASSERT_EQ(call.code, 0) << call.err;
  const nlohmann::json last = ReadJson(dir / "r.json")["minutes"].back();
  const nlohmann::json dump = ReadJson(dir / "d.json");
  ASSERT_TRUE(dump.is_object()) << dump.dump();
  EXPECT_EQ(dump["profile"]["Level"], last["playerLevel"]);
  EXPECT_EQ(dump["stage"]["kills"], last["kills"]);
}

TEST(SimCommand, SameSeedSameRun) {
  const TempDir dir;
  ASSERT_EQ(Sim({"--minutes", "1", "--report", dir / "a.json"}).code, 0);
  ASSERT_EQ(Sim({"--minutes", "1", "--report", dir / "b.json"}).code, 0);
  EXPECT_EQ(ReadJson(dir / "a.json")["minutes"], ReadJson(dir / "b.json")["minutes"]);
}

// On the fixture tables, seed 3 meets the stage-10 boss at minute 6 with a runway that cannot kill
// it. A player who retries it at once never replays stage 9 again, earns nothing and loses to it
// for ever; one who waits until the runway is stronger keeps killing blocks every minute.
TEST(SimCommand, ABossTooStrongForTheRunwayDoesNotStopTheKills) {
  const TempDir dir;
  ASSERT_EQ(Sim({"--minutes", "8", "--report", dir / "r.json"}, 3).code, 0);
  const nlohmann::json minutes = ReadJson(dir / "r.json")["minutes"];
  ASSERT_EQ(minutes.size(), 8u);
  for (size_t i = 1; i < minutes.size(); ++i)
    EXPECT_GT(minutes[i]["kills"].get<int>(), minutes[i - 1]["kills"].get<int>())
        << "no kill in minute " << i + 1 << " (stage " << minutes[i]["stage"] << ")";
}

TEST(SimCommand, BadWordsAndUnwritableReportsFail) {
  const SimCall bad = Sim({"--minutes", "soon"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("mergefort sim: --minutes: \"soon\""), std::string::npos) << bad.err;

  const TempDir dir;
  std::ofstream(dir / "file") << "not a folder";
  const SimCall unwritable = Sim({"--minutes", "1", "--report", dir / "file/r.json"});
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_NE(unwritable.err.find("--report: cannot make the folder"), std::string::npos)
      << unwritable.err;
  EXPECT_EQ(unwritable.out.find("minute"), std::string::npos) << "played with nowhere to report";
}

TEST(SimCommand, AReportInAFolderNotYetMadeMakesIt) {
  const TempDir dir;
  const SimCall call = Sim({"--minutes", "0.1", "--report", dir / "new/study/r.json"});
  ASSERT_EQ(call.code, 0) << call.err;
  EXPECT_TRUE(ReadJson(dir / "new/study/r.json").is_object());
}

}  // namespace
}  // namespace mergefort::sim
