/*
 * Tests the test harness itself on games booted with an empty scene name. Cases where the harness
 * must fail a test run inside EXPECT_NONFATAL_FAILURE, which intercepts the failure and matches
 * its text. The others read back the dump, the clock and the save folder.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Harness.h"

namespace {

using mergefort::testing::ExpectErrors;
using mergefort::testing::Harness;
using mergefort::testing::HarnessOptions;

HarnessOptions Bare() {
  return {.scene = ""};
}

TEST(Harness, AnUnexpectedEngineErrorFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        Harness h(Bare());
        h.engine().log().Error("the board string is broken");
      },
      "unexpected error in the engine log: the board string is broken");
}

TEST(Harness, DeclaredErrorsAndWarningsPass) {
  Harness h(Bare());
  h.engine().log().Warning("a warning is no failure");
  {
    // Only the first error contains the expected text: one match is enough, the other error is
    // tolerated, and both still count in the dump.
    ExpectErrors expected(h, "is broken");
    h.engine().log().Error("the board string is broken");
    h.engine().log().Error("and another");
  }
  EXPECT_EQ(h.Dump()["log"], (nlohmann::json{{"errors", 2}, {"warnings", 1}}));
}

TEST(Harness, AnExpectedErrorThatNeverCameFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        Harness h(Bare());
        ExpectErrors expected(h, "is broken");
        h.engine().log().Error("something else");
      },
      "expected an error containing \"is broken\"");
}

TEST(Harness, OwnsAFreshSaveFolderForTheTest) {
  // Declared outside the block so that the path outlives the harness, whose destruction must
  // remove the folder.
  std::filesystem::path dir;
  {
    Harness h(Bare());
    dir = h.saveDir();
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    EXPECT_EQ(h.session().options().saveDir, dir.string());
  }
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(Harness, RestartKeepsTheSaveFolderAndTheClock) {
  Harness h(Bare());
  const std::filesystem::path dir = h.saveDir();
  h.Wait(1);
  const int64_t before = h.engine().clock().NowMs();
  // The argument is in seconds: the clock gains 3,600,000 ms while the frame count starts again
  // from 0.
  h.Restart(3600);
  EXPECT_EQ(h.session().options().saveDir, dir.string());
  EXPECT_EQ(h.engine().clock().NowMs(), before + 3600 * 1000);
  EXPECT_EQ(h.Dump()["time"]["frame"], 0);
}

TEST(Harness, AwayMovesTheClockOfAPausedGame) {
  Harness h(Bare());
  h.Pause();
  h.Away(90);
  h.Resume();
  EXPECT_EQ(h.Dump()["time"]["utc"], "2026-03-07T12:01:30.000Z");
}

TEST(Harness, DrivingAPausedGameFailsTheTestInsteadOfSteppingIt) {
  Harness h(Bare());
  h.Pause();
  // The failure is nonfatal, so the test runs on and can check that no frame was stepped.
  EXPECT_NONFATAL_FAILURE(h.Wait(1), "Wait: the game is paused");
  EXPECT_EQ(h.engine().time().frameCount, 0);
  EXPECT_EQ(h.Dump()["time"]["frame"], 0);  // reading the state is fine
}

}  // namespace
