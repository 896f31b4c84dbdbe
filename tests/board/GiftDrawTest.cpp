/*
 * Checks how table weights become a random gift level. BuildGiftPool writes each level into a list
 * as often as its share of a hundred, and DrawGiftLevel picks from such a list. When rounding or
 * bad weights leave the list empty, the draw still returns a level and logs the fault once;
 * without rows it returns nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/GiftDraw.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::TestEngine;

using mergefort::BuildGiftPool;
using mergefort::GiftWeight;

std::map<int, int> Counts(const std::vector<int>& pool) {
  std::map<int, int> counts;
  for (int level : pool)
    ++counts[level];
  return counts;
}

TEST(GiftPool, WeightsBecomeSharesOfAHundredEntries) {
  struct Case {
    const char* name;
    std::vector<GiftWeight> weights;
    std::map<int, int> counts;
    size_t size;
  };
  // Shares are rounded down, so a pool can be smaller than 100. Weights 1 and 199 give 0.5 and
  // 99.5 entries, which become 0 and 99.
  const Case cases[] = {
      {"50/30/20", {{3, 50}, {4, 30}, {5, 20}}, {{3, 50}, {4, 30}, {5, 20}}, 100},
      {"1/1/1 rounds down", {{1, 1}, {2, 1}, {3, 1}}, {{1, 33}, {2, 33}, {3, 33}}, 99},
      {"below 1 % never enters", {{1, 1}, {2, 199}}, {{2, 99}}, 99},
      {"a single level", {{7, 5}}, {{7, 100}}, 100},
      {"no weight", {{1, 0}, {2, 0}}, {}, 0},
      {"no rows", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> pool = BuildGiftPool(c.weights);
    EXPECT_EQ(pool.size(), c.size);
    EXPECT_EQ(Counts(pool), c.counts);
    EXPECT_TRUE(std::is_sorted(pool.begin(), pool.end()));  // levels in the order of the rows
  }
}

TEST(GiftPool, DrawsOnlyLevelsOfThePool) {
  TestEngine engine;
  std::map<int, int> drawn;
  // A draw without a result is counted under -1 and would show up as a fourth key.
  for (int i = 0; i < 400; ++i)
    ++drawn[mergefort::DrawGiftLevel({{3, 50}, {4, 30}, {5, 20}}, "T").value_or(-1)];
  EXPECT_EQ(drawn.size(), 3u);
  EXPECT_GT(drawn[3], drawn[5]);
}

// An egg owed to the player must land even when its table leaves the pool empty; the fault is
// logged once, however often the table is drawn from.
TEST(GiftPool, ATableThatLeavesThePoolEmptyStillGivesALevel) {
  TestEngine engine;
  struct Case {
    const char* name;
    std::vector<GiftWeight> weights;
    std::map<int, int> possible;  // level -> weight it may be drawn with
  };
  std::vector<GiftWeight> thin;  // 150 levels of weight 1: each a share below 1 %
  for (int level = 1; level <= 150; ++level)
    thin.push_back({level, level == 7 ? 0 : 1});
  // The 149 levels of weight 1 get 100 / 149 entries each, which rounds to 0. Level 7 has weight 0
  // and must stay out even though the pool is empty.
  std::map<int, int> thinLevels;
  for (const GiftWeight& w : thin) {
    if (w.weight > 0)
      thinLevels[w.level] = 1;
  }
  // With no positive weight to go by, the first row's level is the one returned.
  const Case cases[] = {
      {"weights summing to 0", {{4, 0}, {5, 0}}, {{4, 1}}},
      {"negative weights", {{6, -5}, {7, -1}}, {{6, 1}}},
      {"every share below 1 %", thin, thinLevels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mergefort::testing::ExpectErrors expected(engine, "DownGiftConfig_Item");
    std::map<int, int> drawn;
    for (int i = 0; i < 300; ++i) {
      const std::optional<int> level = mergefort::DrawGiftLevel(c.weights, "DownGiftConfig_Item");
      ASSERT_TRUE(level.has_value());
      ++drawn[*level];
    }
    for (const auto& [level, count] : drawn)
      EXPECT_TRUE(c.possible.contains(level)) << level;
    EXPECT_EQ(expected.count(), 1);
  }
  EXPECT_EQ(mergefort::DrawGiftLevel({}, "T"), std::nullopt);
}

}  // namespace
