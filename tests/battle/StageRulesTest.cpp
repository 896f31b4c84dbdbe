/*
 * Checks the arithmetic of stages by direct calls on LevelManager, without starting the game loop:
 * which map and table row a stage gets, when a boss is held back, how hit points are drawn and
 * what a kill pays. What the loop would supply is set by hand. Progress comes from stored prefs,
 * the stage table from a FixtureData directory, and curLevelId, MapId or stageData by assignment
 * before the call that reads them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/LevelManager.h"
#include "engine/Engine.h"
#include "modules/ModuleManager.h"
#include "modules/StageModule.h"

namespace mergefort::testing {
namespace {

TEST(StageRules, MapIdsGoByBlocksOfTenAndStayAtFiveAfterFifty) {
  const struct {
    int level, map;
  } cases[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {41, 5}, {50, 5}, {51, 5}, {199, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(LevelManager::GetMapId(c.level), c.map) << "stage " << c.level;
}

TEST(StageRules, TheMapIsReloadedAtTheStartOfEveryBlockOfTenOrWhenItsNumberChanges) {
  BattleGame game;
  LevelManager& stage = game.Stage();
  EXPECT_TRUE(stage.IsLoadMapModel()) << "no map is loaded yet";
  // Stage 12 belongs to map 2, so finding map 1 below shows that PreLoadMap goes by the player's
  // progress and not by the number left here.
  stage.curLevelId = 12;
  stage.PreLoadMap();  // stage 1 (a new player): map 1
  game.h.Step();
  ASSERT_TRUE(stage.mapModel);
  EXPECT_EQ(stage.MapId, 1);
  EXPECT_EQ(stage.mapModel->name(), "Map1");

  // Stages 11, 51 and 61 reload even when the loaded map's number already fits; stage 12 reloads
  // over map 1 only because its own map is 2.
  const struct {
    int level, loadedMap;
    bool reload;
  } cases[] = {
      {2, 1, false},  {10, 1, false}, {11, 1, true}, {11, 2, true},  // 11 opens a block of ten
      {12, 2, false}, {12, 1, true},  {51, 5, true}, {52, 5, false}, {61, 5, true},
  };
  for (const auto& c : cases) {
    stage.curLevelId = c.level;
    stage.MapId = c.loadedMap;
    EXPECT_EQ(stage.IsLoadMapModel(), c.reload)
        << "stage " << c.level << " with map " << c.loadedMap << " loaded";
  }
}

// The range runs from base - base/3 up to, but not including, base + base/3 in whole numbers: 9
// gives 6 to 11, 100 gives 67 to 132. For base 1 the third is 0, and the draw must still give 1.
TEST(StageRules, NormalHitPointsSpanAThirdOfTheBaseEitherWay) {
  BattleGame game;
  const struct {
    int base, low, high;
  } cases[] = {{9, 6, 11}, {6, 4, 7}, {1, 1, 1}, {100, 67, 132}};
  for (const auto& c : cases) {
    std::set<int> seen;
    // The set drops repeats, so its size matches the range only if every value in between turned
    // up; the widest range has 66 values.
    for (int i = 0; i < 2000; ++i)
      seen.insert(LevelManager::DrawEnemyHp(c.base));
    EXPECT_EQ(*seen.begin(), c.low) << "base " << c.base;
    EXPECT_EQ(*seen.rbegin(), c.high) << "base " << c.base;
    EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "base " << c.base;
  }
}

// Asking for the last row's own number also gives the row before it, so a table needs one spare
// row after the stages a test plays.
TEST(StageRules, LevelDataOfAStageBeyondTheTablePlaysTheRowBeforeTheLast) {
  BattleGame game;
  const int rows = static_cast<int>(ModuleManager::GetStageModule()->itemListData.size());
  ASSERT_GT(rows, 20);
  const struct {
    int asked, played;
  } cases[] = {{1, 1}, {rows - 1, rows - 1}, {rows, rows - 1}, {rows + 50, rows - 1}};
  for (const auto& c : cases) {
    const StageItemData* row = game.Stage().GetLevelData(c.asked);
    ASSERT_NE(row, nullptr) << "stage " << c.asked;
    EXPECT_EQ(row->Data().id, c.played) << "stage " << c.asked;
  }
}

// Stage 3 is a boss stage; the boss rule replays the stage before it.
const char* const kBossAtThree =
    "1,1,50,1,1,1,1,1\n"
    "2,0,6,1,6,1,4,2.5\n"
    "3,1,300,1,1,1,4,1.2\n"
    "4,0,6,1,6,1,4,2.5\n"
    "5,0,6,1,6,1,4,2.5\n";

// Stage 1 has the boss type too but no stage before it, so it loads itself; reaching 3 loads 2
// with the boss flag set, though stage 2 is ordinary.
TEST(StageRules, TheLoadedStageStepsBackFromABossStage) {
  FixtureData data({{"Stage_Item", std::string(kStageHeader) + kBossAtThree}});
  const struct {
    int reached, loaded;
    bool boss;
  } cases[] = {{1, 1, true}, {2, 2, false}, {3, 2, true}, {4, 4, false}};
  for (const auto& c : cases) {
    BattleGame game({.dataDir = data.dataDir(), .prefs = {{"PlayerInfo_CurMapLevel_", c.reached}}});
    // Starts as the opposite of the expected value, so the check fails unless GetLoadLevelId
    // writes it.
    bool boss = !c.boss;
    EXPECT_EQ(game.Stage().GetLoadLevelId(boss), c.loaded) << "stage reached " << c.reached;
    EXPECT_EQ(boss, c.boss) << "stage reached " << c.reached;
    EXPECT_EQ(game.Stage().GetCurLevelId(true), c.reached);
    EXPECT_EQ(game.Stage().IsBoss, c.boss) << "GetCurLevelId updates IsBoss either way";
  }
}

// Truncation comes once, after the whole product: 5 x 3 at 150 % is 22.5 and pays 22, while
// truncating per hit point would pay 5 x 4 = 20.
TEST(StageRules, KillGoldTruncatesTheBonusShareOfHitPointsTimesRevenue) {
  // Gold per block 100, 105, ..., so 10 upgrades make 150 % and 1 makes 105 %.
  const std::vector<double> bonus = FixtureTable("Shop_Tech").List(3, "parameter");
  ASSERT_EQ(bonus.at(0), 100);
  ASSERT_EQ(bonus.at(1), 105);
  ASSERT_EQ(bonus.at(10), 150);
  const std::string stages =
      std::string(kStageHeader) + "1,0,6,3,6,1,4,2.5\n2,0,6,7,6,1,4,2.5\n3,0,6,1,6,1,4,2.5\n";
  FixtureData data({{"Stage_Item", stages}});
  const struct {
    int upgrades, stage, hp, score;
  } cases[] = {
      {0, 1, 5, 15},   // 100 % of 5 x 3
      {1, 1, 5, 15},   // 105 % of 15 = 15.75
      {10, 1, 5, 22},  // 150 % of 15 = 22.5
      {1, 2, 3, 22},   // 105 % of 21 = 22.05
      {10, 2, 1, 10},  // 150 % of 7 = 10.5
      {0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    BattleGame game(
        {.dataDir = data.dataDir(), .prefs = {{"ShopTechData_BuyCount_Level_3", c.upgrades}}});
    game.Stage().stageData = game.Stage().GetLevelData(c.stage);
    EXPECT_EQ(game.Stage().GetScore(c.hp), c.score)
        << c.upgrades << " upgrades, stage " << c.stage << ", " << c.hp << " hit points";
  }
}

// The cap applies to the percentage step, after the 32-bit product: 2,000,000,000 at 195 % is
// 3,900,000,000 and is capped, but 2,200,000,000 has already wrapped to -2,094,967,296.
TEST(StageRules, KillGoldTooLargeForAnIntegerStopsAtTheLargest) {
  const std::string stages =
      std::string(kStageHeader) + "1,0,6,2000000,6,1,4,2.5\n2,0,6,1,6,1,4,2.5\n";
  FixtureData data({{"Stage_Item", stages}});
  ASSERT_EQ(FixtureTable("Shop_Tech").List(3, "parameter").at(19), 195);
  BattleGame game({.dataDir = data.dataDir(), .prefs = {{"ShopTechData_BuyCount_Level_3", 19}}});
  game.Stage().stageData = game.Stage().GetLevelData(1);
  // 1000 x 2,000,000 fits in 32 bits, but 195 % of it does not: held at the largest integer
  // rather than left to an undefined conversion.
  EXPECT_EQ(game.Stage().GetScore(1000), std::numeric_limits<int>::max());
  // 1100 x 2,000,000 wraps past the sign as the 32-bit product does, and pays nothing.
  EXPECT_LE(game.Stage().GetScore(1100), 0);
}

}  // namespace
}  // namespace mergefort::testing
