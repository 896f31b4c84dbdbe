/*
 * Pins the game's tuning values, colours, tip texts and enum numbers, so that a changed constant
 * shows up as a failed test. The constants are read straight from GameConfig with no engine
 * running. The run-time settings differ: they are tied to an engine session, so they are checked
 * while one is alive and again after it has ended.
 */
#include "config/GameConfig.h"

#include <gtest/gtest.h>

#include <vector>

#include "config/GameEnums.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace mergefort {
namespace {

using mergefort::testing::TestEngine;

TEST(GameConfig, OffLineRewardTableHasSixHoursOnlyTheFirstThreePaying) {
  const auto& table = GameConfig::OffLineRewardTable;
  std::vector<int> hours;
  // The table iterates in key order, so the hours come out sorted and the comparison catches a
  // missing hour as well as an extra one.
  for (const auto& [hour, rate] : table)
    hours.push_back(hour);
  EXPECT_EQ(hours, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // The f suffix matters: 0.15f and the double 0.15 are different values, and the comparison is
  // exact.
  EXPECT_EQ(table.at(1), 0.15f);
  EXPECT_EQ(table.at(2), 0.1f);
  EXPECT_EQ(table.at(3), 0.05f);
  EXPECT_EQ(table.at(4), 0.0f);
  EXPECT_EQ(table.at(5), 0.0f);
  EXPECT_EQ(table.at(6), 0.0f);
  // The table covers exactly the longest offline time that earns.
  EXPECT_EQ(table.rbegin()->first, GameConfig::MaxOffLineRewardTime);
}

TEST(GameConfig, TurntableColoursInOrder) {
  const auto& colors = GameConfig::TurntableColorList;
  ASSERT_EQ(colors.size(), 8u);
  EXPECT_EQ(colors[0], (engine::Color{1.0f, 0x79 / 255.0f, 0.0f, 1.0f}));  // orange, opaque
  EXPECT_EQ(colors[1], (engine::Color{0.0f, 1.0f, 0x4B / 255.0f, 1.0f}));
  EXPECT_EQ(colors[7], (engine::Color{1.0f, 0.0f, 0x64 / 255.0f, 1.0f}));
}

TEST(GameConfig, TimingsTheGameLoopsRelyOn) {
  EXPECT_EQ(GameConfig::CreateItemMinTime, 30);
  EXPECT_EQ(GameConfig::CreateItemMaxTime, 40);
  EXPECT_EQ(GameConfig::VideoRewardCD, 180);
  EXPECT_EQ(GameConfig::TreasureRewardStartCD, 10);
  EXPECT_EQ(GameConfig::TreasureRewardCD, 90);
  EXPECT_EQ(GameConfig::OffLineRewardTime, 600);
  // Just the product is fixed: the two factors may change as long as they still give 3600.
  EXPECT_EQ(GameConfig::DoubleTime * GameConfig::MaxDoubleTimeMultiple, 3600);
  EXPECT_EQ(GameConfig::FiveEarningTime, 60);
  EXPECT_EQ(GameConfig::EnvolutionTimes, 28800);
  EXPECT_EQ(GameConfig::NormalGold, 100);
  EXPECT_EQ(GameConfig::CellMaxCount, 15);
}

TEST(GameConfig, TipTextsAsShown) {
  EXPECT_EQ(GameConfig::Tip_NoMoreViedo, "No more video, try later please");
  // Compared before anything is filled in, so the placeholder {0} has to be there literally.
  EXPECT_EQ(GameConfig::Des_CoinSupply,
            "Dont have enough coin for Cannon {0}.Here is coin supply for you!");
}

TEST(GameConfig, RunTimeSettingsGoBackToTheirDefaultsWhenTheSessionEnds) {
  {
    engine::EngineConfig config;
    config.version = "1.4.2";
    TestEngine engine{std::move(config)};
    EXPECT_EQ(GameConfig::AppVersion(), "1.4.2");
    EXPECT_FALSE(GameConfig::IsOpenView);
    EXPECT_TRUE(GameConfig::IsVibration);
    // Both flags are turned away from their defaults, so the checks after the scope can pass only
    // if the end of the session resets them.
    GameConfig::IsOpenView = true;
    GameConfig::IsVibration = false;
    EXPECT_TRUE(GameConfig::IsOpenView);
  }
  // The engine was destroyed at the end of the scope above. Reading the settings without one is
  // allowed and gives the defaults, with an empty version.
  EXPECT_FALSE(GameConfig::IsOpenView);
  EXPECT_TRUE(GameConfig::IsVibration);
  EXPECT_EQ(GameConfig::AppVersion(), "");
}

TEST(GameEnums, StoredValues) {
  // The casts pin the numbers behind the names: reordering an enum so that one of these moves
  // would fail here.
  EXPECT_EQ(static_cast<int>(ShopUnLockType::None), 4);
  EXPECT_EQ(static_cast<int>(LevelUpRewardType::CellUnLock), 3);
  EXPECT_EQ(static_cast<int>(DragonEggType::Golden), 1);
  EXPECT_EQ(static_cast<int>(CreateItemType::Down), 1);
  EXPECT_EQ(static_cast<int>(QuestsType::Merge), 1);
  EXPECT_EQ(static_cast<int>(Function::Quests), 2);
  EXPECT_EQ(static_cast<int>(ItemType::Diamon), 1);
}

}  // namespace
}  // namespace mergefort
