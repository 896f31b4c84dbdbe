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

TEST(GiftPool, DrawsOnlyLevelsOfThePoolAndNothingFromAnEmptyOne) {
  TestEngine engine;
  std::map<int, int> drawn;
  for (int i = 0; i < 400; ++i)
    ++drawn[mergefort::DrawGiftLevel({{3, 50}, {4, 30}, {5, 20}}).value_or(-1)];
  EXPECT_EQ(drawn.size(), 3u);
  EXPECT_GT(drawn[3], drawn[5]);
  EXPECT_EQ(mergefort::DrawGiftLevel({{1, 0}}), std::nullopt);
}

}  // namespace
