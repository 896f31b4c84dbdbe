// The main screen on the real game: the runway list and gold per second, level-ups opening cells
// (also when no empty cell is there to reveal), the boost count-down text, the pending spin
// reward, and the guide's hold on the board through the pointer.
#include "board/MainView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/CellTarget.h"
#include "app/script/ScriptFile.h"
#include "app/script/ScriptRunner.h"
#include "board/Board.h"
#include "board/CellItem.h"
#include "board/MergeItem.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "player/PlayerInfo.h"
#include "services/guide/NewUserGuideView.h"
#include "support/FixtureTables.h"
#include "support/Harness.h"
#include "support/TempDir.h"
#include "ui/ViewManager.h"

namespace mergefort {
namespace {

using testing::FixtureTable;
using testing::GuidePlayed;
using testing::Harness;

constexpr int kRunway0 = 0;  // cell list positions: runway cells first,
constexpr int kMerge0 = 5;   // then merge cells

// The gold a second of a level-1 cannon, and the whole number the counter shows for it.
double LevelOneGoldSecond() {
  return FixtureTable("MergeItem_Item").Number(1, "goldSecond");
}
int LevelOneGoldSecondShown() {
  return static_cast<int>(std::lround(LevelOneGoldSecond()));
}

std::string EmptyBoardWith(const std::vector<std::pair<int, std::string>>& entries) {
  std::vector<std::string> cells(17, "0");
  for (const auto& [position, entry] : entries)
    cells[static_cast<size_t>(position)] = entry;
  std::string s;
  for (const std::string& c : cells)
    s += c + ";";
  return s;
}

class MainScreen {
 public:
  explicit MainScreen(PrefEntries prefs = GuidePlayed()) : harness_({.prefs = std::move(prefs)}) {
    harness_.Wait(1);
  }
  Harness& h() { return harness_; }
  MainView& view() { return *MainView::Instance; }
  Board& board() { return *view().board(); }
  PlayerInfo& player() { return Singleton<PlayerInfo>::GetSingleton(); }
  MergeItem* PieceAt(int position) {
    CellItem* cell = board().CellAt(position);
    return cell != nullptr ? cell->GetHeldItem() : nullptr;
  }
  std::string Cell(int position) { return "cell:" + std::to_string(position); }

 private:
  Harness harness_;
};

TEST(MainViewGold, ShownRateAndBestFive) {
  // Runway count 6: the first three stand on runway cells.
  const std::vector<MainView::RunwayGold> list = {{10, true},  {40, true}, {40, true},
                                                  {25, false}, {5, false}, {30, false}};
  EXPECT_EQ(MainView::SumFightGold(list), 90);
  EXPECT_EQ(MainView::SumBestFiveGold(list), 40 + 40 + 30 + 25 + 10);
  struct Case {
    std::vector<MainView::RunwayGold> pieces;
    double shown, bestFive;
  } cases[] = {
      {{}, 0, 0},
      {{{1.2, true}}, 1, 1.2},
      {{{1.5, true}, {1.0, true}}, 3, 2.5},  // 2.5 rounds away from zero
      {{{2.4, false}}, 0, 2.4},              // earns only on a runway cell
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MainView::SumFightGold(c.pieces), c.shown);
    EXPECT_DOUBLE_EQ(MainView::SumBestFiveGold(c.pieces), c.bestFive);
  }
}

TEST(MainViewBoosts, CountDownText) {
  const std::pair<int, const char*> cases[] = {{3599, "59:59"}, {125, "02:05"}, {3600, "60:00"},
                                               {1, "00:01"},    {600, "10:00"}, {59, "00:59"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(MainView::BoostTimeText(seconds), text) << seconds;
}

TEST(MainView, AFreshBoardHoldsTheGuidePieceOnTheRunwayList) {
  MainScreen s(PrefEntries{});
  MergeItem* piece = s.PieceAt(kMerge0);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->Level(), 1);
  ASSERT_EQ(s.view().listMergeRunItem.size(), 1u);
  EXPECT_TRUE(piece->IsRunState());
  EXPECT_EQ(s.player().ScendGold(), 0) << "a merge cell earns nothing";
  EXPECT_EQ(NewUserGuideView::Instance->NowGuideID, 1);
}

TEST(MainView, OnARunwayCellAPieceEarnsAndAFullListTakesNoMore) {
  MainScreen s;
  s.h().Drag(s.Cell(kMerge0), s.Cell(kRunway0));
  s.h().Wait(1);
  ASSERT_NE(s.PieceAt(kRunway0), nullptr);
  EXPECT_TRUE(s.PieceAt(kRunway0)->IsFight());
  EXPECT_EQ(s.player().ScendGold(), LevelOneGoldSecondShown());  // rounded
  EXPECT_DOUBLE_EQ(s.view().GetItemsScendGold(), LevelOneGoldSecond());

  // The list holds RunwayCount pieces; the next one stays on the board without earning.
  const int runway = s.player().RunwayCount();
  for (int i = 0; i < runway; ++i)
    ASSERT_NE(s.board().CreateGuideItem(2, kMerge0 + i, false), nullptr);
  EXPECT_EQ(static_cast<int>(s.view().listMergeRunItem.size()), runway);
  EXPECT_FALSE(s.PieceAt(kMerge0 + runway - 1)->IsRunState());
  const nlohmann::json dump = s.h().Dump();
  EXPECT_EQ(dump["runway"].size(), static_cast<size_t>(runway));
  EXPECT_EQ(dump["goldPerSecond"]["shown"], LevelOneGoldSecondShown());
}

TEST(MainView, APieceAlreadyOnTheListJoinsItOnce) {
  MainScreen s;
  s.h().Drag(s.Cell(kMerge0), s.Cell(kRunway0));
  s.h().Wait(1);
  MergeItem* piece = s.PieceAt(kRunway0);
  ASSERT_NE(piece, nullptr);
  ASSERT_EQ(s.view().listMergeRunItem.size(), 1u);
  // The runway entrance posts the piece again, as a drop there does.
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnRunwayAddItem, piece);
  s.h().Wait(1);
  EXPECT_EQ(s.view().listMergeRunItem.size(), 1u);
  EXPECT_EQ(s.player().ScendGold(), LevelOneGoldSecondShown()) << "counted once";
}

TEST(MainView, SellingTakesThePieceOffTheListAndPaysItsValue) {
  MainScreen s;
  s.h().Drag(s.Cell(kMerge0), s.Cell(kRunway0));
  s.h().Wait(1);
  const double gold = s.player().Gold();
  s.h().Drag(s.Cell(kRunway0), "MainView/GroupBottom/Delete/picDelete");
  s.h().Wait(1);
  EXPECT_EQ(s.PieceAt(kRunway0), nullptr);
  EXPECT_TRUE(s.view().listMergeRunItem.empty());
  EXPECT_EQ(s.player().ScendGold(), 0);
  EXPECT_EQ(s.player().Gold(), gold + FixtureTable("MergeItem_Item").Number(1, "deleteItemValue"));

  // The sale's effect shows under the delete area for 1.7 s, then goes back to its pool.
  engine::GameObject* deleteArea = s.view().gameObject()->Find("GroupBottom/Delete/picDelete");
  ASSERT_NE(deleteArea, nullptr);
  const auto sellEffects = [deleteArea] {
    int shown = 0;
    for (const auto& child : deleteArea->children())
      shown += child->activeSelf() && child->name().starts_with("Effect_Sell") ? 1 : 0;
    return shown;
  };
  EXPECT_EQ(sellEffects(), 1);
  s.h().Wait(1);
  EXPECT_EQ(sellEffects(), 0);
}

// Level 3 is the first to open a merge cell.
int MergeCellsOfLevelThree() {
  const FixtureTable levels("Player_Item");
  EXPECT_GT(levels.Int(3, "cellCount"), levels.Int(2, "cellCount"));
  return levels.Int(3, "cellCount");
}

// The first rise of the cell count in a run applies it: the last empty one of level 3's merge
// cells is held back and revealed a second after the level-up dialog is claimed, and the level's
// gold and diamonds are paid when it is reached.
TEST(MainView, ALevelUpRevealsTheNewCellAndPaysTheLevel) {
  const FixtureTable levels("Player_Item");
  MainScreen s(GuidePlayed({{"PlayerInfo_Level_", engine::PrefValue{2}}}));
  const int newCell = kMerge0 + MergeCellsOfLevelThree() - 1;
  const double gold = s.player().Gold();
  const int diamonds = s.player().Diamonds();
  s.player().Level(3);
  EXPECT_TRUE(s.board().CellAt(newCell)->IsLock()) << "hidden until its reveal";
  EXPECT_EQ(s.player().Gold(), gold + levels.Number(3, "rewardGold"));
  EXPECT_EQ(s.player().Diamonds(), diamonds + levels.Int(3, "rewardDiamond"));
  s.h().Wait(1);
  EXPECT_TRUE(s.board().CellAt(newCell)->IsLock()) << "hidden while the dialog shows";
  s.h().Tap("LevelUpView/Content/GroupButton/btnClaim");
  s.h().Wait(1.2);
  EXPECT_EQ(s.player().Gold(), gold + levels.Number(3, "rewardGold")) << "claimed: paid once";
  EXPECT_FALSE(s.board().CellAt(newCell)->IsLock());
  EXPECT_EQ(s.board().newUnLockCell.Get(), nullptr);
}

// The merge cells of level 3 are all full: there is no empty cell to hold back and reveal. The
// cells simply stay open with their pieces, and the level is paid all the same.
TEST(MainView, ALevelUpWithNoEmptyCellToRevealOpensTheCellAndPaysAnyway) {
  const int cells = MergeCellsOfLevelThree();
  std::vector<std::pair<int, std::string>> full;
  for (int i = 0; i < cells; ++i)
    full.emplace_back(kMerge0 + i, "1,1,0");
  MainScreen s(GuidePlayed({{"PlayerInfo_Level_", engine::PrefValue{2}},
                            {"Player_Cell_Info_", engine::PrefValue{EmptyBoardWith(full)}}}));
  const int newCell = kMerge0 + cells - 1;
  const double gold = s.player().Gold();
  s.player().Level(3);
  EXPECT_EQ(s.board().newUnLockCell.Get(), nullptr);
  EXPECT_FALSE(s.board().CellAt(newCell)->IsLock());
  s.h().Wait(1.2);
  for (int i = 0; i < cells; ++i) {
    EXPECT_FALSE(s.board().CellAt(kMerge0 + i)->IsLock()) << i;
    EXPECT_NE(s.board().CellAt(kMerge0 + i)->GetItem(), nullptr) << i;
  }
  EXPECT_FALSE(
      s.h().engine().root().Find("Game/UI Root/MainView/GroupLevelUpReward")->activeSelf());
  EXPECT_EQ(s.player().Gold(), gold + FixtureTable("Player_Item").Number(3, "rewardGold"));
  EXPECT_EQ(s.h().Dump()["log"]["errors"], 0);
}

// A spin interrupted by a quit pays, at the next start, what its segment shows on the wheel.
TEST(MainView, APendingSpinRewardIsPaidOnceAsTheWheelShowsItAndUnknownOnesAreCleared) {
  using Boost = int (PlayerInfo::*)() const;
  const Boost boosts[] = {&PlayerInfo::DoubleSpeedTime, &PlayerInfo::AutoMergeTime,
                          &PlayerInfo::DoubleRevenueTime, &PlayerInfo::DoubleDamageTime};
  struct Case {
    int value;
    int diamonds, goldenEggs;
    Boost boost = nullptr;  // the boost that gets 300 s
  } cases[] = {{1, 0, 0, &PlayerInfo::DoubleSpeedTime},
               {2, 0, 0, &PlayerInfo::AutoMergeTime},
               {3, 0, 0, &PlayerInfo::DoubleRevenueTime},
               {4, 20, 0},
               {5, 0, 4},
               {6, 0, 0, &PlayerInfo::DoubleDamageTime},
               {9, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    MainScreen s(GuidePlayed({{"Player_Turntable_RewardID_", engine::PrefValue{c.value}}}));
    EXPECT_EQ(s.player().Diamonds(), c.diamonds);
    // Golden eggs drop onto the board as boxes, one every 0.2 s; waiting or landed, all count.
    int boxes = 0;
    for (int p = 0; p < 17; ++p) {
      const MergeItem* piece = s.PieceAt(p);
      boxes += piece != nullptr && piece->IsBox();
    }
    EXPECT_EQ(s.player().GoldenDragonEggQueue() + boxes, c.goldenEggs);
    // Paid when the board was restored, and counted down by the game timer since.
    for (const Boost boost : boosts)
      EXPECT_EQ((s.player().*boost)() > 290, boost == c.boost);
    EXPECT_EQ(s.player().FiveEarningTime(), 0) << "no segment pays five-fold earnings";
    EXPECT_EQ(s.h().engine().prefs().GetInt("Player_Turntable_RewardID_"), 0);
  }
}

TEST(MainView, BoostButtonsCountDownEachTick) {
  MainScreen s;
  s.player().DoubleSpeedTime(125);
  s.h().Wait(1.05);
  engine::GameObject* button =
      s.h().engine().root().Find("Game/UI Root/MainView/Function/btnDoubleSpeed");
  ASSERT_NE(button, nullptr);
  MainView::Instance->CheckDoubleSpeedTween();
  EXPECT_TRUE(button->Find("Active")->activeSelf());
  EXPECT_FALSE(button->Find("Normal")->activeSelf());
  const std::string text = button->Find("Active/lblTime")->GetComponent<engine::Label>()->text;
  EXPECT_TRUE(text == "02:04" || text == "02:03") << text;
  s.player().DoubleSpeedTime(0);
  s.h().Wait(1.05);
  EXPECT_TRUE(button->Find("Normal")->activeSelf());
  EXPECT_EQ(button->Find("Normal/lblNormal")->GetComponent<engine::Label>()->text, "x2");
}

TEST(MainView, AnEvolutionLeavesOneLevelOnePieceAndAHundredGold) {
  MainScreen s;
  for (int i = 1; i < 4; ++i)
    s.board().CreateGuideItem(3, kMerge0 + i, false);
  s.player().Gold(5000);
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnEvolutionDataChange);
  s.h().Step();
  int pieces = 0;
  for (int p = 0; p < 17; ++p)
    pieces += s.board().CellAt(p) != nullptr && s.board().CellAt(p)->GetHeldItem() != nullptr;
  EXPECT_EQ(pieces, 1);
  ASSERT_NE(s.PieceAt(kMerge0), nullptr);
  EXPECT_EQ(s.PieceAt(kMerge0)->Level(), 1);
  EXPECT_EQ(s.player().Gold(), 100);
  EXPECT_EQ(s.player().Level(), 1);
}

// Step 1 leaves only the quick-buy button open: a drag of the first piece never starts, and the
// button works through the opening.
// Ten seconds without a touch and a pair to merge: the finger shows the move from one piece to
// the other, and goes on showing it until it hides.
TEST(MainViewHint, TheFingerKeepsMovingForAsLongAsItShows) {
  PrefEntries prefs = GuidePlayed();
  prefs.emplace_back("PlayerInfo_ID_", std::string("1"));
  prefs.emplace_back("PlayerInfo_Gold_", std::string("0"));  // no quick buy to hint
  prefs.emplace_back("Player_Cell_Info_",
                     EmptyBoardWith({{kMerge0, "1,3,0"}, {kMerge0 + 3, "1,3,0"}}));
  MainScreen s(prefs);
  engine::GameObject* finger =
      s.h().engine().root().Find("Game/UI Root/MainView/GroupFinger/picFinger");
  ASSERT_NE(finger, nullptr);
  for (int i = 0; i < 30 * 12 && !finger->activeSelf(); ++i)
    s.h().Step();
  ASSERT_TRUE(finger->activeSelf()) << "no hint after 12 s without a touch";
  std::vector<float> xs;  // one sample every 0.2 s while it shows
  while (finger->activeSelf() && xs.size() < 100) {
    xs.push_back(finger->transform().localPosition().x);
    s.h().Wait(0.2);
  }
  ASSERT_GE(xs.size(), 15u) << "it shows for several passes of its move";
  // Its last second on screen moves as its first did.
  const auto moves = [&](size_t from, size_t to) {
    return *std::max_element(xs.begin() + from, xs.begin() + to) -
           *std::min_element(xs.begin() + from, xs.begin() + to);
  };
  EXPECT_GT(moves(0, 5), 20);
  EXPECT_GT(moves(xs.size() - 5, xs.size()), 20) << "it stood still before it hid";
}

TEST(MainViewGuide, StepOneLetsOnlyTheQuickBuyThrough) {
  MainScreen s(PrefEntries{});
  s.h().Drag(s.Cell(kMerge0), s.Cell(kMerge0 + 2));
  s.h().Wait(1);
  EXPECT_NE(s.PieceAt(kMerge0), nullptr);
  EXPECT_EQ(s.PieceAt(kMerge0 + 2), nullptr);
  s.h().Tap("MainView/GroupBottom/BtnQuickBuy");
  s.h().Wait(1);
  EXPECT_NE(s.PieceAt(kMerge0 + 1), nullptr) << "the guide's purchase lands in merge cell 1";
  EXPECT_EQ(NewUserGuideView::Instance->NowGuideID, 2);
  // A new player's 100 gold less the first cannon's price.
  EXPECT_EQ(s.player().Gold(), 100 - FixtureTable("Shop_Item").Number(1, "firstPrice"));
}

// Step 2 wants a merge: a drop on a free cell is refused and the piece goes back.
TEST(MainViewGuide, StepTwoRefusesADropOnAFreeCell) {
  MainScreen s(PrefEntries{});
  s.h().Tap("MainView/GroupBottom/BtnQuickBuy");
  s.h().Wait(1);
  ASSERT_EQ(NewUserGuideView::Instance->NowGuideID, 2);
  s.h().Drag(s.Cell(kMerge0), s.Cell(kMerge0 + 2));
  s.h().Wait(1);
  EXPECT_NE(s.PieceAt(kMerge0), nullptr);
  EXPECT_EQ(s.PieceAt(kMerge0 + 2), nullptr);
  EXPECT_EQ(NewUserGuideView::Instance->NowGuideID, 2);
}

// Step 4 points at the tech shop button; the steps after it point inside the shop: its opening
// starts step 5 on the evolution button, whose press ends it and opens the evolution dialog.
TEST(MainViewGuide, TheTechShopStepsLeadIntoTheEvolution) {
  MainScreen s(GuidePlayed({{"TotalUnLockItemMaxLevel_", engine::PrefValue{7}},
                            {"PlayerInfo_Gold_", engine::PrefValue{std::string("1000")}}}));
  ASSERT_EQ(NewUserGuideView::Instance->NowGuideID, 4);
  s.h().Tap("MainView/GroupBottom/BtnTechShop");
  s.h().Wait(1);
  EXPECT_TRUE(NewUserGuideView::Instance->IsPlayed(4));
  EXPECT_EQ(NewUserGuideView::Instance->NowGuideID, 5);
  s.h().Tap("TechShopView/Content/GroupEvolution/btnEvolution");
  s.h().Wait(1);
  EXPECT_TRUE(NewUserGuideView::Instance->IsPlayed(5));
  EXPECT_EQ(NewUserGuideView::Instance->NowGuideID, 0);
  const ViewBase* evolution = Singleton<ViewManager>::GetSingleton().GetView("EvolutionView");
  ASSERT_NE(evolution, nullptr);
  EXPECT_TRUE(evolution->IsActive());
  EXPECT_FALSE(Singleton<ViewManager>::GetSingleton().GetView("TechShopView")->IsActive());
}

// After an evolution, step 7 points at the first upgrade's buy button; buying there ends it.
TEST(MainViewGuide, TheUpgradeStepPointsAtTheFirstUpgradeInTheTechShop) {
  PrefEntries prefs = GuidePlayed({{"PlayerInfo_ID_", engine::PrefValue{std::string("1")}},
                                   {"TotalUnLockItemMaxLevel_", engine::PrefValue{7}},
                                   {"PlayerInfo_Crystals_", engine::PrefValue{10}}});
  for (int id = 4; id <= 6; ++id)
    prefs.emplace_back("UserGuide_ID_" + std::to_string(id), engine::PrefValue{1});
  MainScreen s(prefs);
  s.h().Tap("MainView/GroupBottom/BtnTechShop");
  s.h().Wait(1);
  ASSERT_EQ(NewUserGuideView::Instance->NowGuideID, 7);
  s.h().Tap("TechShopView/Content/scrollView/grid/TechShopItem1/btnBuy");
  EXPECT_TRUE(NewUserGuideView::Instance->IsPlayed(7));
  EXPECT_EQ(NewUserGuideView::Instance->NowGuideID, 8);
  EXPECT_LT(s.player().Crystals(), 10);
}

// The scenario documents the first minute of the shipped game, figures and all, so it plays on
// the shipped tables: a rebalance that changes them updates it.
TEST(MainViewGuide, TheFirstStepsScenarioRunsAsAScript) {
  testing::TempDir save;
  testing::LogGuard errors;
  std::ostringstream out;
  script::RunnerOptions options;
  options.logSink = errors.LogSink();
  options.dataDir = testing::kShippedData;
  options.saveDir = save.str();
  options.out = &out;
  Result<script::Script> loaded =
      script::LoadScriptFile(std::string(MERGEFORT_TEST_DIR) + "/mainview/scripts/first_steps.txt");
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  script::ScriptRunner runner(options);
  const script::RunOutcome outcome = runner.Run(loaded.value());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
}

}  // namespace
}  // namespace mergefort
