/*
 * Holds the box grid to the answers of a plain double loop over all pairs. Items with ids are
 * built into a grid with a margin, the pairs and query hits it reports are counted in maps, and
 * those maps are compared with ones filled by engine::Overlaps. Because the maps hold counts, a
 * pair reported twice fails as surely as a missing one. Further tests move a box within a built
 * grid and build the same grid again with other items.
 */
#include "engine/BoxGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

using engine::Aabb;
using engine::BoxGrid;
using engine::Vec3;

// Build and Overlaps must get the same margin, or the two sides would answer different questions.
constexpr float kMargin = 0.01f;

// Every pair the grid reports, with how often it was reported.
std::map<std::pair<int, int>, int> GridPairs(const BoxGrid& grid) {
  std::map<std::pair<int, int>, int> seen;
  // The grid may name a pair in either order. Sorting the ids folds (4, 2) and (2, 4) into one
  // key, so a pair reported both ways counts 2 and differs from the expected 1.
  grid.ForEachPair([&](int a, int b) { ++seen[{std::min(a, b), std::max(a, b)}]; });
  return seen;
}

// Keys follow the order of the items, not of the ids, so ids must rise along the list to match the
// sorted keys of GridPairs.
std::map<std::pair<int, int>, int> AllOverlappingPairs(const std::vector<BoxGrid::Item>& items) {
  std::map<std::pair<int, int>, int> expected;
  for (size_t a = 0; a < items.size(); ++a) {
    for (size_t b = a + 1; b < items.size(); ++b) {
      if (engine::Overlaps(items[a].box, items[b].box, kMargin))
        expected[{items[a].id, items[b].id}] = 1;
    }
  }
  return expected;
}

// Laid out however the boxes lie, the grid reports exactly the pairs (and the boxes overlapping a
// query) that testing every one finds, each once; boxes exactly at the margin's distance (places
// on a 0.01 raster), boxes far off or without end, and NaN bounds included.
TEST(BoxGridTest, FindsExactlyTheOverlapsEveryPairTestFinds) {
  std::mt19937 random(5);
  // Whole hundredths from 0 to most: raster(300) gives 0.00 to 3.00.
  auto raster = [&random](int most) {
    return 0.01f * static_cast<float>(std::uniform_int_distribution<int>(0, most)(random));
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* layout;
    int count;
    std::function<Aabb(int)> box;
  } layouts[] = {
      {"a few", 6,
       [&](int) {
         const Vec3 at{raster(300), raster(300), raster(300)};
         return Aabb{at, at + Vec3{1, 1, 1}};
       }},
      {"lanes of small boxes touching at the margin", 150,
       [&](int i) {
         // Rows lie 0.5 apart and boxes are 0.49 deep, which leaves a gap of 0.01 between rows,
         // the margin itself. Box 7 starts at x 10.4, z 0.5.
         const Vec3 at{5.2f * static_cast<float>(i % 5), 0, 0.5f * static_cast<float>(i / 5)};
         return Aabb{at, at + Vec3{0.49f, 1, 0.49f}};
       }},
      {"random sizes on a raster", 200,
       [&](int) {
         const Vec3 at{raster(2000), raster(200), raster(2000)};
         return Aabb{at, at + Vec3{raster(150), raster(150), raster(150)}};
       }},
      {"a tower", 60,
       [&](int) {
         // All these boxes overlap in x and z, so height alone separates them.
         const Vec3 at{0, raster(5000), raster(50)};
         return Aabb{at, at + Vec3{1, raster(100), 1}};
       }},
      {"walls, outliers, endless and NaN boxes among small ones", 120,
       [&](int i) {
         if (i % 17 == 0) {
           const float z = raster(3000);
           return Aabb{{-20, 0, z}, {20, 4, z + 1}};
         }
         if (i % 23 == 0)
           return Aabb{{1e6f, 0, 1e6f}, {1e6f + 1, 1, 1e6f + 1}};
         if (i == 31)
           return Aabb{{-inf, -inf, -inf}, {inf, inf, inf}};
         // Comparisons with NaN are false, so the outcome hangs on how Overlaps puts its tests;
         // the grid has to come to the same one.
         if (i == 47)
           return Aabb{{nan, 0, 0}, {nan, 1, 1}};
         const Vec3 at{raster(2000) - 10, raster(300), raster(3000)};
         return Aabb{at, at + Vec3{0.6f, 0.6f, 0.6f}};
       }},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.layout);
    std::vector<BoxGrid::Item> items;
    for (int i = 0; i < layout.count; ++i)
      items.push_back({layout.box(i), 100 + i});
    for (BoxGrid::Sizing sizing : {BoxGrid::Sizing::Mean, BoxGrid::Sizing::Median}) {
      BoxGrid grid;
      grid.Build(items, kMargin, sizing);
      EXPECT_EQ(GridPairs(grid), AllOverlappingPairs(items));
      for (int q = 0; q < 40; ++q) {
        const Vec3 corner{raster(2000) - 10, raster(300), raster(3000)};
        // The first 30 queries are boxes of the layout itself, stepping by 7 and wrapping round:
        // with 6 items, q = 8 takes 56 % 6 = 2. The last ten are random boxes up to 20 wide.
        const Aabb query = q < 30 ? items[static_cast<size_t>(q * 7) % items.size()].box
                                  : Aabb{corner, corner + Vec3{raster(2000), 5, raster(500)}};
        std::map<int, int> seen, expected;
        grid.ForEachOverlap(query, [&](int id) { ++seen[id]; });
        for (const BoxGrid::Item& item : items) {
          if (engine::Overlaps(query, item.box, kMargin))
            expected[item.id] = 1;
        }
        ASSERT_EQ(seen, expected) << "query " << q;
      }
    }
  }
}

// A box moved within its cells is found where it is now; one that would leave them is refused,
// and the grid still holds the old bounds.
TEST(BoxGridTest, MovesABoxInPlaceOnlyWhileItKeepsItsCells) {
  std::vector<BoxGrid::Item> items;
  for (int i = 0; i < 60; ++i) {
    const float x = static_cast<float>(i % 10) * 2, z = static_cast<float>(i / 10) * 2;
    items.push_back({{{x, 0, z}, {x + 1.5f, 1, z + 1.5f}}, i});
  }
  BoxGrid grid;
  grid.Build(items, kMargin);
  // A slight turn: the bounds grow by a little, into the neighbours' margins.
  Aabb turned = items[11].box;
  // Box 11 spans x 2 to 3.5 and box 12 starts at 4. The new edge at 3.995 leaves 0.005, less than
  // the margin, so the pair (11, 12) appears.
  turned.max.x += 0.495f;
  ASSERT_TRUE(grid.Move(11, turned));
  std::vector<BoxGrid::Item> now = items;
  now[11].box = turned;
  EXPECT_EQ(GridPairs(grid), AllOverlappingPairs(now));
  EXPECT_EQ(GridPairs(grid).count({11, 12}), 1u);

  const Aabb far{{30, 0, 30}, {31, 1, 31}};
  EXPECT_FALSE(grid.Move(12, far));
  // The refused move is not entered in now, so box 12 must still be found at its old place.
  EXPECT_EQ(GridPairs(grid), AllOverlappingPairs(now));
}

TEST(BoxGridTest, AnEmptyGridFindsNothingAndALaterLayoutForgetsTheLastOne) {
  BoxGrid grid;
  grid.Build({}, kMargin);
  EXPECT_TRUE(GridPairs(grid).empty());
  int found = 0;
  grid.ForEachOverlap({{0, 0, 0}, {1, 1, 1}}, [&](int) { ++found; });
  EXPECT_EQ(found, 0);

  std::vector<BoxGrid::Item> many;
  for (int i = 0; i < 40; ++i)
    many.push_back(
        {{{0.5f * static_cast<float>(i), 0, 0}, {0.5f * static_cast<float>(i) + 1, 1, 1}}, i});
  grid.Build(many, kMargin);
  EXPECT_EQ(GridPairs(grid), AllOverlappingPairs(many));
  // Ids 7 and 8 overlapped in the layout before, so a pair left over from it would show here.
  const std::vector<BoxGrid::Item> two = {{{{0, 0, 0}, {1, 1, 1}}, 7}, {{{5, 0, 0}, {6, 1, 1}}, 8}};
  grid.Build(two, kMargin);
  EXPECT_TRUE(GridPairs(grid).empty());
}

}  // namespace
