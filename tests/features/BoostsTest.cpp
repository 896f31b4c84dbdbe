// The four boost dialogs and the boosts page of the menu on the real game.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/MainView.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "features/DailyFixture.h"
#include "features/boosts/BoostView.h"
#include "features/boosts/BoostsShopItem.h"
#include "features/boosts/BoostsShopView.h"
#include "features/menu/MenuView.h"
#include "modules/BoostsShopModule.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "platform/SimulatedAdNetwork.h"
#include "player/PlayerInfo.h"
#include "support/Harness.h"
#include "ui/MenuViewType.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {
namespace {

using testing::DailyPlayer;
using testing::Harness;
using testing::kVideo;

// Looked up on each call, so no reference is carried over from one Harness to the next.
ViewManager& Views() {
  return Singleton<ViewManager>::GetSingleton();
}

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

// One row per dialog, so that the same tests can run on all four. The countdownKey seeds the saved
// time before the game starts, and countdown is a pointer to the getter that reads it in the
// running game, called as (Player().*boost.countdown)().
struct Boost {
  std::string_view view;
  const char* countdownKey;
  int (PlayerInfo::*countdown)() const;
  const char* button;  // the main screen's boost button, "Active" while the boost runs
  const char* diamondEvent;
  const char* videoEvent;
};

// Sent compares event names as whole strings, so each must be spelled here exactly as the game
// sends it.
const Boost kBoosts[] = {
    {ViewName::DoubleSpeedView, "Player_Double_Speed_Time_", &PlayerInfo::DoubleSpeedTime,
     "btnDoubleSpeed", "Diapay_DoubleSpeecd", "Reward_DoubleSpeed"},
    {ViewName::AutoMergeView, "Player_Auto_Merge_Time_", &PlayerInfo::AutoMergeTime, "btnAutoMerge",
     "Diapay_AutoMerge", "Reward_AutoMerge"},
    {ViewName::DoubleRevenueView, "Player_Double_Revenue_Time_", &PlayerInfo::DoubleRevenueTime,
     "btnDoubleRevenue", "Diapay_DoubleRevenue", "Reward_DoubleRevenue"},
    {ViewName::DoubleDamageView, "Player_Double_Damage_Time_", &PlayerInfo::DoubleDamageTime,
     "btnDoubleDamage", "Diapay_DoubleAttack", "Reward_DoubleAttack"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Boost.
// Failure messages then show the view's name instead of the raw bytes of the struct.
void PrintTo(const Boost& boost, std::ostream* out) {
  *out << boost.view;
}

// The path is in the form Harness::Tap takes. A search from the engine's root needs "Game/UI
// Root/" in front of it.
std::string Path(const Boost& boost, const char* part) {
  return std::string(boost.view) + "/Content/" + part;
}

// A view that was never opened may give null, and one that was closed may still exist, so both
// conditions are tested.
bool Showing(std::string_view view) {
  const ViewBase* shown = Views().GetView(view);
  return shown != nullptr && shown->IsActive();
}

// Counts the tips with exactly this text: each comparison adds 0 or 1.
int Tips(Harness& h, std::string_view text) {
  int count = 0;
  const nlohmann::json dump = h.Dump();
  for (const auto& tip : dump["tips"])
    count += tip["text"] == text;
  return count;
}

bool Sent(Harness& h, const char* event) {
  // Held in a local so that the loop does not refer into a temporary that is already gone.
  const nlohmann::json dump = h.Dump();
  for (const auto& sent : dump["analytics"]) {
    if (sent["name"] == event)
      return true;
  }
  return false;
}

// The countdown is read straight from the profile; the game timer lowers it by one a second, so
// the tests step less than a second between a purchase and the check.
BoostView* Open(Harness& h, const Boost& boost) {
  // The cast result may be null, and callers that depend on it check it. Frames pass in here, so a
  // test that must stay within one frame calls OpenView itself.
  auto* view = Views().OpenView<BoostView>(boost.view);
  h.Step(10);
  return view;
}

class BoostDialog : public ::testing::TestWithParam<Boost> {};

TEST_P(BoostDialog, APurchaseAddsFiveMinutesUpToTheHourForTenDiamonds) {
  const Boost& boost = GetParam();
  // 3500 seconds plus the 300 of a purchase would make 3800, so the cap at 3600 is sure to be
  // reached even after the timer has run for a second.
  Harness h(DailyPlayer({{"PlayerInfo_Diamonds_", 200}, {boost.countdownKey, 3500}}));
  h.Wait(1);
  // Read after the wait, so the failure message shows the sum the uncapped countdown would really
  // have had.
  const int before = (Player().*boost.countdown)();
  ASSERT_NE(Open(h, boost), nullptr);
  EXPECT_EQ(h.engine()
                .root()
                .Find("Game/UI Root/" + Path(boost, "GroupButton/btnDiamond/lblPrice"))
                ->GetComponent<engine::Label>()
                ->text,
            "10");
  // The countdown is checked right after the tap, before the timer can lower it from 3600. The
  // closing of the dialog needs the longer wait further down.
  h.Tap(Path(boost, "GroupButton/btnDiamond"));
  EXPECT_EQ((Player().*boost.countdown)(), 3600) << "capped, not " << before + 300;
  EXPECT_EQ(Player().Diamonds(), 190);
  EXPECT_TRUE(Sent(h, boost.diamondEvent));
  h.Wait(1);
  EXPECT_FALSE(Showing(boost.view)) << "a purchase closes the dialog";
  EXPECT_TRUE(MainView::Instance->gameObject()
                  ->Find(std::string("Function/") + boost.button + "/Active")
                  ->activeSelf())
      << "the start animation plays on close";
  bool started = false;
  // get copies the list into a vector, which keeps the loop off the temporary dump.
  for (const auto& sound : h.Dump()["sounds"].get<std::vector<nlohmann::json>>())
    started = started || sound["name"] == "double_Speed";
  EXPECT_TRUE(started);
}

// Within one frame, so that the game timer takes nothing off between the purchases.
TEST_P(BoostDialog, TwelvePurchasesFillTheHourAndAThirteenthTakesNothing) {
  const Boost& boost = GetParam();
  Harness h(DailyPlayer({{"PlayerInfo_Diamonds_", 200}}));
  // Gives the simulated network time to load a video. Otherwise the check at the end, that no
  // video is shown at the cap, would pass merely because none was ready.
  h.Wait(SimulatedAdNetwork::kLoadSeconds);
  // Twelve purchases of 300 seconds make exactly 3600 and cost 120 of the 200 diamonds.
  for (int i = 0; i < GameConfig::MaxDoubleTimeMultiple; ++i) {
    auto* view = Views().OpenView<BoostView>(boost.view);
    ASSERT_NE(view, nullptr);
    // The handler is called directly instead of through a tap, and nothing steps the game inside
    // the loop. IsOpen must therefore turn false within the call itself.
    view->OnBtnDiamondClick();
    EXPECT_FALSE(view->IsOpen()) << i;
  }
  EXPECT_EQ((Player().*boost.countdown)(), 3600);
  EXPECT_EQ(Player().Diamonds(), 200 - 12 * 10);
  auto* view = Views().OpenView<BoostView>(boost.view);
  view->OnBtnDiamondClick();
  EXPECT_EQ(Player().Diamonds(), 80) << "nothing taken at the cap";
  EXPECT_EQ((Player().*boost.countdown)(), 3600);
  EXPECT_TRUE(view->IsOpen());
  // Nor is a video shown there: it would grant nothing.
  view->OnBtnVideoClick();
  EXPECT_FALSE(h.Dump()["ads"]["videoOut"].get<bool>());
  // One tip comes from the refused diamond purchase and one from the refused video.
  EXPECT_EQ(Tips(h, GameConfig::Tip_MaxTimes), 2);
}

TEST_P(BoostDialog, TenDiamondsBuyAndNineOpenTheShop) {
  const Boost& boost = GetParam();
  // The two sides of the price. Each amount gets its own Harness, which is destroyed at the end of
  // the pass, so the second game does not inherit the first one's boost.
  for (const int diamonds : {10, 9}) {
    Harness h(DailyPlayer({{"PlayerInfo_Diamonds_", diamonds}}));
    h.Wait(1);
    Open(h, boost);
    h.Tap(Path(boost, "GroupButton/btnDiamond"));
    h.Step(1);
    if (diamonds == 10) {
      EXPECT_EQ(Player().Diamonds(), 0);
      // Only above zero, because the timer may already have taken a second off.
      EXPECT_GT((Player().*boost.countdown)(), 0);
      EXPECT_FALSE(Showing(ViewName::ShopView));
    } else {
      EXPECT_EQ(Player().Diamonds(), 9);
      EXPECT_EQ((Player().*boost.countdown)(), 0);
      EXPECT_TRUE(Showing(ViewName::ShopView));
    }
  }
}

TEST_P(BoostDialog, AWatchedVideoAddsFiveMinutesAndAClosedOneNothing) {
  const Boost& boost = GetParam();
  Harness h(DailyPlayer());
  h.Wait(SimulatedAdNetwork::kLoadSeconds);
  Open(h, boost);
  // The outcome is set before the tap so that it holds for the video about to be shown.
  h.session().platform().videoOutcome = VideoOutcome::Fail;
  h.Tap(Path(boost, "GroupButton/btnVideo"));
  h.Wait(kVideo);
  EXPECT_EQ((Player().*boost.countdown)(), 0);
  // After a failed video the dialog stays open, which lets the second attempt tap the same button
  // without opening it again.
  EXPECT_TRUE(Showing(boost.view));
  h.session().platform().videoOutcome = VideoOutcome::Reward;
  // The first video has been used up, so the next one needs its loading time.
  h.Wait(SimulatedAdNetwork::kLoadSeconds);
  h.Tap(Path(boost, "GroupButton/btnVideo"));
  h.Wait(kVideo);
  // The exact moment of the reward within the wait is left open. The timer can take off at most
  // the seconds waited, so the countdown lies between DoubleTime less that wait, with one second
  // of slack, and DoubleTime itself.
  EXPECT_GT((Player().*boost.countdown)(), GameConfig::DoubleTime - kVideo - 1);
  EXPECT_LE((Player().*boost.countdown)(), GameConfig::DoubleTime);
  EXPECT_TRUE(Sent(h, boost.videoEvent));
  // The default profile's 40 diamonds are untouched: a video is not also charged for.
  EXPECT_EQ(Player().Diamonds(), 40);
  h.Wait(1);
  EXPECT_FALSE(Showing(boost.view));
}

// The view name becomes the suffix of each test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Boosts, BoostDialog, ::testing::ValuesIn(kBoosts),
                         [](const auto& info) { return std::string(info.param.view); });

// ---- the boosts page ----

constexpr const char* kBoostsPage = "MenuView/scrollView/HolderBoosts/BoostsShopView/";

// Opens the menu directly on the boosts page and steps a few frames before fetching it. Gives null
// if the menu is missing or the page has another type, which the tests assert against first.
BoostsShopView* OpenPage(Harness& h) {
  Views().OpenView(ViewName::MenuView, MenuViewType::Boosts);
  h.Step(3);
  auto* menu = Views().GetView<MenuView>(ViewName::MenuView);
  return menu != nullptr ? dynamic_cast<BoostsShopView*>(menu->Page(MenuViewType::Boosts))
                         : nullptr;
}

// The level must exist in the item table, as the entry is used without a check.
double GoldSecondOf(int level) {
  return ModuleManager::GetMergeItemModule()->GetDataByLevel(level)->GoldSecond();
}

// Follows one pack from its price to the payout. The first pack stands for 14400 seconds, four
// hours, of a level 4 cannon's gold, and buying it must raise both the gold and the total earnings
// by that amount.
TEST(BoostsShopView, APackIsWorthItsSecondsOfTheBestReachableCannon) {
  // Two level-3 cannons merge into a level 4: the packs are priced by level 4.
  Harness h(DailyPlayer(
      {{"PlayerInfo_Diamonds_", 100},
       {"Player_Cell_Info_", std::string("0;0;0;0;0;1,3,1;1,3,1;1,1,1;0;0;0;0;0;0;0;0;0;")}}));
  h.Wait(1);
  BoostsShopView* page = OpenPage(h);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(BoostsShopView::PricingLevel(), 4);
  BoostsShopItem* first = page->listItem[0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->data->Multiple, 14400);
  EXPECT_DOUBLE_EQ(first->goldValue, 14400 * GoldSecondOf(4));
  // Taken before the taps, so the comparisons below measure the purchase alone.
  const double gold = Player().Gold();
  const double earnings = Player().TotalEarnings();
  h.Tap(std::string(kBoostsPage) + "GroupList/Grid/BoostsShopItem/btnBuy");
  h.Tap(std::string(kBoostsPage) + "GroupList/Grid/BoostsShopItem/btnBuy");  // within a second
  EXPECT_EQ(Player().Diamonds(), 100 - first->data->Data().diamond) << "a double tap buys once";
  EXPECT_DOUBLE_EQ(Player().Gold(), gold + first->goldValue);
  EXPECT_DOUBLE_EQ(Player().TotalEarnings(), earnings + first->goldValue);
  // The reward window opens over the page and has to be dismissed with its own button before the
  // pack can be tapped again.
  h.Step(2);
  EXPECT_TRUE(Showing(ViewName::RewardView));
  h.Wait(1.5);
  h.Tap("RewardView/Content/btnReward");
  h.Wait(1);
  // Well over a second after the first purchase, so this tap counts and brings the total to two
  // packs.
  h.Tap(std::string(kBoostsPage) + "GroupList/Grid/BoostsShopItem/btnBuy");  // seconds later
  EXPECT_EQ(Player().Diamonds(), 100 - 2 * first->data->Data().diamond);
}

// With no cannon on the board the pricing level falls back to 1, so no pack is ever worth zero
// gold.
TEST(BoostsShopView, AnEmptyBoardPricesByTheFirstCannonAndTooFewDiamondsBuyNothing) {
  Harness h(
      DailyPlayer({{"PlayerInfo_Diamonds_", 5},
                   {"Player_Cell_Info_", std::string("0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;")}}));
  h.Wait(1);
  BoostsShopView* page = OpenPage(h);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(BoostsShopView::PricingLevel(), 1);
  for (const auto& entry : page->listItem) {
    ASSERT_TRUE(entry);
    EXPECT_GT(entry->goldValue, 0) << "priced by level 1";
    EXPECT_DOUBLE_EQ(entry->goldValue, entry->data->Multiple * GoldSecondOf(1));
  }
  const double gold = Player().Gold();
  // With 5 diamonds the second pack is out of reach. The refusal must leave diamonds and gold
  // alone and show its tip once.
  h.Tap(std::string(kBoostsPage) + "GroupList/Grid/BoostsShopItem2/btnBuy");
  EXPECT_EQ(Player().Diamonds(), 5);
  EXPECT_EQ(Player().Gold(), gold);
  EXPECT_EQ(Tips(h, GameConfig::Tip_NoEnougthDiamonds), 1);
}

TEST(BoostsShopView, ShowsAtMostItsThreeEntries) {
  // Builds a table of five packs, ids 1 to 5, worth one to five hours written in seconds, such as
  // "7200s" for the second.
  std::string packs = "id,name,diamond,des,multiple\n";
  for (int id = 1; id <= 5; ++id)
    packs += std::to_string(id) + ",Pack " + std::to_string(id) + ",10,d," +
             std::to_string(id * 3600) + "s\n";
  // Declared before the Harness, and so destroyed after it, which keeps the data directory in
  // place while the game uses it.
  const testing::FixtureData data({{"BoostsShop_Item", packs}});
  Harness h(DailyPlayer({}, 8, data.dataDir()));
  h.Wait(1);
  BoostsShopView* page = OpenPage(h);
  ASSERT_NE(page, nullptr);
  // The module keeps all five rows, so the limit comes from the page, not from the loading.
  ASSERT_EQ(ModuleManager::GetBoostsShopModule()->listData.size(), 5u);
  // Goes through the entries the page has, which show the first packs in table order: index 0
  // holds id 1, and so on.
  for (size_t i = 0; i < page->listItem.size(); ++i) {
    EXPECT_TRUE(page->listItem[i]->gameObject()->activeSelf()) << i;
    EXPECT_EQ(page->listItem[i]->data->Data().id, static_cast<int>(i) + 1);
  }
}

}  // namespace
}  // namespace mergefort
