// A new player's game, untouched by the test but for the guide's first three steps: the stage
// loop waits for the guide, then runs stage 1 by itself.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"

namespace mergefort::testing {
namespace {

TEST(FreshGame, AfterTheGuidesThirdStepStageOneRunsByItselfAndItsKillsPay) {
  BattleGame game({.clock = "2026-03-07T12:00:00Z", .seed = 7});
  Harness& h = game.h;
  h.Wait(1);
  // The guide's first steps: a quick buy, a merge, the new cannon's notice, a drop on the runway.
  h.Tap("MainView/GroupBottom/BtnQuickBuy");
  h.Wait(1);
  h.Drag("cell:5", "cell:6");
  h.Wait(1);
  h.Tap("UnLockNewMergeView/Content/btnClaim");
  h.Wait(1);
  h.Wait(10);
  EXPECT_FALSE(LevelManager::startStage) << "no stage before the guide's third step";
  EXPECT_EQ(game.Stage().bornNum, 0);

  h.Drag("cell:6", "cell:0");
  const double gold = game.Gold();
  const uint64_t shots = game.Pools().poolBall->TakeCount();
  bool spawned = false;
  for (int second = 0; second < 30 && game.Stage().kills == 0; ++second) {
    h.Wait(1);
    spawned = spawned || game.Stage().bornNum > 0;
  }
  EXPECT_TRUE(spawned) << "blocks came down the road";
  EXPECT_GT(game.Pools().poolBall->TakeCount(), shots) << "the runway cannon fired";
  ASSERT_GT(game.Stage().kills, 0) << "its balls killed blocks";
  h.Wait(1.1);
  EXPECT_GT(game.Gold(), gold) << "and their coins paid when they landed";
  EXPECT_EQ(game.Stage().LevelID(), 1);
}

}  // namespace
}  // namespace mergefort::testing
