// The tables the build ships: every one loads whole, and the contents keep the promises other
// code relies on (ids equal to levels, a row for every stage and free-cell count, ranges covered
// by the weight tables, values that fit the game's 32-bit fields).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "config/ConfigNumbers.h"
#include "config/LocalModels.h"
#include "config/TableCatalog.h"
#include "support/FixtureTables.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace mergefort {
namespace {

using engine::LogLevel;
using testing::CountLines;

std::vector<uint8_t> ReadShipped(std::string_view dataFile) {
  const std::string path =
      std::string(testing::kShippedData) + "/Pack/ExcelData/" + std::string(dataFile);
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "missing " << path;
  return testing::ReadFileBytes(path);
}

// The rows point into their table, which is kept for the rest of the program as the game keeps
// its tables.
template <class Row>
const std::vector<const Row*>& Load() {
  static const RowModel<Row> table(ReadShipped(Row::data_file));
  EXPECT_EQ(table.modelImpl->LoadError(), "") << Row::type_name;
  return table.GetAllElements();
}

double Decimal(std::string_view text) {
  const auto value = ParseDecimalS(text);
  EXPECT_TRUE(value) << text;
  return value.value_or(0);
}

TEST(ShippedData, EveryTableLoadsWholeWithoutComplaint) {
  testing::TestEngine session;
  for (const TableInfo& table : AllTables()) {
    const TableLoadResult result = table.load(ReadShipped(table.schema.dataFile));
    EXPECT_TRUE(result.complete) << table.schema.typeName << ": " << result.error;
    EXPECT_FALSE(result.rows.empty()) << table.schema.typeName;
  }
  EXPECT_EQ(CountLines(session.log(), LogLevel::Error), 0);
  EXPECT_EQ(CountLines(session.log(), LogLevel::Warning), 0);
}

TEST(ShippedData, CannonsAreNumberedByLevelAndGrow) {
  testing::TestEngine session;
  const auto cannons = Load<MergeItem_Item>();
  const auto shop = Load<Shop_Item>();
  const auto downGift = Load<DownGiftConfig_Item>();
  const auto golden = Load<GoldenDragonEggGiftConfig_Item>();
  ASSERT_EQ(cannons.size(), 40u);
  ASSERT_EQ(shop.size(), 40u);
  for (size_t i = 0; i < cannons.size(); ++i) {
    const MergeItem_Item& c = *cannons[i];
    SCOPED_TRACE(c.level);
    EXPECT_EQ(c.id, int(i + 1));
    EXPECT_EQ(c.level, int(i + 1));
    EXPECT_EQ(shop[i]->itemID, c.id);
    for (const auto& [range, table] :
         {std::pair{c.giftRound, downGift.size()}, std::pair{c.treasureRound, golden.size()}}) {
      const auto bounds = ParseIntPair(range);
      ASSERT_TRUE(bounds) << range;
      EXPECT_LE(1, bounds->first);
      EXPECT_LE(bounds->first, bounds->second);
      EXPECT_LT(bounds->second, c.level + (c.level == 1 ? 1 : 0));
      EXPECT_LE(size_t(bounds->second - bounds->first + 1), table);  // every position weighed
    }
    EXPECT_LE(c.unlockLevelByGold, c.unlockLevelByDiamond);
    EXPECT_LE(c.unlockLevelByDiamond, c.level);
    EXPECT_GT(c.attackFrequency, 0.f);
    if (i > 0) {
      const MergeItem_Item& lower = *cannons[i - 1];
      EXPECT_GT(Decimal(c.goldSecond), Decimal(lower.goldSecond));
      EXPECT_GT(c.attack / c.attackFrequency, lower.attack / lower.attackFrequency);
      EXPECT_GT(Decimal(shop[i]->firstPrice), Decimal(shop[i - 1]->firstPrice));
    }
    EXPECT_LT(Decimal(c.deleteItemValue), Decimal(shop[i]->firstPrice));
  }
  // A new player's 100 gold buys the first cannon.
  EXPECT_LE(Decimal(shop[0]->firstPrice), 100);
}

TEST(ShippedData, PlayerLevelsOpenCellsUpToTheBoard) {
  testing::TestEngine session;
  const auto levels = Load<Player_Item>();
  ASSERT_EQ(levels.size(), 60u);
  EXPECT_EQ(levels.front()->cellCount, 6);
  EXPECT_EQ(levels.back()->cellCount, 12);
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i]->leveL, int(i + 1));
    if (i > 0) {
      EXPECT_GE(levels[i]->cellCount, levels[i - 1]->cellCount);
      EXPECT_GT(Decimal(levels[i]->exp), Decimal(levels[i - 1]->exp));
    }
  }
}

TEST(ShippedData, StagesHaveABossEveryTenthAndScoresFit32Bits) {
  testing::TestEngine session;
  const auto stages = Load<Stage_Item>();
  // The last boss at 200, then the ordinary stage that every later stage plays, and its copy.
  ASSERT_EQ(stages.size(), 202u);
  for (size_t i = 0; i < stages.size(); ++i) {
    const Stage_Item& s = *stages[i];
    SCOPED_TRACE(s.id);
    EXPECT_EQ(s.id, int(i + 1));
    EXPECT_EQ(s.type, s.id % 10 == 0 && s.id <= 200 ? 1 : 0);
    EXPECT_GE(s.cubeBaseLife, 3);  // a range of b +- b/3 needs b >= 3
    EXPECT_GE(s.cubeNumber, 1);
    // The largest hit points a block can get, times gold per hit point, with the kill tech at
    // its top and double revenue, stay a 32-bit integer.
    const double hp = s.type == 1 ? s.cubeBaseLife : s.cubeBaseLife + s.cubeBaseLife / 3;
    EXPECT_LT(hp * s.lifeRevenue * 1.95 * 2, 2147483647.0);
  }
}

TEST(ShippedData, DailyTablesCoverWhatTheFeaturesAsk) {
  testing::TestEngine session;
  const auto treasure = Load<TreasureGiftConfig_Item>();
  for (int free = 0; free <= 12; ++free) {
    const auto it = std::find_if(treasure.begin(), treasure.end(),
                                 [&](const auto& r) { return r->cellCount == free; });
    ASSERT_NE(it, treasure.end()) << free;
    EXPECT_GT((*it)->boxWeight + (*it)->diamondWeight + (*it)->buffWeight, 0);
  }
  const auto wheel = Load<TurntableConfig_Item>();
  ASSERT_EQ(wheel.size(), 6u);
  for (size_t i = 0; i < wheel.size(); ++i)
    EXPECT_EQ(wheel[i]->id, int(i + 1));
  const auto signIn = Load<SignIn_Item>();
  ASSERT_EQ(signIn.size(), 7u);
  for (const auto& day : signIn) {
    EXPECT_GE(day->type, 1);
    EXPECT_LE(day->type, 5);
    EXPECT_GE(day->multiple_reward, day->reward);
  }
  const auto tech = Load<Shop_Tech>();
  ASSERT_EQ(tech.size(), 6u);
  for (size_t i = 0; i < tech.size(); ++i) {
    EXPECT_EQ(tech[i]->id, int(i + 1));
    EXPECT_EQ(ParseIntList(tech[i]->price)->size(), 20u);
    EXPECT_EQ(ParseDecimalList(tech[i]->parameter)->size(), 20u);
  }
  for (const auto& quest : Load<Quests_Item>()) {
    EXPECT_GT(quest->count, 0);
    const auto reward = ParseIntDecimalPair(quest->reward);
    ASSERT_TRUE(reward) << quest->reward;
    EXPECT_TRUE(reward->first == 1 || reward->first == 2);
  }
  const auto boosts = Load<BoostsShop_Item>();
  ASSERT_EQ(boosts.size(), 3u);  // the boosts page has three entries; ids 1 and 2 pay spins
  EXPECT_EQ(Decimal(boosts[0]->multiple), 4 * 3600);
  EXPECT_EQ(Decimal(boosts[1]->multiple), 24 * 3600);
  EXPECT_EQ(Decimal(boosts[2]->multiple), 48 * 3600);
}

}  // namespace
}  // namespace mergefort
