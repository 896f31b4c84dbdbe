#include <gtest/gtest.h>

#include <string>

#include "analytics/AnalyticsEvent.h"
#include "battle/BattleFixture.h"
#include "battle/Boss.h"
#include "engine/TextMesh.h"
#include "game/GameManager.h"

namespace mergefort::testing {
namespace {

// A block on the road of a running stage 1, as a row spawns it.
Enemy& SpawnBlock(BattleGame& game, int hp, int score) {
  engine::Transform* t = game.Pools().poolEnemy->DoSpawn(
      "brick_map1_normal", game.Stage().points[2].Get(), {}, engine::Quat::Identity());
  Enemy& e = *t->gameObject().GetComponent<Enemy>();
  e.ID = ++game.Stage().bornNum;
  e.MoveSpeed = 0;
  e.InitHp(hp);
  e.Score = score;
  game.Stage().enemies.emplace_back(&e);
  return e;
}

int ActiveChildrenNamed(const engine::GameObject& parent, std::string_view name) {
  int n = 0;
  for (const auto& child : parent.children())
    n += child->activeSelf() && child->name() == name;
  return n;
}

// A running stage whose own rows are held back from the start, so that only the test's blocks
// are on the road and none of the stage's own kills can win it under the test's feet.
void RunQuietStage(BattleGame& game) {
  game.StartLoop();
  game.Stage().PauseLevel = true;
  game.WaitForRunningStage();
  ASSERT_EQ(game.Stage().bornNum, 0);
}

TEST(Enemy, AHitForTheRemainingPointsKillsCountsAndSendsItsGold) {
  BattleGame game;
  RunQuietStage(game);
  const int dead = game.Stage().deadNum;
  const double gold = game.Gold();
  Enemy& e = SpawnBlock(game, 10, 25);
  e.MeetHit(4, false);
  EXPECT_EQ(e.HP, 6);
  EXPECT_EQ(e.healthText, "6");
  EXPECT_TRUE(e.IsShadowShowing()) << "a hit that leaves points flashes";
  game.h.Step(4);
  EXPECT_FALSE(e.IsShadowShowing()) << "the flash is over after 0.1 s";

  const int free = game.Pools().poolEnemy->FreeCount("brick_map1_normal");
  e.MeetHit(6, false);
  EXPECT_EQ(e.HP, 0);
  EXPECT_EQ(game.Stage().deadNum, dead + 1);
  EXPECT_TRUE(game.Stage().enemies.empty());
  EXPECT_FALSE(e.gameObject()->activeSelf());
  EXPECT_EQ(game.Pools().poolEnemy->FreeCount("brick_map1_normal"), free + 1);
  EXPECT_EQ(ActiveChildrenNamed(*game.Stage().vfxParent, "deathVfx"), 1);
  EXPECT_EQ(ActiveChildrenNamed(*game.goldLayer, "Gold"), 1);

  game.h.Wait(0.9);
  EXPECT_EQ(game.Gold(), gold) << "the kill pays when its coin lands, 1 s after";
  game.h.Wait(0.15);
  EXPECT_EQ(game.Gold(), gold + 25);
  EXPECT_EQ(ActiveChildrenNamed(*game.goldLayer, "Gold"), 0);
}

// The number written on the block, for blocks and bosses alike.
const engine::TextMesh* HpLabel(const Enemy& e) {
  const engine::GameObject* label = e.gameObject()->Find("lblHp");
  return label != nullptr ? label->GetComponent<engine::TextMesh>() : nullptr;
}

TEST(Enemy, TheHealthTextIsTheAmountFormatInWholeNumbersAndShowsOnTheBlock) {
  BattleGame game;
  Enemy& e = SpawnBlock(game, 1, 0);
  const engine::TextMesh* label = HpLabel(e);
  ASSERT_NE(label, nullptr);
  const struct {
    int hp;
    const char* text;
  } cases[] = {{0, "0"},     {7, "7"},         {999, "999"},    {1000, "1K"},      {1046, "1K"},
               {1500, "2K"}, {999499, "999K"}, {1234567, "1M"}, {2147483647, "2B"}};
  for (const auto& c : cases) {
    e.InitHp(c.hp);
    EXPECT_EQ(e.healthText, c.text) << c.hp;
    EXPECT_EQ(label->text, c.text) << c.hp;
  }
  e.InitHp(30);
  e.MeetHit(12, false);
  EXPECT_EQ(label->text, "18") << "a hit rewrites the number";
}

TEST(Enemy, AnOverkillStopsAtZero) {
  BattleGame game;
  RunQuietStage(game);
  Enemy& e = SpawnBlock(game, 3, 1);
  e.MeetHit(50, true);
  EXPECT_EQ(e.HP, 0);
}

TEST(Enemy, DoubleRevenueDoublesTheGoldAndTheTotalEarningsAndAnEvolutionPaysNothing) {
  const struct {
    int doubleRevenue;
    bool evolution;
    double paid;
  } cases[] = {{0, false, 50}, {600, false, 100}, {0, true, 0}, {600, true, 0}};
  for (const auto& c : cases) {
    BattleGame game({.prefs = {{"Player_Double_Revenue_Time_", c.doubleRevenue}}});
    RunQuietStage(game);
    GameManager::isEvolutioning = c.evolution;
    const double gold = game.Gold();
    const double total =
        ParseDecimal(game.h.engine().prefs().GetString("PlayerInfo_TotalEarnings_")).value_or(0);
    SpawnBlock(game, 5, 50).MeetHit(5, false);
    game.h.Wait(1.1);
    EXPECT_EQ(game.Gold() - gold, c.paid) << c.doubleRevenue << " s, evolution " << c.evolution;
    EXPECT_EQ(
        ParseDecimal(game.h.engine().prefs().GetString("PlayerInfo_TotalEarnings_")).value_or(0) -
            total,
        c.paid);
  }
}

TEST(Enemy, AKillWhileNoStageRunsShowsItsDeathButIsNotCountedAndPaysNothing) {
  BattleGame game;
  const double gold = game.Gold();
  Enemy& e = SpawnBlock(game, 5, 40);
  e.MeetHit(5, false);
  EXPECT_EQ(game.Stage().deadNum, 0);
  EXPECT_FALSE(e.gameObject()->activeSelf());
  EXPECT_EQ(ActiveChildrenNamed(*game.Stage().vfxParent, "deathVfx"), 1);
  EXPECT_EQ(ActiveChildrenNamed(*game.goldLayer, "Gold"), 0);
  game.h.Wait(1.5);
  EXPECT_EQ(game.Gold(), gold);
}

// A cannon dropped on the runway aims at once, so the first row can die before the stage counts
// as running; the stage must still be won by its kills.
TEST(Enemy, BlocksKilledBeforeTheStageCountsAsRunningStillWinIt) {
  BattleGame game;
  game.StartLoop();
  bool killedEarly = false;
  for (double t = 0; t < 60 && BattleGame::Reached() == 1; t += 1.0 / 30) {
    killedEarly = killedEarly || (!LevelManager::startStage && !game.Stage().enemies.empty());
    game.KillAll();
    game.h.Step();
  }
  EXPECT_TRUE(killedEarly) << "the first row was never there before the stage ran";
  EXPECT_EQ(BattleGame::Reached(), 2);
}

TEST(Enemy, AKillHalfASecondBeforeTheStageClearsStillPays) {
  BattleGame game;
  RunQuietStage(game);
  const double gold = game.Gold();
  SpawnBlock(game, 5, 30).MeetHit(5, false);
  game.h.Wait(0.5);
  game.Stage().EndLevel(false);
  game.h.Wait(0.6);
  EXPECT_EQ(game.Gold(), gold + 30);
}

TEST(Enemy, ClearingAStageReturnsPooledBlocksWithTheirFirstValues) {
  BattleGame game;
  RunQuietStage(game);
  Enemy& e = SpawnBlock(game, 77, 12);
  e.MoveSpeed = 3;
  game.Stage().ClearLevel();
  EXPECT_FALSE(e.gameObject()->activeSelf());
  EXPECT_EQ(e.HP, 100);
  EXPECT_EQ(e.ID, 0);
  EXPECT_EQ(e.Score, 0);
  EXPECT_FLOAT_EQ(e.MoveSpeed, 8);
  EXPECT_EQ(game.Stage().deadNum, 0);
  EXPECT_EQ(ActiveChildrenNamed(*game.Stage().vfxParent, "deathFail"), 1);
  EXPECT_EQ(ActiveChildrenNamed(*game.goldLayer, "Gold"), 0) << "a cleared block pays nothing";
}

// Plays the boss stage `stage` from the stage before it, as the boss button does.
void PlayBoss(BattleGame& game, int stage) {
  game.StartLoop();
  game.WaitForRunningStage();
  game.Stage().GoLevel(stage);
  game.WaitForRunningStage();
}

TEST(Enemy, ABossLooksWorseAsItsPointsFall) {
  const struct {
    int hp;
    std::string_view model;
  } cases[] = {{1000, "A"}, {600, "A"}, {599, "B"}, {300, "B"}, {299, "C"}, {1, "C"}};
  for (const auto& c : cases)
    EXPECT_EQ(Boss::ModelFor(c.hp, 1000), c.model) << c.hp << " of 1000";

  const int bossStage = BossStage(1);
  BattleGame game({.prefs = {{"PlayerInfo_CurMapLevel_", bossStage}}});
  PlayBoss(game, bossStage);
  ASSERT_EQ(game.Stage().enemies.size(), 1u);
  auto* boss = dynamic_cast<Boss*>(game.Stage().enemies.front().Get());
  ASSERT_NE(boss, nullptr);
  boss->InitHp(1000);
  const auto shown = [boss] {
    std::string s;
    for (const auto* m : {&boss->modelA, &boss->modelB, &boss->modelC})
      s += (*m)->activeSelf() ? "1" : "0";
    return s;
  };
  EXPECT_EQ(shown(), "100");
  boss->MeetHit(400, true);
  EXPECT_EQ(shown(), "100") << "600 of 1000";
  boss->MeetHit(1, false);
  EXPECT_EQ(shown(), "010") << "599";
  boss->MeetHit(300, false);
  EXPECT_EQ(shown(), "001") << "299";
  ASSERT_NE(HpLabel(*boss), nullptr);
  EXPECT_EQ(HpLabel(*boss)->text, "299") << "the number stays on top whichever model shows";
  boss->ActiveModel("D");
  EXPECT_EQ(shown(), "001") << "an unknown model changes nothing";
}

// A boss that a weak runway wears down through all three models but cannot kill keeps walking and
// takes hits to the end of the road: it loses the stage, the stage before it plays again and the
// boss button comes back, so the game never stands still in front of it.
TEST(Enemy, ABossTooStrongForTheRunwayStillReachesTheEndAndLoses) {
  const int bossStage = BossStage(1);
  BattleGame game({.prefs = {{"PlayerInfo_CurMapLevel_", bossStage}}});
  PlayBoss(game, bossStage);
  ASSERT_EQ(game.Stage().enemies.size(), 1u);
  auto* boss = dynamic_cast<Boss*>(game.Stage().enemies.front().Get());
  ASSERT_NE(boss, nullptr);
  const engine::Ref<Boss> watched = boss;
  // Hit points the runway is sure to bring into the last model, but not to zero.
  boss->InitHp(1000);
  boss->MeetHit(720, false);
  const BattleGame::Cannon cannon = game.AddCannon({0, 2.2f, -6}, BattleGame::CannonRow(1, 1));
  cannon.controller->AimNearestBrick();

  float lastZ = boss->transform().position().z;
  int lastHp = boss->HP;
  bool hitLate = false;
  for (int i = 0; i < 60 * 30 && watched && game.Stage().LevelID() == bossStage; ++i) {
    game.h.Step();
    if (!watched)
      break;
    const float z = watched->transform().position().z;
    ASSERT_LT(z, lastZ) << "the boss stood still at z " << z << " with " << watched->HP << " hp";
    hitLate = hitLate || (z < 8 && watched->HP < lastHp);
    lastZ = z;
    lastHp = watched->HP;
  }
  EXPECT_TRUE(hitLate) << "balls still hit the boss close to the runway";
  EXPECT_TRUE(SentEvent(StageEndEvent(bossStage, "Fail")));
  EXPECT_EQ(game.Stage().LevelID(), bossStage - 1) << "the stage before the boss plays again";
  EXPECT_TRUE(game.Stage().IsBoss);
  const engine::GameObject* button =
      game.h.engine().root().Find("Game/UI Root/MainView/Function/btnBoss");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->activeInHierarchy()) << "the boss button offers a retry";
}

}  // namespace
}  // namespace mergefort::testing
