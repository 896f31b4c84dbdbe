// The drop rules, through the real pointer pipeline: press, moves and release on the screen points
// of cells, the main camera's ray into the board and the engine's drag component.
#include <gtest/gtest.h>

#include "BoardSession.h"
#include "board/ItemDragDrop3D.h"
#include "engine/Drag.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "services/guide/NewUserGuideView.h"
#include "support/FixtureTables.h"

namespace mergefort {
namespace {

using testing::BoardSession;
using testing::EventRecorder;
using testing::FixtureTable;

TEST(DragDrop, APieceDroppedOnAnEmptyCellMovesThereAndTakesItsIndex) {
  BoardSession s;
  // The recorder is set up before the drag, since it can only hold posts made after it exists.
  EventRecorder moved(EventNameList::OnDragMoveCell);
  MergeItem* piece = s.Put(3, s.Merge(0));
  s.h().Drag("cell:" + std::to_string(s.Merge(0)), "cell:" + std::to_string(s.Merge(5)));
  EXPECT_EQ(s.PieceAt(s.Merge(0)), nullptr);
  ASSERT_EQ(s.PieceAt(s.Merge(5)), piece);
  // A move to an empty cell rewrites the index to the number of the new merge cell, here 5. The
  // swap test below shows the case where the index stays.
  EXPECT_EQ(piece->dragIndex, 5);
  EXPECT_FALSE(piece->IsFight());
  EXPECT_EQ(piece->transform().localPosition(), (engine::Vec3{0, 0, 0}));
  ASSERT_EQ(moved.posts.size(), 1u);
  EXPECT_EQ(moved.posts[0][0].As<MergeItem*>(), piece);
}

TEST(DragDrop, APieceDroppedOnAnOpenRunwayCellFightsThere) {
  BoardSession s;
  MergeItem* piece = s.Put(2, s.Merge(0));
  s.h().Drag("cell:" + std::to_string(s.Merge(0)), "cell:1");
  ASSERT_EQ(s.PieceAt(1), piece);
  // Runway position 1 gives index 101, well apart from merge cell indexes such as 5, and the same
  // drop turns the fight state on.
  EXPECT_EQ(piece->dragIndex, 101);
  EXPECT_TRUE(piece->IsFight());
}

// Drops that change nothing: the piece flies back to its own cell.
TEST(DragDrop, DropsOnNothingUsefulSendThePieceBack) {
  struct Case {
    const char* name;
    // A target is either a cell name with its board position or a bare screen point written as
    // x,y.
    std::string to;
  };
  // Merge turns a merge cell number into a board position and needs a session, so one is opened
  // just to build the table. The drags themselves run on a new session per case.
  BoardSession probe;
  const std::vector<Case> cases = {
      {"its own cell", "cell:" + std::to_string(probe.Merge(2))},
      {"empty space beside the board", "20,300"},
      {"a locked runway cell", "cell:4"},  // opens at player level 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardSession s;
    MergeItem* piece = s.Put(3, s.Merge(2));
    s.h().Drag("cell:" + std::to_string(s.Merge(2)), c.to);
    // The flight back takes time, so the piece is looked at after a second, and its distance from
    // the cell's origin is compared with a small tolerance instead of exact zero.
    s.h().Wait(1);
    EXPECT_EQ(s.PieceAt(s.Merge(2)), piece);
    EXPECT_EQ(piece->dragIndex, 2);
    EXPECT_LT(piece->transform().localPosition().Length(), 0.001f);
  }
}

TEST(DragDrop, TwoPiecesOfOneLevelMergeIntoTheNextLevel) {
  BoardSession s;
  EventRecorder consumed(EventNameList::OnItemMergeTwoDelete);
  EventRecorder merged(EventNameList::OnItemMerge);
  MergeItem* dragged = s.Put(3, s.Merge(0));
  MergeItem* target = s.Put(3, s.Merge(1));
  // The raw pointer cannot tell whether its object still exists. The Ref turns false once the
  // piece is gone, which is what the check after the drop relies on.
  const engine::Ref<MergeItem> draggedRef(dragged);
  s.h().Drag("cell:" + std::to_string(s.Merge(0)), "cell:" + std::to_string(s.Merge(1)));
  EXPECT_FALSE(draggedRef) << "the dragged piece goes at the drop";
  EXPECT_EQ(target->Level(), 3);
  // The merge runs in stages: at the drop the target still has level 3, by 0.3 s it has level 4,
  // and the merge event follows between 0.3 s and 0.5 s. Code that listens for the event therefore
  // finds the new level already set.
  s.h().Wait(0.3);
  EXPECT_EQ(target->Level(), 4);
  EXPECT_TRUE(merged.posts.empty());
  s.h().Wait(0.2);
  ASSERT_EQ(merged.posts.size(), 1u);
  EXPECT_EQ(merged.posts[0].As<MergeItem*>(), target);
  // Two events describe one merge: this one carries the piece that was used up, the other the
  // piece that remains.
  ASSERT_EQ(consumed.posts.size(), 1u);
  EXPECT_EQ(consumed.posts[0].As<MergeItem*>()->dragIndex, 0) << "its fields stay readable";
  // Reaching level 4 through a merge also raises the player's highest unlocked level.
  EXPECT_EQ(s.player().UnLockMaxItemLevel(), 4);
  EXPECT_EQ(s.PieceAt(s.Merge(0)), nullptr);
}

TEST(DragDrop, PiecesOfDifferentLevelsSwapCellsAndKeepTheirIndex) {
  BoardSession s;
  EventRecorder moved(EventNameList::OnDragMoveCell);
  MergeItem* three = s.Put(3, s.Merge(0));
  MergeItem* five = s.Put(5, s.Merge(3));
  s.h().Drag("cell:" + std::to_string(s.Merge(0)), "cell:" + std::to_string(s.Merge(3)));
  s.h().Wait(1);
  EXPECT_EQ(s.PieceAt(s.Merge(0)), five);
  EXPECT_EQ(s.PieceAt(s.Merge(3)), three);
  // Only the cells are exchanged. The level 3 piece now stands in merge cell 3 but still has index
  // 0, so after a swap the index does not tell where a piece stands.
  EXPECT_EQ(three->dragIndex, 0);
  EXPECT_EQ(five->dragIndex, 3);
  EXPECT_LT(five->transform().localPosition().Length(), 0.001f);
  ASSERT_EQ(moved.posts.size(), 1u);
  // A swap posts one event with two entries, not two events.
  EXPECT_EQ(moved.posts[0].Count(), 2u);
}

TEST(DragDrop, TheHighestLevelDoesNotMerge) {
  BoardSession s;
  EventRecorder merged(EventNameList::OnItemMerge);
  // The number of rows in the item table serves as the highest level, so the test follows the
  // table if levels are added.
  const int top = FixtureTable("MergeItem_Item").rows();
  MergeItem* a = s.Put(top, s.Merge(0));
  MergeItem* b = s.Put(top, s.Merge(1));
  s.h().Drag("cell:" + std::to_string(s.Merge(0)), "cell:" + std::to_string(s.Merge(1)));
  s.h().Wait(1);
  EXPECT_EQ(s.PieceAt(s.Merge(0)), a);
  EXPECT_EQ(s.PieceAt(s.Merge(1)), b);
  EXPECT_EQ(b->Level(), top);
  EXPECT_TRUE(merged.posts.empty());
}

TEST(DragDrop, ADropOnTheDeleteAreaSellsThePiece) {
  BoardSession s;
  EventRecorder sold(EventNameList::DeleteMergeItem);
  int soldLevel = 0;  // read during the post: the sold piece is freed after its frame
  sold.onPost = [&soldLevel](const EventData& data) { soldLevel = data.As<MergeItem*>()->Level(); };
  // Selling destroys the piece, so it is held through a Ref that can be asked afterwards whether
  // the object is gone.
  const engine::Ref<MergeItem> piece(s.Put(6, s.Merge(4)));
  s.h().Drag("cell:" + std::to_string(s.Merge(4)), "470,900");
  EXPECT_FALSE(piece);
  EXPECT_EQ(s.PieceAt(s.Merge(4)), nullptr);
  EXPECT_EQ(sold.posts.size(), 1u);
  EXPECT_EQ(soldLevel, 6);
}

TEST(DragDrop, ADropOnTheRunwayEntranceOffersThePieceAndLeavesItInItsCell) {
  BoardSession s;
  EventRecorder offered(EventNameList::OnRunwayAddItem);
  MergeItem* piece = s.Put(2, s.Merge(0));
  engine::GameObject* entrance = s.board().cellParent->Find("Cell/RunwayEnter");
  ASSERT_NE(entrance, nullptr);
  // The entrance is not a cell with a position of its own, so its world position is projected to
  // the screen and passed to Drag as a bare point.
  const engine::Vec2 at =
      engine::Camera::main()->WorldToScreenPoint(entrance->transform().position());
  s.h().Drag("cell:" + std::to_string(s.Merge(0)),
             std::to_string(at.x) + "," + std::to_string(at.y));
  EXPECT_EQ(s.PieceAt(s.Merge(0)), piece);
  // There is no Wait before this check and the comparison is exact: the piece must already be back
  // at its cell's origin when the drag returns.
  EXPECT_EQ(piece->transform().localPosition(), (engine::Vec3{0, 0, 0}));
  ASSERT_EQ(offered.posts.size(), 1u);
  EXPECT_EQ(offered.posts[0].As<MergeItem*>(), piece);
}

TEST(DragDrop, WhileAGuideStepOtherThanThreeIsOnScreenCellDropsAreRefused) {
  for (const int step : {1, 2, 3}) {
    SCOPED_TRACE(step);
    BoardSession s;
    EventRecorder closedSteps(EventNameList::OnGuideData);
    engine::Engine::Get().resources().Instantiate("Prefab/UI/Guide/NewUserGuideView");
    ASSERT_NE(NewUserGuideView::Instance, nullptr);
    // The step is set directly instead of being played. Steps 1 and 2 must refuse the drop; step 3
    // must let it through.
    NewUserGuideView::Instance->NowGuideID = step;
    MergeItem* piece = s.Put(3, s.Merge(0));
    s.h().Drag("cell:" + std::to_string(s.Merge(0)), "cell:" + std::to_string(s.Merge(5)));
    s.h().Wait(1);
    const int expected = step == 3 ? s.Merge(5) : s.Merge(0);
    EXPECT_EQ(s.PieceAt(expected), piece);
    // The last guide event carries the step that was closed, and 0 stands for no event. An
    // accepted drop during step 3 closes that step, while a refused drop closes nothing.
    const int closed = closedSteps.posts.empty() ? 0 : closedSteps.posts.back().As<int>();
    EXPECT_EQ(closed, step == 3 ? 3 : 0);
  }
}

TEST(DragDrop, ABoxCannotBeDraggedNorMergedOnto) {
  BoardSession s;
  // Box and piece share level 2, so the box state is the only thing here that can stop them from
  // merging.
  MergeItem* box = s.PutBox(2, s.Merge(0));
  MergeItem* piece = s.Put(2, s.Merge(1));
  s.h().Wait(0.2);  // still falling onto its cell: the box stays closed for 4 s
  ASSERT_TRUE(box->IsBox());
  s.h().Drag("cell:" + std::to_string(s.Merge(1)), "cell:" + std::to_string(s.Merge(0)));
  s.h().Wait(0.6);
  EXPECT_EQ(s.PieceAt(s.Merge(1)), piece);
  EXPECT_EQ(s.PieceAt(s.Merge(0)), box);
  EXPECT_EQ(piece->Level(), 2);
}

// A closed box is pressed and dragged: the drag is refused. The box opens under the finger (after
// its 4 s) and the finger goes on to the delete area or to a piece of its level: the release of
// the refused drag neither sells nor merges it.
TEST(DragDrop, ABoxThatOpensWhileHeldIgnoresTheReleaseOfItsRefusedDrag) {
  for (const bool toDeleteArea : {false, true}) {
    SCOPED_TRACE(toDeleteArea ? "to the delete area" : "onto a piece of its level");
    BoardSession s;
    EventRecorder merged(EventNameList::OnItemMerge);
    EventRecorder sold(EventNameList::DeleteMergeItem);
    MergeItem* box = s.PutBox(2, s.Merge(0));
    MergeItem* piece = s.Put(2, s.Merge(1));
    s.h().Wait(1.1);  // landed
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec2 from = camera->WorldToScreenPoint(box->transform().position());
    const engine::Vec2 to = toDeleteArea
                                ? testing::kDeleteArea
                                : camera->WorldToScreenPoint(piece->transform().position());
    s.h().Press(from.x, from.y);
    // These moves begin the drag while the box is still closed, so it is refused before the box
    // opens.
    s.h().Move(from.x + 20, from.y);
    s.h().Move(from.x + 40, from.y);
    ASSERT_TRUE(box->IsBox());
    // The box has now existed for 1.1 + 3.5 = 4.6 s, past its 4 s, while the finger has stayed
    // down.
    s.h().Wait(3.5);
    ASSERT_FALSE(box->IsBox()) << "opened while held";
    // The finger passes through a midpoint first, so the opened piece sees further moves before
    // the release and gets every chance to take up the old drag by mistake.
    s.h().Move((from.x + to.x) / 2, (from.y + to.y) / 2);
    s.h().Move(to.x, to.y);
    s.h().Release(to.x, to.y);
    s.h().Wait(1);
    EXPECT_EQ(s.PieceAt(s.Merge(0)), box);
    EXPECT_EQ(s.PieceAt(s.Merge(1)), piece);
    EXPECT_EQ(box->Level(), 2);
    EXPECT_EQ(piece->Level(), 2);
    EXPECT_TRUE(merged.posts.empty());
    EXPECT_TRUE(sold.posts.empty());
    // The piece must also not have been left behind along the path of the finger.
    EXPECT_LT(box->transform().localPosition().Length(), 0.001f);
  }
}

TEST(DragDrop, ABoxOpensWhenTappedAndOtherwiseAfterFourSeconds) {
  BoardSession s;
  EventRecorder offered(EventNameList::OnRunwayAddItem);
  MergeItem* tapped = s.PutBox(2, s.Merge(0));
  MergeItem* waiting = s.PutBox(2, s.Merge(1));
  s.h().Wait(1.1);  // both have landed
  const engine::Vec2 at =
      engine::Camera::main()->WorldToScreenPoint(tapped->transform().position());
  s.h().Click(at.x, at.y);
  // At 1.6 s the tap has opened one box, while the untouched one is still short of its 4 s. The
  // later wait of 3 s brings it to 4.6 s.
  s.h().Wait(0.5);
  EXPECT_FALSE(tapped->IsBox());
  EXPECT_TRUE(waiting->IsBox());
  ASSERT_EQ(offered.posts.size(), 1u);
  EXPECT_EQ(offered.posts[0].As<MergeItem*>(), tapped);
  s.h().Wait(3);
  EXPECT_FALSE(waiting->IsBox());
  EXPECT_EQ(offered.posts.size(), 2u) << "each box joins the runway list once, when it opens";
}

TEST(DragDrop, TappingAnOpenedPiecePaysGoldAtMostTwiceASecond) {
  BoardSession s;
  MergeItem* piece = s.Put(4, s.Merge(0));
  const double before = s.player().Gold();
  const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(piece->transform().position());
  s.h().Click(at.x, at.y);
  // The amount for one tap is measured rather than written down, so the test holds whatever a
  // level 4 piece pays.
  const double once = s.player().Gold() - before;
  EXPECT_GT(once, 0);
  s.h().Click(at.x, at.y);
  EXPECT_EQ(s.player().Gold() - before, once) << "inside the cool-down";
  // Half a second is enough for the cool-down to end, so the third tap pays and the total is twice
  // the first amount.
  s.h().Wait(0.5);
  s.h().Click(at.x, at.y);
  EXPECT_EQ(s.player().Gold() - before, 2 * once);
}

// What lay under the finger belongs to one drag: a drop before the new drag has moved sends the
// piece back instead of onto the cell the previous drag ended over.
TEST(DragDrop, ADropBeforeTheFirstMoveOfADragSendsThePieceBack) {
  BoardSession s;
  MergeItem* three = s.Put(3, s.Merge(0));
  MergeItem* five = s.Put(5, s.Merge(3));
  // The first drag ends over the level-5 piece: the two swap.
  s.h().Drag("cell:" + std::to_string(s.Merge(0)), "cell:" + std::to_string(s.Merge(3)));
  s.h().Wait(1);
  ASSERT_EQ(s.PieceAt(s.Merge(3)), three);
  // The handler is called directly because a pointer drag would bring moves with it. Here the
  // release follows the start with none in between, which leaves only remembered state to go
  // wrong.
  auto* handler = three->gameObject()->GetComponent<ItemDragDrop3D>();
  handler->OnDragDropStart();
  handler->OnDragDropRelease();
  s.h().Wait(1);
  EXPECT_EQ(s.PieceAt(s.Merge(3)), three) << "not swapped again with the last drag's piece";
  EXPECT_EQ(s.PieceAt(s.Merge(0)), five);
}

TEST(DragDrop, DuringTheFirstGuidesThePieceInMergeCellOneCannotBeDragged) {
  BoardSession s(PrefEntries{});  // no guide step played
  MergeItem* first = s.Put(1, s.Merge(1));
  MergeItem* other = s.Put(1, s.Merge(2));
  // The guide blocks the piece by disabling its drag component, and only in merge cell 1; the
  // equal piece in cell 2 stays draggable.
  EXPECT_FALSE(first->gameObject()->GetComponent<engine::Drag>()->enabled());
  EXPECT_TRUE(other->gameObject()->GetComponent<engine::Drag>()->enabled());
  // Both pieces have level 1, so this drag would merge them into a level 2 piece if the block
  // failed.
  s.h().Drag("cell:" + std::to_string(s.Merge(1)), "cell:" + std::to_string(s.Merge(2)));
  s.h().Wait(1);
  EXPECT_EQ(s.PieceAt(s.Merge(1)), first);
  EXPECT_EQ(s.PieceAt(s.Merge(2)), other);
  EXPECT_EQ(other->Level(), 1);
}

}  // namespace
}  // namespace mergefort
