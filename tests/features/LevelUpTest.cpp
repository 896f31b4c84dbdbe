// The level-up dialog and the two upgrade offers on the real game.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/CellItem.h"
#include "board/MainView.h"
#include "board/MergeItem.h"
#include "config/GameConfig.h"
#include "config/GameEnums.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "features/DailyFixture.h"
#include "features/levelup/BuyLevelUpView.h"
#include "features/levelup/LevelUpView.h"
#include "features/levelup/MergeLevelUpView.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "platform/SimulatedAdNetwork.h"
#include "player/PendingRewards.h"
#include "player/PlayerInfo.h"
#include "services/guide/NewUserGuideView.h"
#include "support/EventRecorder.h"
#include "support/FixtureTables.h"
#include "support/Harness.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {
namespace {

using testing::DailyPlayer;
using testing::EventRecorder;
using testing::FixtureTable;
using testing::GuidePlayed;
using testing::Harness;
using testing::kVideo;

ViewManager& Views() {
  return Singleton<ViewManager>::GetSingleton();
}

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

const MergeItemData* Cannon(int level) {
  return ModuleManager::GetMergeItemModule()->GetDataByLevel(level);
}

// A view that does not exist and one that is inactive both count as not showing.
bool Showing(std::string_view view) {
  const ViewBase* shown = Views().GetView(view);
  return shown != nullptr && shown->IsActive();
}

std::string LabelText(Harness& h, const std::string& path) {
  const engine::GameObject* object = h.engine().root().Find("Game/UI Root/" + path);
  return object != nullptr ? object->GetComponent<engine::Label>()->text : "<none>";
}

// ---- the level-up dialog ----

constexpr const char* kClaim = "LevelUpView/Content/GroupButton/btnClaim";
// Serves as a tap path as it stands; a search from the engine's root needs "Game/UI Root/" put
// before it.
constexpr const char* kDouble = "LevelUpView/Content/GroupButton/btnVideo";

// Level 3 pays gold and diamonds and opens a cell: the three slots in their order.
TEST(LevelUpView, ListsTheNewCellsTheDiamondsAndTheGoldOfTheLevel) {
  // The expected rewards are read from the same table the game uses, so a change of its numbers
  // does not break the test.
  const FixtureTable levels("Player_Item");
  Harness h({.prefs = GuidePlayed({{"PlayerInfo_Level_", engine::PrefValue{2}}})});
  h.Wait(1);
  Player().Level(3);
  h.Wait(1);
  auto* view = Views().GetView<LevelUpView>(ViewName::LevelUpView);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsActive());
  EXPECT_EQ(LabelText(h, "LevelUpView/Content/lblLevel"), "3");
  using T = LevelUpRewardType;
  EXPECT_EQ(view->type, (std::array<T, 3>{T::CellUnLock, T::Diamond, T::Gold}));
  // The table holds the total of open cells for each level, so the new ones are the difference
  // between two neighbouring rows.
  EXPECT_EQ(view->values[0], levels.Int(3, "cellCount") - levels.Int(2, "cellCount"));
  EXPECT_EQ(view->values[1], levels.Int(3, "rewardDiamond"));
  EXPECT_EQ(view->values[2], levels.Number(3, "rewardGold"));
  // The slots are named from 1 and the values indexed from 0: RewardItem2 shows values[1].
  EXPECT_EQ(LabelText(h, "LevelUpView/Content/GroupReward/RewardItem2/lblValue"),
            "+" + std::to_string(levels.Int(3, "rewardDiamond")));
  EXPECT_TRUE(h.engine().root().Find("Game/UI Root/" + std::string(kDouble))->activeSelf());
}

TEST(LevelUpView, ALevelWithDiamondsOnlyFillsTheFirstSlotAndHandsNothingElse) {
  // Row 2 repeats the 6,6 of row 1, so no cell opens, and ends in 0,7: of the three rewards only 7
  // diamonds are left, and they move up into the first slot.
  std::string csv = testing::CsvHeader("Player_Item");
  csv += "1,15,6,6,0,0\n2,35,6,6,0,7\n3,62,7,7,0,0\n";
  // Declared before the harness and therefore destroyed after it, so the table stays in place as
  // long as the game runs.
  const testing::FixtureData data({{"Player_Item", csv}});
  Harness h({.dataDir = data.dataDir(), .prefs = GuidePlayed()});
  h.Wait(1);
  // Read before the level changes, because the level pays at the moment it is reached and not at
  // the claim.
  const int diamonds = Player().Diamonds();
  Player().Level(2);
  h.Wait(1);
  auto* view = Views().GetView<LevelUpView>(ViewName::LevelUpView);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->type[0], LevelUpRewardType::Diamond);
  EXPECT_EQ(view->values, (std::array<double, 3>{7, 0, 0}));
  const engine::GameObject& root = *view->gameObject();
  EXPECT_TRUE(root.Find("Content/GroupReward/RewardItem1")->activeSelf());
  EXPECT_FALSE(root.Find("Content/GroupReward/RewardItem2")->activeSelf());
  EXPECT_FALSE(root.Find("Content/GroupReward/RewardItem3")->activeSelf());
  h.Tap(kClaim);
  h.Wait(1);
  EXPECT_EQ(Player().Diamonds(), diamonds + 7);
}

// The level pays when it is reached, so that a quit before the claim loses nothing; the claim
// pays nothing more, a watched video pays the level once more, and a video closed early nothing.
TEST(LevelUpView, ALevelPaysOnceAndTwiceWithAVideoWhateverQuitsInTheMiddle) {
  const FixtureTable levels("Player_Item");
  const double gold3 = levels.Number(3, "rewardGold");
  const int diamonds3 = levels.Int(3, "rewardDiamond");
  enum class End { Claim, Video, ClosedVideo, Quit, QuitDuringVideo };
  struct Case {
    End end;
    int times;  // the level's reward paid
  } cases[] = {{End::Claim, 1},
               {End::Video, 2},
               {End::ClosedVideo, 1},
               {End::Quit, 1},
               {End::QuitDuringVideo, 1}};
  for (const Case& c : cases) {
    // An empty runway, so that no kill pays gold beside the level.
    Harness h({.prefs = GuidePlayed({{"PlayerInfo_Level_", engine::PrefValue{2}},
                                     {"Player_Cell_Info_",
                                      std::string("0;0;0;0;0;1,1,1;0;0;0;0;0;0;0;0;0;0;0;")}})});
    // Gives the ad network time to load a video; without it the video cases would have nothing to
    // play.
    h.Wait(SimulatedAdNetwork::kLoadSeconds);
    const double gold = Player().Gold();
    const int diamonds = Player().Diamonds();
    Player().Level(3);
    h.Wait(1);
    switch (c.end) {
      case End::Claim:
        h.Tap(kClaim);
        // The second tap falls into the closing of the dialog and must not pay again.
        h.Tap(kClaim);
        break;
      case End::Video:
      case End::ClosedVideo:
        h.session().platform().videoOutcome =
            c.end == End::Video ? VideoOutcome::Reward : VideoOutcome::Fail;
        h.Tap(kDouble);
        h.Wait(kVideo);
        // A video closed early leaves the dialog open, so it still has to be claimed before the
        // check that it is gone.
        if (c.end == End::ClosedVideo)
          h.Tap(kClaim);
        break;
      case End::Quit:
        h.Restart();
        break;
      case End::QuitDuringVideo:
        h.Tap(kDouble);
        // Half of the video's time has passed here, so the game quits after the press but before
        // any outcome.
        h.Wait(kVideo / 2);
        h.Restart();
        break;
    }
    // As long as a whole video, so that a reward arriving late, even after the restart, would
    // still show up in the sums below.
    h.Wait(kVideo);
    EXPECT_EQ(Player().Gold(), gold + c.times * gold3) << static_cast<int>(c.end);
    EXPECT_EQ(Player().Diamonds(), diamonds + c.times * diamonds3) << static_cast<int>(c.end);
    EXPECT_FALSE(Showing(ViewName::LevelUpView)) << static_cast<int>(c.end);
    // A further start checks the save itself: what has been paid must neither be lost nor owed
    // again.
    h.Restart();
    h.Wait(1);
    EXPECT_EQ(Player().Gold(), gold + c.times * gold3) << "nothing paid again";
  }
}

// The new cells are shown as many as open, a video or not.
TEST(LevelUpView, AVideoDoublesTheGoldAndDiamondsButNotTheCellsShown) {
  Harness h({.prefs = GuidePlayed({{"PlayerInfo_Level_", engine::PrefValue{2}}})});
  h.Wait(SimulatedAdNetwork::kLoadSeconds);
  Player().Level(3);
  h.Wait(1);
  auto* view = Views().GetView<LevelUpView>(ViewName::LevelUpView);
  ASSERT_NE(view, nullptr);
  // Read while the dialog is still open, since its reward values are emptied at the close.
  const double cells = view->values[0];
  ASSERT_GT(cells, 0);
  h.Tap(kDouble);
  h.Wait(kVideo);
  EXPECT_EQ(view->rewardValues.size(), 0u) << "handed over at the close";
  // The cast matters: to_string on a double would write six decimals, "+1.000000" instead of "+1".
  EXPECT_EQ(LabelText(h, "MainView/GroupLevelUpReward/RewardItem1/lblValue"),
            "+" + std::to_string(static_cast<int>(cells)));
}

// Two levels reached while the new-cannon dialog shows: each gets its dialog, in order, and
// each pays.
TEST(LevelUpView, LevelUpsQueueBehindTheNewCannonDialogAndBehindEachOther) {
  const FixtureTable levels("Player_Item");
  Harness h({.prefs = GuidePlayed({{"PlayerInfo_Level_", engine::PrefValue{2}}})});
  h.Wait(1);
  const double gold = Player().Gold();
  // Opened by hand, to give the two level-ups below something to wait behind.
  Views().OpenView(ViewName::UnLockNewMergeView, Cannon(2));
  h.Wait(1);
  Player().Level(3);
  Player().Level(4);
  // Both rewards are in the player's gold before either dialog has shown: the queue delays only
  // the dialogs, not the payment.
  EXPECT_EQ(Player().Gold(),
            gold + levels.Number(3, "rewardGold") + levels.Number(4, "rewardGold"));
  EXPECT_FALSE(Showing(ViewName::LevelUpView));
  h.Tap("UnLockNewMergeView/Content/btnClaim");
  h.Wait(1);
  EXPECT_TRUE(Showing(ViewName::LevelUpView));
  EXPECT_EQ(LabelText(h, "LevelUpView/Content/lblLevel"), "3");
  h.Tap(kClaim);
  h.Wait(1);
  EXPECT_TRUE(Showing(ViewName::LevelUpView));
  EXPECT_EQ(LabelText(h, "LevelUpView/Content/lblLevel"), "4");
  // Level 5 reached while the level-4 dialog shows waits for it too.
  Player().Level(5);
  EXPECT_EQ(LabelText(h, "LevelUpView/Content/lblLevel"), "4");
  h.Tap(kClaim);
  h.Wait(1);
  EXPECT_EQ(LabelText(h, "LevelUpView/Content/lblLevel"), "5");
  // Level 6 reached while the level-5 dialog plays its closing: it gets its own dialog.
  h.Tap(kClaim);
  // No wait after the tap, so the level is reached while the old dialog is still closing. That
  // dialog must not swallow the new level.
  Player().Level(6);
  h.Wait(1);
  EXPECT_TRUE(Showing(ViewName::LevelUpView));
  EXPECT_EQ(LabelText(h, "LevelUpView/Content/lblLevel"), "6");
  h.Tap(kClaim);
  h.Wait(1);
  EXPECT_FALSE(Showing(ViewName::LevelUpView));
  EXPECT_TRUE(MainView::Instance->levelUpQueue.empty());
  // Four levels, each paid once. The claims in between added nothing, or the sum would be higher.
  EXPECT_EQ(Player().Gold(), gold + levels.Number(3, "rewardGold") +
                                 levels.Number(4, "rewardGold") + levels.Number(5, "rewardGold") +
                                 levels.Number(6, "rewardGold"));
}

// The first cannon above level 6 starts the guide's tech-shop step when its dialog closes; a
// level-up waiting behind that dialog opens in the same close. The step waits for the level-up
// dialog, whose buttons its blocker would cover, and the player gets through both.
TEST(LevelUpView, TheTechShopGuideWaitsForALevelUpOpenedBehindTheNewCannon) {
  // The best cannon ever unlocked starts at 6, so that the 7 set below is the first one above
  // level 6.
  Harness h({.prefs = GuidePlayed({{"PlayerInfo_Level_", engine::PrefValue{2}},
                                   {"TotalUnLockItemMaxLevel_", engine::PrefValue{6}}})});
  h.Wait(1);
  Player().TotalUnLockMaxItemLevel(7);
  Views().OpenView(ViewName::UnLockNewMergeView, Cannon(7));
  h.Wait(1);
  Player().Level(3);
  h.Tap("UnLockNewMergeView/Content/btnClaim");
  h.Wait(1);
  ASSERT_TRUE(Showing(ViewName::LevelUpView));
  // 0 means that no guide step is running; the tech-shop step has the id 4.
  EXPECT_EQ(NewUserGuideView::Instance->NowGuideID, 0);
  h.Tap(kClaim);
  h.Wait(1);
  EXPECT_FALSE(Showing(ViewName::LevelUpView));
  EXPECT_EQ(NewUserGuideView::Instance->NowGuideID, 4);
  h.Tap("MainView/GroupBottom/BtnTechShop");
  h.Wait(1);
  // Tapping the button the step points to is what marks it as played, which shows that the guide
  // is not stuck.
  EXPECT_TRUE(NewUserGuideView::Instance->IsPlayed(4));
}

// A function unlocked with no dialog up is announced at once, and only then: the next level-up
// dialog does not announce it again when it closes.
TEST(LevelUpView, AFunctionAnnouncedAtOnceIsNotAnnouncedAgainByTheNextLevel) {
  Harness h({.prefs = GuidePlayed({{"PlayerInfo_Level_", engine::PrefValue{2}}})});
  h.Wait(1);
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnFunctionUnLock, Function::Spin);
  h.Wait(1);
  EXPECT_TRUE(Showing(ViewName::FunctionUnLockView));
  h.Tap("FunctionUnLockView/GroupBackGround/picMask");
  h.Wait(1);
  // Must hold before the level-up, or the last check could not tell an old announcement from a
  // repeated one.
  ASSERT_FALSE(Showing(ViewName::FunctionUnLockView));
  Player().Level(3);
  h.Wait(1);
  h.Tap(kClaim);
  h.Wait(1);
  EXPECT_FALSE(Showing(ViewName::LevelUpView));
  EXPECT_FALSE(Showing(ViewName::FunctionUnLockView));
}

// ---- the buy offer ----

TEST(BuyLevelUpView, TheBoundsFollowTheCannonsOfTheTopFourLevels) {
  using Bounds = BuyLevelUpView::Bounds;
  // Bounds are distances below the top level: with a top of 10, {4, 2} stands for levels 6 to 8
  // and {6, 3} for 4 to 7. The number of cannons counts as well as their presence: one each of 10
  // and 9 gives {5, 2}, but a second 10 brings back {4, 2}.
  struct Case {
    std::map<int, int> counts;
    Bounds bounds;
  } cases[] = {
      {{}, {4, 2}},
      {{{10, 1}}, {4, 2}},
      {{{10, 2}, {9, 1}}, {4, 2}},
      {{{10, 1}, {9, 1}}, {5, 2}},
      {{{10, 1}, {9, 3}, {8, 1}}, {5, 3}},
      {{{10, 1}, {9, 1}, {8, 1}, {7, 1}}, {6, 3}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuyLevelUpView::ChooseBounds(10, c.counts), c.bounds) << c.counts.size();
}

// Writes the saved form of a 17-cell board: "0" for an empty cell, "1,level,1" for a piece.
// Board({{6, 5}}) gives six empty cells, "1,5,1;" and ten more empty ones. Cell numbers must lie
// between 0 and 16, as they are not checked.
std::string Board(const std::vector<std::pair<int, int>>& cellLevels) {
  std::vector<std::string> cells(17, "0");
  for (const auto& [cell, level] : cellLevels)
    cells[static_cast<size_t>(cell)] = "1," + std::to_string(level) + ",1";
  std::string text;
  for (const std::string& cell : cells)
    text += cell + ";";
  return text;
}

TEST(BuyLevelUpView, TheUpgradedLevelIsDrawnInTheBoundsAndAboveTheBoughtOne) {
  // The last two cases share a board whose bounds give levels 4 to 7. A bought level 3 leaves that
  // range whole; a bought level 7 leaves nothing above itself in it, so the draw goes to 8.
  struct Case {
    std::vector<std::pair<int, int>> board;
    int bought, lowest, highest;
  } cases[] = {
      {{{5, 10}}, 3, 6, 8},
      {{{5, 10}, {6, 9}, {7, 8}, {8, 7}}, 3, 4, 7},
      {{{5, 10}, {6, 9}, {7, 8}, {8, 7}}, 7, 8, 8},
  };
  for (const Case& c : cases) {
    // DailyPlayer puts these entries after its own, so the level 10 and the board given here must
    // win over its level 8 and its single cannon.
    Harness h(DailyPlayer({{"UnLockItemMaxLevel_", 10}, {"Player_Cell_Info_", Board(c.board)}}));
    h.Wait(1);
    auto* view = Views().OpenView<BuyLevelUpView>(ViewName::BuyLevelUpView, Cannon(c.bought));
    ASSERT_NE(view, nullptr);
    std::map<int, int> seen;
    // The draw is random: 200 tries for at most four levels make it very unlikely that one is
    // missed.
    for (int i = 0; i < 200; ++i)
      ++seen[view->GetUpLevel(c.bought)];
    EXPECT_EQ(seen.begin()->first, c.lowest) << c.bought;
    EXPECT_EQ(seen.rbegin()->first, c.highest) << c.bought;
    // Together with the two ends this shows there is no gap: 4 to 7 must give four different
    // levels.
    EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1);
  }
}

// The row's own price is not what is charged: the dialog shows and takes 10.
TEST(BuyLevelUpView, ShowsWhatItChargesAndDeliversTheUpgradeEvenAcrossAQuit) {
  // Each distance from 0 to 12 gets a row priced at 25, so a price taken from the table could not
  // be mistaken for the 10 expected below.
  std::string rows = testing::CsvHeader("BuyUpLevelConfig_Item");
  for (int d = 0; d <= 12; ++d)
    rows += std::to_string(d + 1) + "," + std::to_string(d) + ",2,25\n";
  const testing::FixtureData data({{"BuyUpLevelConfig_Item", rows}});
  for (const bool quit : {false, true}) {
    // 15 diamonds pay for one upgrade and leave 5, too few for the second offer at the end.
    Harness h(DailyPlayer({{"PlayerInfo_Diamonds_", 15}}, 8, data.dataDir()));
    h.Wait(1);
    // The view is opened directly, without the roll, so the test itself puts the bought cannon
    // into the save.
    PendingRewards::BoughtCannon(Cannon(3)->Data().id);
    auto* view = Views().OpenView<BuyLevelUpView>(ViewName::BuyLevelUpView, Cannon(3));
    ASSERT_NE(view, nullptr);
    h.Wait(1);
    EXPECT_EQ(LabelText(h, "BuyLevelUpView/Content/GroupButton/btnDiamond/lblDiamond"), "10");
    // The upgrade is drawn at random, so the test has to ask the view which one it got. The id and
    // level are copied now because the restart below ends this session.
    const int upgraded = view->newItemData->Data().id;
    const int upgradedLevel = view->newItemData->Data().level;
    EventRecorder created(EventNameList::CreateMergeItem);
    h.Tap("BuyLevelUpView/Content/GroupButton/btnDiamond");
    // Checked without a wait: the charge and the change in the save happen with the tap, before
    // the close. That is why a quit right after it still brings the upgrade.
    EXPECT_EQ(Player().Diamonds(), 5);
    EXPECT_EQ(PendingRewards::BoughtCannon(), upgraded) << "the save holds the upgrade";
    if (quit) {
      h.Restart();
      h.Wait(1);
      EXPECT_EQ(PendingRewards::BoughtCannon(), 0);
      int found = 0;
      const nlohmann::json dump = h.Dump();
      // The upgrade lies above the bought level 3, so the level 1 cannon already on the board
      // cannot be counted for it.
      for (const auto& cell : dump["board"])
        found += !cell["piece"].is_null() && cell["piece"]["level"] == upgradedLevel;
      EXPECT_EQ(found, 1);
      continue;
    }
    h.Wait(1);
    EXPECT_FALSE(Showing(ViewName::BuyLevelUpView));
    ASSERT_EQ(created.posts.size(), 1u);
    EXPECT_EQ(created.posts[0][1].As<int>(), upgraded);
    EXPECT_EQ(PendingRewards::BoughtCannon(), 0);
    // Too few diamonds left for another: a tip, nothing taken.
    Views().OpenView<BuyLevelUpView>(ViewName::BuyLevelUpView, Cannon(3));
    h.Wait(1);
    h.Tap("BuyLevelUpView/Content/GroupButton/btnDiamond");
    EXPECT_EQ(Player().Diamonds(), 5);
    EXPECT_EQ(h.Dump()["tips"].back()["text"], GameConfig::Tip_NoEnougthDiamonds);
  }
}

// ---- the merge offer ----

MergeItem* PieceAt(int cell) {
  // The cell number indexes the board's list unchecked and must exist there. The result is null
  // when the cell holds no piece.
  CellItem* at = MainView::Instance->board()->listCellItem[static_cast<size_t>(cell)].Get();
  return at != nullptr ? at->GetItem() : nullptr;
}

TEST(MergeLevelUpView, RaisesTheMergedCannonTwoLevelsWhenPaid) {
  Harness h(DailyPlayer({{"UnLockItemMaxLevel_", 12}, {"Player_Cell_Info_", Board({{6, 5}})}}));
  h.Wait(1);
  MergeItem* piece = PieceAt(6);
  ASSERT_NE(piece, nullptr);
  // Opened as the merge handler does, before the piece takes its new level (6).
  piece->RefreshItem(Cannon(5), false, false, false);
  // The offer reckons with the merge still to come: the piece is at 5, will be 6, and is offered 6
  // + 2 = 8.
  auto* view = Views().OpenView<MergeLevelUpView>(ViewName::MergeLevelUpView, piece);
  ASSERT_NE(view, nullptr);
  piece->RefreshItem(Cannon(6), false, false, false);
  h.Wait(1);
  EXPECT_EQ(view->oldItemData, Cannon(6));
  EXPECT_EQ(view->newItemData, Cannon(8));
  EXPECT_EQ(LabelText(h, "MergeLevelUpView/Content/GroupInfo/lblNewName"),
            "Lv.8 " + std::string(Cannon(8)->Data().name));
  EventRecorder created(EventNameList::CreateMergeItem);
  h.Tap("MergeLevelUpView/Content/GroupButton/btnDiamond");
  // Comes before the wait, so the piece has its new level while the view is still open; the 40
  // diamonds of the fixture drop by 10.
  EXPECT_EQ(piece->Level(), 8) << "upgraded the moment it is paid";
  EXPECT_EQ(Player().Diamonds(), 30);
  h.Wait(1);
  EXPECT_FALSE(Showing(ViewName::MergeLevelUpView));
  // The piece on the board is raised in place, so no new cannon may be announced on top of it.
  EXPECT_TRUE(created.posts.empty());
  EXPECT_NE(h.Dump()["prefs"]["Player_Cell_Info_"]["value"].get<std::string>().find("1,8,"),
            std::string::npos)
      << "and stored";
}

// Auto merge took the piece (or raised it) while the offer showed: the offered cannon comes new.
TEST(MergeLevelUpView, APieceThatMovedOnGetsTheOfferedCannonNew) {
  // Two ways for the piece to move on: it is destroyed, or it stands at level 7 where the offer
  // expects 6. In both, the upgrade can no longer go onto the piece.
  for (const bool consumed : {true, false}) {
    Harness h(DailyPlayer({{"UnLockItemMaxLevel_", 12}, {"Player_Cell_Info_", Board({{6, 5}})}}));
    h.Wait(SimulatedAdNetwork::kLoadSeconds);
    MergeItem* piece = PieceAt(6);
    auto* view = Views().OpenView<MergeLevelUpView>(ViewName::MergeLevelUpView, piece);
    ASSERT_NE(view, nullptr);
    h.Wait(1);
    if (consumed)
      piece->gameObject()->Destroy();
    else
      piece->RefreshItem(Cannon(7), false, false, false);
    EventRecorder created(EventNameList::CreateMergeItem);
    h.Tap("MergeLevelUpView/Content/GroupButton/btnVideo");
    h.Wait(kVideo);
    ASSERT_EQ(created.posts.size(), 1u) << consumed;
    // Still the cannon offered at the opening, 5 + 1 + 2 = 8, and not two levels above the 7 the
    // piece has reached since.
    EXPECT_EQ(created.posts[0][1].As<int>(), Cannon(8)->Data().id);
    EXPECT_EQ(Player().Diamonds(), 40) << "a video costs nothing";
  }
}

TEST(MergeLevelUpView, AnOfferAboveTheTopLevelIsClampedAndTooFewDiamondsOpenTheShop) {
  // 9 diamonds are one short of the price of 10.
  Harness h(DailyPlayer({{"PlayerInfo_Diamonds_", 9}, {"Player_Cell_Info_", Board({{6, 1}})}}));
  h.Wait(1);
  const MergeItemModule* cannons = ModuleManager::GetMergeItemModule();
  const MergeItemData* last = cannons->listData.back().get();
  MergeItem* piece = PieceAt(6);
  // Two below the top, the merge leads to one below it, and two more levels would pass the end of
  // the table by one; the offer must stop at the last cannon.
  piece->RefreshItem(cannons->GetDataByLevel(last->Data().level - 2), false, false, false);
  auto* view = Views().OpenView<MergeLevelUpView>(ViewName::MergeLevelUpView, piece);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->newItemData, last);
  h.Wait(1);
  h.Tap("MergeLevelUpView/Content/GroupButton/btnDiamond");
  h.Step(1);
  EXPECT_EQ(Player().Diamonds(), 9);
  EXPECT_TRUE(Showing(ViewName::ShopView));
}

}  // namespace
}  // namespace mergefort
