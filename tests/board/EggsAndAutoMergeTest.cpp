// New cannons reaching the board (posted purchases, the egg queues) and auto merge's pairing.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "BoardSession.h"
#include "modules/DownGiftModule.h"
#include "support/FixtureTables.h"

namespace mergefort {
namespace {

using testing::BoardSession;
using testing::FixtureTable;
using testing::GuidePlayed;

// A check every 0.2 s, as the bootstrap object runs it.
void CheckEvery200ms(BoardSession& s, int checks) {
  for (int i = 0; i < checks; ++i) {
    // Time passes before the check, so when the helper returns, the last check has just run and no
    // time has gone by since.
    s.h().Wait(0.2);
    s.board().CheckDragonQueue();
  }
}

// Walks the whole cell list in position order and gathers the pieces that are still closed. A box
// drops out of the result once it opens, so a test that follows one past that point must keep its
// pointer.
std::vector<MergeItem*> Boxes(BoardSession& s) {
  std::vector<MergeItem*> boxes;
  for (size_t p = 0; p < s.board().listCellItem.size(); ++p) {
    MergeItem* piece = s.PieceAt(static_cast<int>(p));
    if (piece != nullptr && piece->IsBox())
      boxes.push_back(piece);
  }
  return boxes;
}

// Golden boxes are told apart by their effect object being switched on. A box that has no effect
// object counts as a normal one.
bool IsGoldenBox(const MergeItem* box) {
  return box->objEffect && box->objEffect->activeSelf();
}

TEST(Eggs, GoldenEggsLeaveTheQueueFirstOnePerCheck) {
  // The queues are filled through saved player data: two normal and two golden eggs, one more than
  // the three free cells can take.
  BoardSession s(
      GuidePlayed({{"PlayerInfo_DragonEgQqueue_", 2}, {"PlayerInfo_GoldenDragonEgQqueue_", 2}}));
  for (int n = 3; n < 12; ++n)
    s.Put(1, s.Merge(n));  // three free cells: merge cells 0, 1 and 2
  // golden, normal after each check; the fourth finds no free cell
  const std::vector<std::pair<int, int>> queues = {{1, 2}, {0, 2}, {0, 1}, {0, 1}};
  for (size_t check = 0; check < queues.size(); ++check) {
    SCOPED_TRACE(check);
    CheckEvery200ms(s, 1);
    EXPECT_EQ(s.player().GoldenDragonEggQueue(), queues[check].first);
    EXPECT_EQ(s.player().DragonEggQueue(), queues[check].second);
  }
  const std::vector<MergeItem*> boxes = Boxes(s);
  ASSERT_EQ(boxes.size(), 3u);
  // Three eggs landed, two golden and then one normal, which matches the order in which the queues
  // ran down.
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), IsGoldenBox), 2);
}

TEST(Eggs, AnEggDropsAsABoxOntoItsCellAndOpensFourSecondsLater) {
  BoardSession s(GuidePlayed({{"PlayerInfo_DragonEgQqueue_", 1}}));
  CheckEvery200ms(s, 1);
  ASSERT_EQ(Boxes(s).size(), 1u);
  // The pointer is kept because Boxes no longer lists the piece after it has opened.
  MergeItem* box = Boxes(s)[0];
  EXPECT_GT(box->transform().localPosition().y, 100) << "it starts high above the cell";
  EXPECT_TRUE(s.host().runway.empty()) << "a box joins the runway list when it opens";
  s.h().Wait(1.05);
  EXPECT_LT(box->transform().localPosition().Length(), 0.001f);
  // This brings the box to 1.05 + 2.8 = 3.85 s, just short of opening. The next 0.5 s lead to 4.35
  // s, just past the 4 s and the 0.3 s animation.
  s.h().Wait(2.8);
  EXPECT_TRUE(box->IsBox());
  s.h().Wait(0.5);  // 4 s after it was made it opens, with its 0.3 s opening animation
  EXPECT_FALSE(box->IsBox());
  EXPECT_EQ(s.player().DragonEggQueue(), 0);
}

// An egg owed to the player lands whatever is wrong with its table; the fault is logged once.
TEST(Eggs, AFaultyGiftTableStillGivesTheEggALevel) {
  struct Case {
    const char* name;
    void (*spoil)(std::vector<std::shared_ptr<DownGiftData>>& rows);
    // The rows cover levels 6 to 9. Without the last row 6 to 8 remain; when the weights sum to 0
    // the first row decides, which gives 6 alone.
    int lowest, highest;  // the levels the egg may get
  } cases[] = {
      {"a missing row", [](auto& rows) { rows.pop_back(); }, 6, 8},
      {"weights summing to 0",
       [](auto& rows) {
         static std::deque<DownGiftConfig_Item> zeros;  // kept as the game keeps its rows
         for (auto& row : rows) {
           // A deque does not move its elements when it grows at the end, so the addresses stored
           // in row->data stay valid. The weight is not copied, which leaves the sum at 0.
           DownGiftConfig_Item& zero = zeros.emplace_back();
           zero.id = row->Data().id;
           zero.itemID = row->Data().itemID;
           zero.ItemLevel = row->Data().ItemLevel;
           row->data = &zero;
         }
       },
       6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardSession s(GuidePlayed({{"PlayerInfo_DragonEgQqueue_", 1},
                                {"UnLockItemMaxLevel_", 12}}));  // gift range 6 to 9: 4 rows
    auto& rows = ModuleManager::GetDownGiftModule()->listDownGiftData;
    // The level ranges in the table above hold only for these four rows, so the count is checked
    // before they are spoiled.
    ASSERT_EQ(rows.size(), 4u);
    c.spoil(rows);
    // The expected error is announced before the checks run, since the fault is logged while the
    // egg gets its level.
    testing::ExpectErrors expected(s.h(), "DownGiftConfig_Item");
    CheckEvery200ms(s, 3);
    EXPECT_EQ(s.player().DragonEggQueue(), 0);
    ASSERT_EQ(Boxes(s).size(), 1u);
    EXPECT_GE(Boxes(s)[0]->Level(), c.lowest);
    EXPECT_LE(Boxes(s)[0]->Level(), c.highest);
    EXPECT_EQ(expected.count(), 1) << "once, however often the table is drawn from";
  }
}

TEST(Eggs, APostedCannonGoesToAFreeMergeCellOrBecomesAnEgg) {
  BoardSession s;
  EventDispatcher::Instance().AddListenerTrigger(
      EventNameList::CreateMergeItem, EventHandler::Bind(&s.board(), &Board::OnCreateMergeItem));
  const auto post = [] {
    // The event data is an array in a fixed order: the reason for the new cannon, then its level.
    EventDispatcher::Instance().InvokeTrigger(EventNameList::CreateMergeItem,
                                              EventData::Array(CreateItemType::Buy, 4));
  };
  post();
  ASSERT_EQ(s.board().GetMergeAreaMergeItem().size(), 1u);
  EXPECT_EQ(s.board().GetMergeAreaMergeItem()[0]->Level(), 4);
  EXPECT_TRUE(s.board().GetNullBattleCellItem().size() > 0) << "never onto the runway";
  EXPECT_TRUE(s.board().HasNullCellItem());
  // The remaining cells are filled through the host rather than by posts, so the egg queue is
  // untouched before the last post.
  for (CellItem* cell : s.board().GetNullCellItem())
    s.host().CreateMergeItem(ModuleManager::GetMergeItemModule()->GetDataByLevel(1),
                             cell->itemParent(), false, true, false);
  EXPECT_FALSE(s.board().HasNullCellItem()) << "every merge cell is taken";
  post();
  // With no free merge cell the purchase is not lost but waits in the queue as a normal egg.
  EXPECT_EQ(s.player().DragonEggQueue(), 1);
  // The dispatcher is shared and the handler points to this session's board, so it is taken off
  // with the same binding before the session is destroyed.
  EventDispatcher::Instance().RemoveListenerTrigger(
      EventNameList::CreateMergeItem, EventHandler::Bind(&s.board(), &Board::OnCreateMergeItem));
}

// Gives one level per merge cell in cell order, with 0 for an empty cell, so a whole board can be
// compared at once.
std::vector<int> MergeLevels(BoardSession& s) {
  std::vector<int> levels;
  for (int n = 0; n < s.board().MergeCellCount(); ++n)
    levels.push_back(s.LevelAt(s.Merge(n)));
  return levels;
}

TEST(AutoMerge, MergesTheFirstPairEveryTwoSecondsWhileItRuns) {
  BoardSession s;
  for (const auto& [n, level] : std::vector<std::pair<int, int>>{{0, 2}, {1, 3}, {2, 2}, {3, 3}})
    s.Put(level, s.Merge(n));
  s.board().SetAutoMerge(true);
  s.h().Wait(1.9);
  EXPECT_EQ(MergeLevels(s)[0], 2);
  // The total is now 3.1 s: 2 s until the merge starts and 1 s for it to finish. Cells 0 and 2
  // hold the first pair, so cell 0 rises to level 3 and cell 2 empties.
  s.h().Wait(1.2);  // the pair's flight and merge take 1 s
  EXPECT_EQ(MergeLevels(s), (std::vector<int>{3, 3, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The new level 3 in cell 0 now pairs with cell 1.
  s.h().Wait(2);
  EXPECT_EQ(MergeLevels(s), (std::vector<int>{4, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Once the boost has run out, the task merges at most one more pair.
  s.board().SetAutoMerge(false);
  // Two pairs are now possible, level 4 in cells 0 and 5 and level 3 in cells 3 and 6. Only the
  // first one merges although 6 s would be enough for both.
  s.Put(4, s.Merge(5));
  s.Put(3, s.Merge(6));
  s.h().Wait(6);
  EXPECT_EQ(MergeLevels(s), (std::vector<int>{5, 0, 0, 3, 0, 0, 3, 0, 0, 0, 0, 0}));
}

TEST(AutoMerge, ThePairSearchSkipsBoxesLockedCellsAndTheHighestLevel) {
  struct Case {
    const char* name;
    std::vector<int> levels;  // per merge cell, 0 for empty; negative for a box of that level
    std::optional<std::pair<int, int>> pair;
  };
  const int top = FixtureTable("MergeItem_Item").rows();
  const std::vector<Case> cases = {
      {"first pair in list order", {2, 3, 2, 3}, std::pair{0, 2}},
      {"a box is not paired", {-2, 2, 5}, std::nullopt},
      {"the highest level stalls nothing", {top, top, 7, 7}, std::pair{2, 3}},
      {"no pair", {1, 2, 3}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardSession s;
    std::vector<MergeItem*> pieces;
    for (size_t n = 0; n < c.levels.size(); ++n) {
      const int level = c.levels[n];
      const int position = s.Merge(static_cast<int>(n));
      pieces.push_back(level > 0 ? s.Put(level, position) : s.PutBox(-level, position));
    }
    std::optional<std::pair<int, int>> found;
    // The search reports its pair through the callback. If it finds none, found stays empty, which
    // is what the cases without a pair expect.
    s.board().IsCanMerge([&](MergeItem* a, MergeItem* b) {
      // The pointers are turned back into merge cell numbers. A piece that is not in the list
      // would give the list's size and so fail the comparison.
      found =
          std::pair{static_cast<int>(std::find(pieces.begin(), pieces.end(), a) - pieces.begin()),
                    static_cast<int>(std::find(pieces.begin(), pieces.end(), b) - pieces.begin())};
    });
    EXPECT_EQ(found, c.pair);
  }
}

TEST(AutoMerge, PiecesHiddenInLockedCellsAreNotPaired) {
  BoardSession s;
  s.Put(6, s.Merge(0));
  s.Put(6, s.Merge(9));
  // Two level 6 pieces in open cells would pair. This refresh locks merge cell 9 and hides its
  // piece, which leaves the other one without a partner.
  s.board().OnRefreshCellInfo(false, 7);
  // Only the answer matters here, so no callback is passed.
  EXPECT_FALSE(s.board().IsCanMerge(nullptr));
}

}  // namespace
}  // namespace mergefort
