/*
 * Takes instances from the game's spawn pools by name and checks when they go back and what the
 * next take gets. A take activates an instance under the given parent; a return, by hand or on a
 * timer, switches it off and makes it free, and the next take of that name hands out the free one
 * again. Each test builds its own BattleGame and moves time on with game.h.Wait, so counts and due
 * times start fresh.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/Effects.h"
#include "engine/TextMesh.h"

namespace mergefort::testing {
namespace {

TEST(Pool, AnAutomaticReturnComesBackOnTimeAndTheInstanceIsTakenAgain) {
  BattleGame game;
  SpawnPool& effects = *game.Pools().poolEffect;
  engine::GameObject* vfx = game.Stage().vfxParent.Get();
  engine::Transform* first = effects.DoAutoDesSpawn("bulletHitVfx", vfx, {1, 2, 3}, 1.2f);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().parent(), vfx);
  EXPECT_EQ(first->localPosition(), (engine::Vec3{1, 2, 3}));
  game.h.Wait(1.1);
  EXPECT_TRUE(first->gameObject().activeSelf());
  // 1.1 s and this 0.1 s add up to the 1.2 s given at the take, so the return is due exactly here.
  game.h.Wait(0.1);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(effects.FreeCount("bulletHitVfx"), 1);
  // The same pointer and a created count of one show that the second take reused the returned
  // instance.
  EXPECT_EQ(effects.DoSpawn("bulletHitVfx", vfx), first);
  EXPECT_EQ(effects.CreatedCount(), 1);
}

TEST(Pool, TakingANameTwiceWhileTheFirstIsOutGivesTwoInstances) {
  BattleGame game;
  SpawnPool& balls = *game.Pools().poolBall;
  engine::Transform* a = balls.DoSpawn("ball3", nullptr);
  engine::Transform* b = balls.DoSpawn("ball3", nullptr);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(balls.SpawnedCount(), 2);
  balls.DoDesSpawn(*a);
  balls.DoDesSpawn(*a);  // a second return of the same instance is ignored
  // Were the second return counted, one ball would be free twice and two later takes could both
  // get it.
  EXPECT_EQ(balls.FreeCount("ball3"), 1);
  EXPECT_EQ(balls.SpawnedCount(), 1);
}

TEST(Pool, AnEffectTakenTwiceInARowGoesBackOneSecondAfterEachTake) {
  BattleGame game;
  SpawnPool& effects = *game.Pools().poolEffect;
  // No time is passed here: the template's own DeSpawnEffect carries the 1 s, and it has to start
  // counting anew at the second take.
  engine::Transform* t = effects.DoSpawn("deathVfx", nullptr);
  ASSERT_NE(t->gameObject().GetComponent<DeSpawnEffect>(), nullptr);
  EXPECT_FLOAT_EQ(t->gameObject().GetComponent<DeSpawnEffect>()->time, 1);
  game.h.Wait(1);
  ASSERT_FALSE(t->gameObject().activeSelf());
  EXPECT_EQ(effects.DoSpawn("deathVfx", nullptr), t);
  game.h.Wait(0.95);
  EXPECT_TRUE(t->gameObject().activeSelf());
  game.h.Wait(0.05);
  EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST(Pool, AnEarlierTakesTimerDoesNotCutALaterTakeShort) {
  BattleGame game;
  SpawnPool& effects = *game.Pools().poolEffect;
  engine::Transform* t = effects.DoAutoDesSpawn("bulletHitVfx", nullptr, {}, 1.2f);
  // The first take is due at 1.2 s. Returned and taken again at 0.5 s, the instance is now due at
  // 1.7 s: it must still be out at 1.5 s and back by 1.75 s.
  game.h.Wait(0.5);
  effects.DoDesSpawn(*t);
  ASSERT_EQ(effects.DoAutoDesSpawn("bulletHitVfx", nullptr, {}, 1.2f), t);
  game.h.Wait(1.0);  // past the first take's due time
  EXPECT_TRUE(t->gameObject().activeSelf());
  game.h.Wait(0.25);
  EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST(Pool, AMissingResourceGivesNoneAndNamesIt) {
  BattleGame game;
  // The take gives null for an unknown name, and the log has to show the full path, folder and
  // name together.
  EXPECT_EQ(game.Pools().poolEnemy->DoSpawn("brick_map9_normal", nullptr), nullptr);
  bool named = false;
  for (const auto& line : game.h.engine().log().lines())
    named = named || line.text.find("Prefab/Enemy/brick_map9_normal") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST(Pool, EachPoolTakesFromItsOwnFolder) {
  BattleGame game;
  PoolManager& pools = game.Pools();
  EXPECT_EQ(pools.poolEffect->ItemResDirPath(), "Prefab/Effect/");
  EXPECT_EQ(pools.poolBall->ItemResDirPath(), "Prefab/Bullet/");
  EXPECT_EQ(pools.poolEnemy->ItemResDirPath(), "Prefab/Enemy/");
  for (const char* name :
       {"bulletHitVfx", "bulletHitVfx_boom", "deathVfx", "deathFail", "Gold", "AddGoldPrompt3D",
        "ClickCoinGold", "EffectNewItem", "EffectNewItemMerge", "Effect_Sell"})
    EXPECT_NE(pools.poolEffect->DoSpawn(name, nullptr), nullptr) << name;
  for (int level = 1; level <= 40; ++level)
    EXPECT_NE(pools.poolBall->DoSpawn("ball" + std::to_string(level), nullptr), nullptr) << level;
  for (int map = 1; map <= 5; ++map) {
    const std::string name = "brick_map" + std::to_string(map) + "_normal";
    EXPECT_NE(pools.poolEnemy->DoSpawn(name, nullptr), nullptr) << name;
  }
}

TEST(Pool, AGoldPromptReplaysItsAnimationAndGoesBackAtItsEnd) {
  BattleGame game;
  SpawnPool& effects = *game.Pools().poolEffect;
  engine::Transform* t = effects.DoSpawn("AddGoldPrompt3D", game.Stage().coinTextParent.Get());
  ASSERT_NE(t, nullptr);
  auto* prompt = t->gameObject().GetComponent<AddGoldPrompt3D>();
  ASSERT_NE(prompt, nullptr);
  prompt->SetText("+12.0");
  EXPECT_EQ(prompt->lblText, "+12.0");
  EXPECT_EQ(t->gameObject().Find("lblText")->GetComponent<engine::TextMesh>()->text, "+12.0")
      << "the text shows on the road";
  game.h.Wait(0.5);
  EXPECT_TRUE(t->gameObject().activeSelf());
  game.h.Wait(0.4);
  EXPECT_FALSE(t->gameObject().activeSelf());
  // The animation moves the label, so a reused prompt would start where the last one ended unless
  // its position goes back to zero.
  EXPECT_EQ(effects.DoSpawn("AddGoldPrompt3D", nullptr), t);
  EXPECT_EQ(t->gameObject().Find("lblText")->transform().localPosition(), (engine::Vec3{0, 0, 0}))
      << "the rise starts over";
}

}  // namespace
}  // namespace mergefort::testing
