/*
 * Checks how a grid spreads cells over one or two rows, each centred on x = 0. Layout is tested as
 * a plain calculation from a count to positions, then Execute is run on real child objects to show
 * that it gathers the active ones and moves them to those positions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/CellGrid3D.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::TestEngine;

using engine::Vec3;
using mergefort::CellGrid3D;

TEST(CellGrid3D, DealsCellsOverTwoRowsAndCentresEachRow) {
  CellGrid3D grid;  // spacings 200 / 170 / 170, rows 130 apart
  struct Case {
    int count;
    std::vector<Vec3> positions;
  };
  // A row of n cells starts at -(n - 1) / 2 times its spacing: four cells at 170 start at -255,
  // two at 200 start at -100. Up to two cells share one row at z = 0.
  const Case cases[] = {
      {1, {{0, 0, 0}}},
      {2, {{-100, 0, 0}, {100, 0, 0}}},
      {3, {{-100, 0, 65}, {100, 0, 65}, {0, 0, -65}}},
      // Rows [0, 1, 4] and [2, 3, 5]: three cells each, spacing 170.
      {6, {{-170, 0, 65}, {0, 0, 65}, {-170, 0, -65}, {0, 0, -65}, {170, 0, 65}, {170, 0, -65}}},
      // Rows [0, 1, 4, 6] and [2, 3, 5]: four cells at 170, three at 170.
      {7,
       {{-255, 0, 65},
        {-85, 0, 65},
        {-170, 0, -65},
        {0, 0, -65},
        {85, 0, 65},
        {170, 0, -65},
        {255, 0, 65}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(grid.Layout(c.count), c.positions);
  }
  EXPECT_TRUE(grid.Layout(0).empty());
}

TEST(CellGrid3D, ExecutePlacesOnlyTheActiveChildren) {
  TestEngine engine;
  engine::GameObject* group = engine::GameObject::Create("Group");
  auto* grid = group->AddComponent<CellGrid3D>();
  // Three active children make a row of two and a row of one, so the pair stands at -25 and 25.
  grid->cellWidth2V = 50;
  std::vector<engine::GameObject*> cells;
  for (int i = 0; i < 4; ++i)
    cells.push_back(engine::GameObject::Create("cell" + std::to_string(i), group));
  cells[1]->SetActive(false);
  // This position would change if the hidden child were laid out too.
  cells[1]->transform().SetLocalPosition({9, 9, 9});
  grid->Execute();
  ASSERT_EQ(grid->listChild.size(), 3u);
  EXPECT_EQ(cells[0]->transform().localPosition(), (Vec3{-25, 0, 65}));
  EXPECT_EQ(cells[2]->transform().localPosition(), (Vec3{25, 0, 65}));
  EXPECT_EQ(cells[3]->transform().localPosition(), (Vec3{0, 0, -65}));
  EXPECT_EQ(cells[1]->transform().localPosition(), (Vec3{9, 9, 9}));
  EXPECT_EQ(grid->cellWidth, 50);  // the last row laid out has one cell
}

}  // namespace
