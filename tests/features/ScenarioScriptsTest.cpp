// The scripted scenarios of the shop, the dialogs and the daily features, each run as a player
// would drive it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/script/ScriptFile.h"
#include "app/script/ScriptRunner.h"
#include "support/FixtureTables.h"
#include "support/TempDir.h"

namespace mergefort {
namespace {

// The parameter is a script's file name without folder or extension: "shop" runs
// features/scripts/shop.txt under the test directory.
class Scenario : public ::testing::TestWithParam<const char*> {};

TEST_P(Scenario, RunsToItsEnd) {
  // Each run gets its own save folder, so no scenario starts from another's progress. It is
  // declared before the runner and therefore outlives it.
  testing::TempDir save;
  std::ostringstream out;
  script::RunnerOptions options;
  options.saveDir = save.str();
  options.dataDir = testing::FixtureGameData();
  options.out = &out;
  const std::string path =
      std::string(MERGEFORT_TEST_DIR) + "/features/scripts/" + GetParam() + ".txt";
  Result<script::Script> loaded = script::LoadScriptFile(path);
  // Stops here with the loader's message, because value() below needs a script that loaded.
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  script::ScriptRunner runner(options);
  const script::RunOutcome outcome = runner.Run(loaded.value());
  // A scenario passes only with exit code 0; otherwise the runner's message is printed as the
  // reason.
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
}

// A script runs only if its name is listed here or in the Daily group below; adding the file alone
// is not enough.
INSTANTIATE_TEST_SUITE_P(Dialogs, Scenario,
                         ::testing::Values("shop", "video_cannon", "coin_supply", "offline_reward",
                                           "unlock_dialogs", "overflow", "video_overlay",
                                           "level_up", "upgrade_offers", "merge_offer", "boosts",
                                           "tech_and_evolution"));
INSTANTIATE_TEST_SUITE_P(Daily, Scenario,
                         ::testing::Values("menu", "spin_wheel", "sign_in", "quests",
                                           "treasure_box"));

}  // namespace
}  // namespace mergefort
