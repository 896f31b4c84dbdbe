// The treasure box on the real game: when the chest visits the main screen, the reward drawn by
// the free cells (also from faulty tables), and what its dialog pays and shows.
#include <gtest/gtest.h>

#include <string>

#include "core/Singleton.h"
#include "features/DailyFixture.h"
#include "features/treasure/TreasureBoxView.h"
#include "player/PlayerInfo.h"
#include "support/FixtureTables.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {
namespace {

using testing::DailyPlayer;
using testing::Harness;

constexpr const char* kChest = "MainView/GroupTreasure/Group_Box_Move/Group_Box_Part";

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

nlohmann::json Treasure(Harness& h) {
  return h.Dump()["treasure"];
}

bool OnScreen(Harness& h) {
  return Treasure(h)["onScreen"].get<bool>();
}

// A treasure table with the same weights for every free-cell count from `from` to `to`.
std::string TreasureRows(const std::string& weights, int from = 0, int to = 12) {
  std::string csv = "id,cellCount,boxWeight,diamondWeight,buffWeight\n";
  for (int cells = from; cells <= to; ++cells)
    csv += std::to_string(cells + 1) + "," + std::to_string(cells) + "," + weights + "\n";
  return csv;
}

TreasureBoxView* OpenDialog() {
  ViewManager& views = Singleton<ViewManager>::GetSingleton();
  views.OpenView(ViewName::TreasureBoxView);
  return views.GetView<TreasureBoxView>(ViewName::TreasureBoxView);
}

// The chest comes 10 s after the start, stays 15 s after its entry, flies off, and comes back 90 s
// later; the countdown stands still while it is on screen.
TEST(TreasureBox, TheChestComesAfterTenSecondsStaysFifteenAndReturnsEveryNinety) {
  Harness h(DailyPlayer());
  h.Wait(9.5);
  EXPECT_FALSE(OnScreen(h));
  h.Wait(1);
  ASSERT_TRUE(OnScreen(h));
  EXPECT_EQ(Treasure(h)["countdown"], 0);
  h.Wait(14);
  EXPECT_TRUE(OnScreen(h));
  EXPECT_EQ(Treasure(h)["countdown"], 0);
  h.Wait(3);  // 15 s after the entry animation, and the flight off
  EXPECT_FALSE(OnScreen(h));
  EXPECT_FALSE(h.session().scene()->Find("UI Root/MainView/GroupTreasure")->activeSelf());
  EXPECT_GE(Treasure(h)["countdown"].get<int>(), 88);
  h.Wait(86);
  EXPECT_FALSE(OnScreen(h));
  h.Wait(5);
  EXPECT_TRUE(OnScreen(h));
}

// Tapped, the chest opens its dialog and the next visit is 90 s away; the player's highest
// cannon below level 4, or no network, keep it away.
TEST(TreasureBox, TappingTheChestOpensTheDialogAndSomePlayersNeverSeeIt) {
  {
    Harness h(DailyPlayer());
    h.Wait(12);
    ASSERT_TRUE(OnScreen(h));
    h.Tap(kChest);
    h.Wait(0.5);
    EXPECT_FALSE(OnScreen(h));
    EXPECT_TRUE(Treasure(h)["dialog"]["open"].get<bool>());
    EXPECT_GE(Treasure(h)["countdown"].get<int>(), 89);
  }
  {
    Harness h(DailyPlayer({}, 3));
    h.Wait(60);
    EXPECT_FALSE(OnScreen(h));
  }
  Harness h(DailyPlayer());
  h.engine().internetReachable = false;
  h.Wait(60);
  EXPECT_FALSE(OnScreen(h));
}

// Weights decide the reward type; a count without its own row takes the nearest row below; a
// table that leaves nothing to draw offers the diamonds and says why.
TEST(TreasureBox, TheRewardTypeFollowsTheWeightsOfTheFreeCellCount) {
  struct Case {
    const char* name;
    std::string table;
    int type;
    const char* fault;  // logged, or none
  } cases[] = {
      {"weights 0, 0, 5", TreasureRows("0,0,5"), TreasureBoxView::kBuff, nullptr},
      {"weights 5, 0, 0", TreasureRows("5,0,0"), TreasureBoxView::kBox, nullptr},
      {"a negative weight counts as none", TreasureRows("-5,0,3"), TreasureBoxView::kBuff, nullptr},
      {"rows only up to 3 free cells: the row of 3", TreasureRows("0,0,1", 0, 3),
       TreasureBoxView::kBuff, nullptr},
      {"no row at or below the count", TreasureRows("1,0,0", 40, 41), TreasureBoxView::kDiamonds,
       "no row for"},
      {"weights summing to 0", TreasureRows("0,0,0"), TreasureBoxView::kDiamonds, "sum to 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::FixtureData data({{"TreasureGiftConfig_Item", c.table}});
    Harness h(DailyPlayer({}, 8, data.dataDir()));
    h.Wait(1);
    ASSERT_GT(Treasure(h)["freeCells"].get<int>(), 3);
    const int freeCells = Treasure(h)["freeCells"];
    for (int draw = 0; draw < 20; ++draw) {
      if (c.fault != nullptr) {
        testing::ExpectErrors expected(h, c.fault);
        EXPECT_EQ(TreasureBoxView::GetRewardType(freeCells), c.type);
      } else {
        EXPECT_EQ(TreasureBoxView::GetRewardType(freeCells), c.type);
      }
    }
  }
}

// Diamonds are for a video only: no diamond button, the video button alone in the middle.
// The boosts can be bought; closing their dialog unpaid still points at the three buttons.
TEST(TreasureBox, TheDialogShowsTheDrawnTypeAndItsButtons) {
  {
    const testing::FixtureData data({{"TreasureGiftConfig_Item", TreasureRows("0,5,0")}});
    Harness h(DailyPlayer({}, 8, data.dataDir()));
    h.Wait(1);
    OpenDialog();
    h.Wait(0.5);
    const engine::GameObject& root = *h.session().scene();
    EXPECT_TRUE(root.Find("UI Root/TreasureBoxView/Content/GroupDiamond")->activeSelf());
    EXPECT_FALSE(root.Find("UI Root/TreasureBoxView/Content/GroupBuff")->activeSelf());
    EXPECT_FALSE(root.Find("UI Root/TreasureBoxView/Content/btnDiamond")->activeSelf());
    EXPECT_EQ(root.Find("UI Root/TreasureBoxView/Content/btnVideo")->transform().localPosition().x,
              0);
  }
  const testing::FixtureData data({{"TreasureGiftConfig_Item", TreasureRows("0,0,5")}});
  Harness h(DailyPlayer({}, 8, data.dataDir()));
  h.Wait(1);
  OpenDialog();
  h.Wait(0.5);
  EXPECT_TRUE(
      h.session().scene()->Find("UI Root/TreasureBoxView/Content/btnDiamond")->activeSelf());
  const int before = testing::SoundCount(h, "double_Speed");
  h.Tap("TreasureBoxView/Content/btnClose");
  EXPECT_EQ(testing::SoundCount(h, "double_Speed"), before + 3);
  EXPECT_EQ(Player().DoubleSpeedTime(), 0) << "closed unpaid";
}

// The video pays the drawn reward once and closes the dialog; diamonds buy it for 10; with fewer
// the shop opens and the dialog stays.
TEST(TreasureBox, AVideoOrTenDiamondsPayTheRewardOnce) {
  const testing::FixtureData data({{"TreasureGiftConfig_Item", TreasureRows("0,0,5")}});
  {
    Harness h(DailyPlayer({}, 8, data.dataDir()));
    h.Wait(SimulatedAdNetwork::kLoadSeconds);
    OpenDialog();
    h.Wait(0.5);
    h.Tap("TreasureBoxView/Content/btnVideo");
    h.Wait(testing::kVideo);
    EXPECT_GT(Player().DoubleSpeedTime(), 290);
    EXPECT_GT(Player().DoubleDamageTime(), 290);
    EXPECT_GT(Player().DoubleRevenueTime(), 290);
    EXPECT_EQ(Player().Diamonds(), 40);
    EXPECT_FALSE(Treasure(h)["dialog"]["open"].get<bool>());
  }
  {
    Harness h(DailyPlayer({}, 8, data.dataDir()));
    h.Wait(1);
    OpenDialog();
    h.Wait(0.5);
    h.Tap("TreasureBoxView/Content/btnDiamond");
    EXPECT_EQ(Player().Diamonds(), 30);
    EXPECT_EQ(Player().DoubleSpeedTime(), 300);
    EXPECT_FALSE(Treasure(h)["dialog"]["open"].get<bool>());
  }
  Harness h(DailyPlayer({{"PlayerInfo_Diamonds_", 9}}, 8, data.dataDir()));
  h.Wait(1);
  OpenDialog();
  h.Wait(0.5);
  h.Tap("TreasureBoxView/Content/btnDiamond");
  h.Wait(0.5);
  EXPECT_EQ(Player().Diamonds(), 9);
  EXPECT_EQ(Player().DoubleSpeedTime(), 0);
  EXPECT_TRUE(Treasure(h)["dialog"]["open"].get<bool>());
  EXPECT_EQ(h.Dump()["views"].back()["name"], "ShopView");
}

}  // namespace
}  // namespace mergefort
