// The tech shop, the evolution's cooldown and crystals, and the evolution itself on the real game.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "board/CellItem.h"
#include "board/MainView.h"
#include "board/StageHooks.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "features/DailyFixture.h"
#include "features/tech/EvolutionRules.h"
#include "features/tech/EvolutionView.h"
#include "features/tech/TechShopView.h"
#include "game/GameManager.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemData.h"
#include "modules/ShopItemModule.h"
#include "modules/ShopTechData.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "services/sound/PlaySoundManager.h"
#include "support/BoardPieces.h"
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
using testing::Harness;
using testing::PieceLevels;

// Cooldown starts are stored as whole seconds on this clock, so the tests write them as offsets
// from it. It has to move together with the harness's clock, or every countdown below shifts.
constexpr int64_t kNow = 1772884800;  // the harness's clock, 2026-03-07 12:00:00 UTC

ViewManager& Views() {
  return Singleton<ViewManager>::GetSingleton();
}

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

std::string LabelText(Harness& h, const std::string& path) {
  const engine::GameObject* object = h.engine().root().Find("Game/UI Root/" + path);
  return object != nullptr ? object->GetComponent<engine::Label>()->text : "<none>";
}

// One crystal costs 10,000 gold times the level: 150,000 at level 3 is 150,000 / 30,000 = 5, and
// cannons worth 2 + 4 + 0 make it 11. The fraction is dropped, so 999,999 at level 10 gives 9.
// Level 0 must not divide: only the cannon's 3 remains of 5e9 gold. A huge sum stops at the
// largest int.
TEST(EvolutionRules, CrystalsAreTheGoldByTheLevelPlusTheCannonsTruncated) {
  struct Case {
    double gold;
    int level;
    std::vector<int> cannons;
    int crystals;
  } cases[] = {
      {1000000, 10, {}, 10}, {999999, 10, {}, 9}, {999999, 10, {1}, 10}, {150000, 3, {2, 4, 0}, 11},
      {0, 1, {}, 0},         {5e9, 0, {3}, 3},    {-100, 2, {}, 0},      {1e30, 1, {}, 2147483647},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EvolutionRules::CrystalCount(c.gold, c.level, c.cannons), c.crystals)
        << c.gold << " " << c.level;
}

// What is left is start + length - now, and 0 once that has passed or when no start is stored. A
// start 60 s in the future is not cut to the length: 28,800 + 60 = 28,860. At the two extremes the
// order of the arithmetic matters, because now - start or start + length would overflow if
// computed first.
TEST(EvolutionRules, TheCooldownLeftEndsAtItsLength) {
  struct Case {
    std::optional<int64_t> start;
    int64_t left;
  } cases[] = {
      {std::nullopt, 0},
      {kNow, 28800},
      {kNow - 1, 28799},
      {kNow - 28799, 1},
      {kNow - 28800, 0},
      {kNow - 90000, 0},
      {kNow + 60, 28860},
      // damaged saves: the far ends of the stored range
      {std::numeric_limits<int64_t>::min(), 0},
      {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max() - kNow + 28800}};
  for (const Case& c : cases)
    EXPECT_EQ(EvolutionRules::LeftTime(c.start, kNow, 28800), c.left);
}

// ---- the tech shop ----

constexpr const char* kEvolution = "TechShopView/Content/GroupEvolution/btnEvolution";

// By the time this returns, 2.5 s of the session have passed with the default wait, which tests
// with a running cooldown have to count in.
TechShopView* OpenTechShop(Harness& h, double after = 1.5) {
  h.Wait(after);  // the game has started
  auto* shop = Views().OpenView<TechShopView>(ViewName::TechShopView);
  h.Wait(1);
  return shop;
}

// Unlike LabelText, this does not check the lookup, so the shop must have been opened before the
// call.
engine::Button* EvolutionButton(Harness& h) {
  return h.engine()
      .root()
      .Find(std::string("Game/UI Root/") + kEvolution)
      ->GetComponent<engine::Button>();
}

TEST(TechShopView, TheCountdownShowsTheLastSecondAndThenGoWithTheKeyGone) {
  Harness h(DailyPlayer({{"TechShop_Evolution_Time_", std::to_string(kNow + 1 - 28799)}}));
  // The shop opens 1.5 s into the session: 28,799 s after the stored start.
  h.Wait(1.5);
  // Opened directly and not through OpenTechShop, whose extra second of waiting would already run
  // past the last second that is checked here.
  ASSERT_NE(Views().OpenView<TechShopView>(ViewName::TechShopView), nullptr);
  EXPECT_EQ(LabelText(h, std::string(kEvolution) + "/lblOK"), "00:00:01");
  EXPECT_FALSE(EvolutionButton(h)->isEnabled);
  // The key has to outlive the last second: removing it early would free the button while a second
  // is still owed.
  EXPECT_TRUE(PlayerPrefsTool::HasKey(PlayerPrefsTool::TechShop_Evolution_Time_));
  h.Wait(1);  // the next tick of the game timer, at 28,800 s
  EXPECT_EQ(LabelText(h, std::string(kEvolution) + "/lblOK"), "GO");
  EXPECT_FALSE(PlayerPrefsTool::HasKey(PlayerPrefsTool::TechShop_Evolution_Time_));
  EXPECT_TRUE(EvolutionButton(h)->isEnabled);
}

// Ten seconds are left at the start. Opening the shop uses 2.5 of them and the 12 s wait covers
// the rest, so the end falls while the view is closed. The label is read from the hidden view,
// which stays in the scene.
TEST(TechShopView, TheCountdownRunsWhileTheShopIsHidden) {
  Harness h(DailyPlayer({{"TechShop_Evolution_Time_", std::to_string(kNow - 28790)}}));
  OpenTechShop(h);
  Views().CloseView(ViewName::TechShopView);
  h.Wait(12);
  EXPECT_FALSE(PlayerPrefsTool::HasKey(PlayerPrefsTool::TechShop_Evolution_Time_));
  EXPECT_EQ(LabelText(h, std::string(kEvolution) + "/lblOK"), "GO");
}

TEST(TechShopView, AnUpgradeShowsItsLevelParameterAndPriceUntilTheLastLevel) {
  std::string tech = testing::CsvHeader("Shop_Tech");
  // The bar-separated lists hold one entry per level, prices first and parameters second. Row 1
  // therefore has three levels, and the 30 crystals of this player pay exactly its first two
  // prices, 10 + 20.
  tech += "1,Cannon damage,icon_tech_damage,10|20|40,100|90|80\n";
  tech += "2,Cannon prices,icon_tech_price,5|7,100|98\n";
  tech += "3,Gold per block,icon_tech_bonus,5|7,100|105\n";
  tech += "4,Critical hit chance,icon_tech_crit_rate,5|7,12.5|13\n";
  tech += "5,Critical hit damage,icon_tech_crit_damage,5|7,150|160\n";
  tech += "6,Tap gold,icon_tech_tap,5|7,100|110\n";
  const testing::FixtureData data({{"Shop_Tech", tech}});
  Harness h(DailyPlayer({{"PlayerInfo_Crystals_", 30}}, 8, data.dataDir()));
  TechShopView* shop = OpenTechShop(h);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->listItem.size(), 6u);
  const std::string row = "TechShopView/Content/scrollView/grid/TechShopItem1/";
  const auto shows = [&](const char* level, const char* param, const char* price) {
    EXPECT_EQ(LabelText(h, row + "lblLevel"), level);
    EXPECT_EQ(LabelText(h, row + "lblParam"), param);
    EXPECT_EQ(LabelText(h, row + "btnBuy/lblPrice"), price);
  };
  shows("Lv.1", "100%", "10");
  EXPECT_EQ(LabelText(h, "TechShopView/Content/scrollView/grid/TechShopItem4/lblParam"), "12.5%");
  // The recorder has to exist before the first tap, or that purchase would be missing from the
  // count of two.
  EventRecorder bought(EventNameList::OnBuyShopTechItem);
  h.Tap(row + "btnBuy");
  shows("Lv.2", "90%", "20");
  h.Tap(row + "btnBuy");
  // The helper is not used for the last level because the buy button is hidden there, so its price
  // label no longer matters. The third price, 40, is never charged.
  EXPECT_EQ(LabelText(h, row + "lblLevel"), "Lv.3");
  EXPECT_EQ(LabelText(h, row + "lblParam"), "80%");
  EXPECT_FALSE(h.engine().root().Find("Game/UI Root/" + row + "btnBuy")->activeSelf());
  EXPECT_EQ(Player().Crystals(), 0);
  EXPECT_EQ(bought.posts.size(), 2u);
  EXPECT_EQ(LabelText(h, "TechShopView/Content/GroupEvolution/lblCrystal"), "0");
  // No crystals left for the next row: a tip, nothing bought.
  h.Tap("TechShopView/Content/scrollView/grid/TechShopItem2/btnBuy");
  EXPECT_EQ(bought.posts.size(), 2u);
  EXPECT_EQ(h.Dump()["tips"].back()["text"], GameConfig::Tip_NoEnougthCrystals);
  EXPECT_EQ(ModuleManager::GetShopModule()->GetTechDataByID(2)->BuyCount(), 0);
}

// ---- the evolution ----

// Gold 1,000,000 at level 10 is 10 crystals; the cannons add theirs. One cannon stands on the
// runway, one on the board, one in a merge cell still locked at level 1.
testing::HarnessOptions RunToEvolve() {
  // Each value differs from what the reset leaves, so a field that was skipped shows up: 7 cannon
  // purchases must become 0, while 2 tech purchases must stay. The middle number of each filled
  // cell (6, 9, 10) is the table row whose crystals Yield adds.
  return DailyPlayer(
      {{"UnLockItemMaxLevel_", 10},
       {"PlayerInfo_Level_", 5},
       {"PlayerInfo_Gold_", std::string("1000000")},
       {"PlayerInfo_Crystals_", 5},
       {"ShopItemData_BuyCount_Level_1", 7},
       {"ShopTechData_BuyCount_Level_1", 2},
       {"Player_Cell_Info_", std::string("1,6,1;0;0;0;0;1,9,1;0;0;0;0;0;0;0;0;0;0;1,10,1;")}});
}

// The 10 comes from 1,000,000 / (10,000 * 10), where the level is the highest unlocked cannon, 10.
// The player's level, 5, would give 20. The cannons' share is read from the table, so the sum
// follows a change of its values and does not depend on the player's state, even after the reset.
int Yield() {
  const FixtureTable cannons("MergeItem_Item");
  return 10 + cannons.Int(6, "crystalValue") + cannons.Int(9, "crystalValue") +
         cannons.Int(10, "crystalValue");
}

// `crystals` is the whole balance after the evolution, old crystals included. Callers must press
// start exactly two seconds into the session, because the stored start is compared with kNow + 2.
void ExpectTheRunReset(Harness& h, int crystals) {
  EXPECT_EQ(PieceLevels(h), std::vector<int>{1}) << "every piece goes, hidden ones too";
  EXPECT_EQ(Player().Gold(), 100);
  EXPECT_EQ(Player().Level(), 1);
  EXPECT_EQ(Player().UnLockMaxItemLevel(), 1);
  EXPECT_EQ(StageHooks::LevelID(), 1);
  EXPECT_EQ(ModuleManager::GetShopModule()->listData[0]->BuyCount(), 0) << "prices reset";
  EXPECT_EQ(ModuleManager::GetShopModule()->GetTechDataByID(1)->BuyCount(), 2) << "tech kept";
  EXPECT_EQ(Player().Crystals(), crystals);
  EXPECT_EQ(Player().Diamonds(), 40);
  EXPECT_EQ(PlayerPrefsTool::GetDataForString(PlayerPrefsTool::TechShop_Evolution_Time_, ""),
            std::to_string(kNow + 2))
      << "the start, two seconds into the session";
}

TEST(EvolutionView, ShowsTheYieldAndResetsTheRunForItInOneStep) {
  Harness h(RunToEvolve());
  h.Wait(1);
  // If the cannons added nothing, a yield that ignores them would pass unnoticed.
  ASSERT_GT(Yield(), 10) << "the fixture's cannons add crystals";
  Views().OpenView(ViewName::EvolutionView);
  h.Wait(1);
  EXPECT_EQ(LabelText(h, "EvolutionView/Content/GroupUI/lblCrystal"), std::to_string(Yield()));
  const int crystals = 5 + Yield();
  h.Tap("EvolutionView/Content/GroupUI/btnStart");
  // No time passes between the tap and these checks, so the reset and the payment must be complete
  // before the effect plays. Vibration, music and input are only suspended and have to come back
  // afterwards.
  EXPECT_TRUE(GameManager::isEvolutioning);
  EXPECT_FALSE(GameConfig::IsVibration);
  EXPECT_FALSE(PlaySoundManager::Instance->isMusic);
  EXPECT_FALSE(h.engine().input().enabled()) << "no input during the effect";
  EXPECT_TRUE(h.engine().root().Find("Game/UI Root/EvolutionView/Content/GroupVfx")->activeSelf());
  ExpectTheRunReset(h, crystals);
  h.Wait(EvolutionView::kEffectSeconds + 1);
  EXPECT_FALSE(Views().GetView(ViewName::EvolutionView)->IsActive());
  EXPECT_FALSE(GameManager::isEvolutioning);
  EXPECT_TRUE(GameConfig::IsVibration);
  EXPECT_TRUE(PlaySoundManager::Instance->isMusic);
  EXPECT_TRUE(h.engine().input().enabled());
  // The same check again after the effect: its end must not pay a second time, reset anything
  // further or move the cooldown's start.
  ExpectTheRunReset(h, crystals);
  // The cooldown keeps the button off.
  OpenTechShop(h);
  EXPECT_FALSE(EvolutionButton(h)->isEnabled);
  // rfind with position 0 tests the prefix only. Of the 8 hours, a few seconds have gone by now,
  // so the hours and minutes are fixed while the seconds depend on the effect's length.
  EXPECT_EQ(LabelText(h, std::string(kEvolution) + "/lblOK").rfind("07:59:", 0), 0u);
}

// The quit comes one second into the effect, so the result holds only if everything was saved at
// the tap. The cooldown must also keep its first start across the restart, and the input switched
// off for the effect must not stay off in the new session.
TEST(EvolutionView, AQuitDuringTheEffectKeepsTheCrystalsAndTheReset) {
  Harness h(RunToEvolve());
  h.Wait(1);
  Views().OpenView(ViewName::EvolutionView);
  h.Wait(1);
  h.Tap("EvolutionView/Content/GroupUI/btnStart");
  h.Wait(1);
  h.Restart();
  h.Wait(1);
  ExpectTheRunReset(h, 5 + Yield());
  EXPECT_TRUE(h.engine().input().enabled());
}

TEST(EvolutionView, TheCloseButtonClosesWithoutEvolving) {
  Harness h(RunToEvolve());
  h.Wait(1);
  Views().OpenView(ViewName::EvolutionView);
  h.Wait(1);
  h.Tap("EvolutionView/Content/GroupUI/btnClose");
  h.Step(1);
  EXPECT_FALSE(Views().GetView(ViewName::EvolutionView)->IsActive());
  EXPECT_EQ(Player().Crystals(), 5);
  EXPECT_EQ(Player().Gold(), 1000000);
  // Without a stored start there is no cooldown, so looking at the yield and closing costs the
  // player nothing.
  EXPECT_FALSE(PlayerPrefsTool::HasKey(PlayerPrefsTool::TechShop_Evolution_Time_));
}

}  // namespace
}  // namespace mergefort
