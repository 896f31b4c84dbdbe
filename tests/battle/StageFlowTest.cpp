#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "analytics/AnalyticsEvent.h"
#include "battle/BattleFixture.h"
#include "battle/Boss.h"
#include "battle/RoadTriggers.h"
#include "modules/ModuleManager.h"
#include "modules/StageModule.h"
#include "platform/RatingPrompt.h"

namespace mergefort::testing {
namespace {

TEST(StageFlow, ANewPlayerPlaysStageOneOnMapOneAndItsRowsSlideDownTheRoad) {
  BattleGame game;
  game.StartLoop();
  game.WaitForRunningStage();
  LevelManager& stage = game.Stage();
  EXPECT_EQ(stage.LevelID(), 1);
  EXPECT_FALSE(stage.IsBoss);
  EXPECT_EQ(stage.MapId, 1);
  ASSERT_FALSE(stage.enemies.empty());
  EXPECT_EQ(stage.bornNum, static_cast<int>(stage.enemies.size()));
  Enemy& first = *stage.enemies.front();
  EXPECT_EQ(first.ID, 1);
  EXPECT_EQ(first.gameObject()->name(), "brick_map1_normal");
  EXPECT_FLOAT_EQ(first.MoveSpeed, stage.stageData->Data().cubeMoveSpeed);
  const float z = first.transform().position().z;
  game.h.Wait(1);
  EXPECT_NEAR(first.transform().position().z, z - stage.stageData->Data().cubeMoveSpeed, 0.01);
}

TEST(StageFlow, WinningTheReachedStageMovesOnAndPlaysTheNextAtOnce) {
  BattleGame game;
  game.StartLoop();
  game.WaitForRunningStage();
  game.WinStage();
  EXPECT_EQ(BattleGame::Reached(), 2);
  EXPECT_TRUE(SentEvent("Level1_Pass"));
  EXPECT_EQ(game.Stage().LevelID(), 2);
  EXPECT_EQ(game.Stage().bornNum, 0) << "the won stage's counts are cleared";
  const int firstStage = game.Stage().GetLevelData(1)->Data().cubeNumber;
  EXPECT_EQ(game.Stage().kills, firstStage) << "the session's kills are not";
  game.WaitForRunningStage();
  EXPECT_EQ(game.Stage().LevelID(), 2);
  game.KillAll();
  EXPECT_GT(game.Stage().kills, firstStage);
  EXPECT_EQ(game.h.Dump()["stage"]["kills"], game.Stage().kills);
}

// Around the second boss: the stage before it is replayed until the boss button plays the boss;
// winning the boss moves on to the stage after it and asks for a rating.
TEST(StageFlow, ABossStageWaitsBehindTheStageBeforeIt) {
  const int boss = BossStage(2);
  BattleGame game({.prefs = {{"PlayerInfo_CurMapLevel_", boss}}});
  game.StartLoop();
  game.WaitForRunningStage();
  LevelManager& stage = game.Stage();
  EXPECT_EQ(stage.LevelID(), boss - 1);
  EXPECT_TRUE(stage.IsBoss);

  game.WinStage();
  EXPECT_EQ(BattleGame::Reached(), boss) << "a replayed stage does not advance";
  EXPECT_EQ(stage.LevelID(), boss - 1);
  EXPECT_FALSE(SentEvent(StageEndEvent(boss, "Pass")));

  stage.GoLevel(BattleGame::Reached());
  game.WaitForRunningStage();
  EXPECT_EQ(stage.LevelID(), boss);
  ASSERT_TRUE(stage.bossModel);
  EXPECT_EQ(stage.bossModel->name(), "Boss" + std::to_string(boss));
  ASSERT_EQ(stage.enemies.size(), 1u);
  EXPECT_EQ(stage.enemies.front()->HP, stage.stageData->Data().cubeBaseLife);

  EXPECT_FALSE(RatingPrompt::IsShowing());
  game.WinStage();
  EXPECT_EQ(BattleGame::Reached(), boss + 1);
  EXPECT_EQ(stage.LevelID(), boss + 1) << "the next stage plays at once";
  EXPECT_TRUE(SentEvent(StageEndEvent(boss, "Pass")));
  EXPECT_TRUE(RatingPrompt::IsShowing());
  EXPECT_TRUE(RatingPrompt::Rate(5));
  EXPECT_TRUE(SentEvent("Five_Star"));
}

// A test of the shipped stage table: its last boss stands at stage 200 and is played there;
// every stage after it is an ordinary stage, not the last boss again nor the stage before it.
TEST(StageFlow, TheShippedLastBossIsPlayedAndTheStagesAfterItAreOrdinary) {
  BattleGame game({.dataDir = kShippedData, .prefs = {{"PlayerInfo_CurMapLevel_", 200}}});
  LevelManager& stage = game.Stage();
  const StageItemData* last = stage.GetLevelData(200);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Data().id, 200);
  EXPECT_EQ(last->Type, StageItemData::StageType::Boss);
  const StageItemData* after = stage.GetLevelData(201);
  ASSERT_NE(after, nullptr);
  for (const int later : {202, 203, 1000, 100000}) {
    EXPECT_EQ(stage.GetLevelData(later), after) << "stage " << later;
  }
  EXPECT_EQ(after->Type, StageItemData::StageType::Normal);

  game.StartLoop();
  game.WaitForRunningStage();
  EXPECT_EQ(stage.LevelID(), 199) << "the last boss waits behind its button";
  stage.GoLevel(200);
  game.WaitForRunningStage();
  ASSERT_TRUE(stage.bossModel);
  EXPECT_EQ(stage.bossModel->name(), "Boss200");
  game.WinStage();
  EXPECT_EQ(BattleGame::Reached(), 201);
  game.WaitForRunningStage();
  EXPECT_FALSE(stage.IsBoss);
  EXPECT_EQ(stage.stageData, after);
}

TEST(StageFlow, LosingNeverLowersTheStageAndLosingABossReturnsToTheStageBeforeIt) {
  const int boss = BossStage(2);
  BattleGame game({.prefs = {{"PlayerInfo_CurMapLevel_", boss}}});
  game.StartLoop();
  game.WaitForRunningStage();
  game.Stage().GoLevel(boss);
  game.WaitForRunningStage();
  ASSERT_EQ(game.Stage().LevelID(), boss);
  // The boss walks the road unharmed to its end.
  for (int i = 0; i < 30 * 30 && game.Stage().LevelID() == boss; ++i)
    game.h.Step();
  EXPECT_TRUE(SentEvent(StageEndEvent(boss, "Fail")));
  EXPECT_EQ(BattleGame::Reached(), boss);
  EXPECT_EQ(game.Stage().LevelID(), boss - 1);
  EXPECT_TRUE(game.Stage().IsBoss);
}

// A boss lost at the end of the road and challenged again at once: balls fired at the lost boss
// are still flying up the road when the new one appears. One that hits it in its first frame hits
// a boss of the stage, and the stage goes on to its end.
TEST(StageFlow, ABossHitInTheFrameItAppearsIsABossOfTheStage) {
  BattleGame game({.prefs = {{"PlayerInfo_CurMapLevel_", 20}}});
  game.StartLoop();
  game.WaitForRunningStage();
  LevelManager& stage = game.Stage();
  stage.GoLevel(20);
  for (int i = 0; i < 30 * 5 && !stage.bossModel; ++i)
    game.h.Step();
  ASSERT_TRUE(stage.bossModel);
  auto* boss = stage.bossModel->GetComponentInChildren<Boss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(stage.bornNum, 1) << "the boss has joined the stage";
  EXPECT_EQ(boss->HP, stage.stageData->Data().cubeBaseLife);
  boss->MeetHit(boss->HP, false);  // the ball in flight
  EXPECT_EQ(stage.deadNum, 1);
  game.WaitForRunningStage();
  game.h.Step();
  EXPECT_EQ(BattleGame::Reached(), 21);
  EXPECT_TRUE(SentEvent("Level20_Pass"));
}

// Short normal stages around one boss stage, whose model is "Prefab/Boss/" + its stage number.
std::string StagesWithBossAt(int bossStage, int bossCount) {
  std::string csv = kStageHeader;
  for (int id = 1; id <= bossStage + 1; ++id) {
    csv +=
        std::to_string(id) + (id == bossStage ? ",1,50,1," + std::to_string(bossCount) + ",1,1,1\n"
                                              : ",0,6,1,6,1,1,2.5\n");
  }
  return csv;
}

// A stage whose row promises more enemies than its spawning makes never counts its kills up to
// the row's number; it ends once the road is empty instead of holding it still for ever.
TEST(StageFlow, AStageWithNothingLeftToFightEnds) {
  const struct {
    const char* what;
    int bossStage, bossCount;
    bool won;
  } cases[] = {
      {"a boss model short of the row's count", 20, 2, true},  // Boss20 holds one boss
      {"no boss model", 2, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureData data({{"Stage_Item", StagesWithBossAt(c.bossStage, c.bossCount)}});
    BattleGame game(
        {.dataDir = data.dataDir(), .prefs = {{"PlayerInfo_CurMapLevel_", c.bossStage}}});
    game.StartLoop();
    game.WaitForRunningStage();
    LevelManager& stage = game.Stage();
    stage.GoLevel(c.bossStage);
    game.WaitForRunningStage();
    ASSERT_EQ(stage.LevelID(), c.bossStage);
    game.KillAll();
    for (int i = 0; i < 30 && stage.LevelID() == c.bossStage; ++i)
      game.h.Step();
    if (c.won) {
      EXPECT_EQ(BattleGame::Reached(), c.bossStage + 1);
      EXPECT_EQ(stage.LevelID(), c.bossStage + 1);
    } else {
      EXPECT_EQ(BattleGame::Reached(), c.bossStage);
      EXPECT_EQ(stage.LevelID(), c.bossStage - 1) << "back behind the boss button";
      EXPECT_TRUE(stage.IsBoss);
    }
  }
}

TEST(StageFlow, ABlockReachingTheEndOfTheRoadLosesAndReplaysTheStage) {
  BattleGame game({.prefs = {{"PlayerInfo_CurMapLevel_", 5}}});
  game.StartLoop();
  game.WaitForRunningStage();
  bool alarmed = false;
  for (int i = 0; i < 30 * 30 && !SentEvent("Level5_Fail"); ++i) {
    game.h.Step();
    alarmed = alarmed || (LevelAlarm::instance != nullptr && LevelAlarm::instance->isAlarm);
  }
  EXPECT_TRUE(SentEvent("Level5_Fail"));
  EXPECT_TRUE(alarmed) << "the block passed the warning line first";
  EXPECT_EQ(BattleGame::Reached(), 5);
  EXPECT_EQ(game.Stage().LevelID(), 5);
  EXPECT_FALSE(LevelManager::startStage) << "the replay waits out its start again";
  EXPECT_TRUE(game.Stage().enemies.empty()) << "the lost stage's blocks are cleared";
}

TEST(StageFlow, TheAlarmFadesToHalfAndOutInASecondAndIsNotRestartedWhileOn) {
  BattleGame game;
  LevelAlarm& alarm = *LevelAlarm::instance;
  alarm.PlayAlarm();
  EXPECT_TRUE(alarm.isAlarm);
  EXPECT_FLOAT_EQ(alarm.alpha, 1);
  const struct {
    int frames;  // after the alarm began, at 30 frames a second
    float alpha;
  } steps[] = {{3, 0.9f}, {15, 0.5f}, {24, 0.2f}};
  int at = 0;
  for (const auto& step : steps) {
    game.h.Step(step.frames - at);
    at = step.frames;
    if (at == 15)
      alarm.PlayAlarm();  // a second block on the line changes nothing
    EXPECT_NEAR(alarm.alpha, step.alpha, 0.01) << step.frames << " frames";
    EXPECT_TRUE(alarm.isAlarm) << step.frames << " frames";
  }
  game.h.Step(31 - at);
  EXPECT_FALSE(alarm.isAlarm);
  EXPECT_FLOAT_EQ(alarm.alpha, 0);
}

TEST(StageFlow, WhilePausedNoRowSpawnsAndBlocksStandStill) {
  // A long stage, so that rows are still to come when the pause begins.
  FixtureData data(
      {{"Stage_Item", std::string(kStageHeader) + "1,0,6,1,40,1,4,1.6\n2,0,6,1,40,1,4,1.6\n"}});
  BattleGame game({.dataDir = data.dataDir()});
  game.StartLoop();
  game.WaitForRunningStage();
  LevelManager& stage = game.Stage();
  const int born = stage.bornNum;
  ASSERT_GT(born, 0);
  const float z = stage.enemies.front()->transform().position().z;
  stage.PauseLevel = true;
  game.h.Wait(10);
  EXPECT_EQ(stage.bornNum, born);
  EXPECT_FLOAT_EQ(stage.enemies.front()->transform().position().z, z);
  stage.PauseLevel = false;
  game.h.Wait(stage.stageData->Data().rowDelayTime + 0.1);
  EXPECT_GT(stage.bornNum, born) << "rows resume";
}

TEST(StageFlow, ARowHoldsAtLeastTheRowMinimumAndNoMoreThanAreLeft) {
  // Two rows: the first of 2 or 3 (of 3 left, with 5 points), the rest after it.
  FixtureData data(
      {{"Stage_Item", std::string(kStageHeader) + "1,0,6,1,3,2,4,0.1\n2,0,6,1,3,2,4,0.1\n"}});
  std::set<int> firstRows;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    BattleGame game({.dataDir = data.dataDir(), .seed = seed});
    game.StartLoop();
    for (int i = 0; i < 30 * 5 && game.Stage().bornNum == 0; ++i)
      game.h.Step();
    firstRows.insert(game.Stage().bornNum);
    game.h.Wait(4);
    EXPECT_EQ(game.Stage().bornNum, 3) << "seed " << seed;
  }
  EXPECT_EQ(firstRows, (std::set<int>{2, 3}));
}

TEST(StageFlow, EachBlockOfARowStandsOnItsOwnSpawnPoint) {
  // The first stage whose rows hold two blocks at least.
  const FixtureTable stages("Stage_Item");
  int wide = 1;
  while (wide < stages.rows() &&
         (stages.Int(wide, "type") != 0 || stages.Int(wide, "rowMiniNum") < 2))
    ++wide;
  ASSERT_GE(stages.Int(wide, "rowMiniNum"), 2);
  BattleGame game({.prefs = {{"PlayerInfo_CurMapLevel_", wide}}});
  game.StartLoop();
  LevelManager& stage = game.Stage();
  for (int i = 0; i < 30 * 5 && stage.bornNum == 0; ++i)
    game.h.Step();
  ASSERT_GE(stage.bornNum, stage.stageData->Data().rowMiniNum);
  std::set<engine::GameObject*> parents;
  for (const auto& e : stage.enemies)
    parents.insert(e->gameObject()->parent());
  EXPECT_EQ(parents.size(), stage.enemies.size());
  for (engine::GameObject* p : parents) {
    const bool isPoint = std::any_of(stage.points.begin(), stage.points.end(),
                                     [p](const auto& point) { return point.Get() == p; });
    EXPECT_TRUE(isPoint) << p->Path();
  }
}

TEST(StageFlow, TheSameSeedPlaysTheSameStages) {
  const auto play = [](uint64_t seed) {
    BattleGame game({.seed = seed});
    game.StartLoop();
    nlohmann::json trace = nlohmann::json::array();
    for (int second = 0; second < 40; ++second) {
      game.h.Wait(1);
      if (second % 3 == 0)
        game.KillAll();
      trace.push_back(game.h.Dump()["stage"]);
    }
    return trace;
  };
  EXPECT_EQ(play(7), play(7));
  EXPECT_NE(play(7), play(8));
}

}  // namespace
}  // namespace mergefort::testing
