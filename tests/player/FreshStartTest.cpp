// A first start on an empty save, through the harness and as the scripted scenario
// tests/player/fresh_start.mfs run by `mergefort run`.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Cli.h"
#include "app/Version.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace mergefort {
namespace {

using testing::Harness;
using testing::TempDir;

TEST(FreshStart, ShowsANewPlayerTheVersionAndTheGameTimer) {
  Harness h;
  h.Wait(2);
  nlohmann::json dump = h.Dump();
  const nlohmann::json& profile = dump["profile"];
  EXPECT_EQ(profile["Gold"], 100);
  EXPECT_EQ(profile["Diamonds"], 0);
  EXPECT_EQ(profile["Crystals"], 0);
  EXPECT_EQ(profile["Level"], 1);
  EXPECT_EQ(profile["TurntableCount"], 5);
  EXPECT_EQ(dump["prefs"]["NowGameVersion_"]["value"], Version());
  EXPECT_EQ(dump["prefs"]["NowGameVersionTime_"]["value"], "y:2026_m:3_d:7");
  EXPECT_EQ(dump["gameManager"]["GameStartTime"], 2);
  EXPECT_EQ(dump["gameManager"]["isVideoReward"], false);
  EXPECT_EQ(dump["gameManager"]["isTreasureReward"], false);
  EXPECT_EQ(dump["gameManager"]["videoRewardCd"], 0);
  // The timer starts in the third frame (0.1 s) and ticks once a second from there.
  h.Wait(7.5);
  dump = h.Dump();
  EXPECT_EQ(dump["gameManager"]["GameStartTime"], 10);
  EXPECT_EQ(dump["gameManager"]["TreasureRewardCD"], 0);
  EXPECT_EQ(dump["log"]["errors"], 0);
}

TEST(FreshStart, TheScriptedScenarioPasses) {
  TempDir save;
  std::ostringstream out, err;
  const CliContext context{out,
                           err,
                           [](std::string_view) { return std::optional<std::string>(); },
                           [] { return int64_t{0}; },
                           {}};
  const int exit = RunCli({"run", std::string(MERGEFORT_TEST_DIR) + "/player/fresh_start.mfs",
                           "--save-dir", save.str()},
                          context);
  EXPECT_EQ(exit, 0) << err.str();
  EXPECT_NE(out.str().find("\"GameStartTime\": 2"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace mergefort
