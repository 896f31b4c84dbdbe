// The shop and the coin supply on the real game: purchases name the cannon's item id, a video
// pays only the view that asked for it, and nothing is sold for nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/MainView.h"
#include "board/QuickBuy.h"
#include "core/Singleton.h"
#include "features/rewards/CoinSupplyView.h"
#include "features/shop/ShopMergeItem.h"
#include "features/shop/ShopView.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "platform/SimulatedAdNetwork.h"
#include "player/PlayerInfo.h"
#include "support/BoardPieces.h"
#include "support/EventRecorder.h"
#include "support/FixtureTables.h"
#include "support/Harness.h"
#include "ui/ShopViewType.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {
namespace {

using testing::EventRecorder;
using testing::GuidePlayed;
using testing::Harness;
using testing::PieceLevels;

constexpr const char* kBoard = "0;0;0;0;0;1,1,1;0;0;0;0;0;0;0;0;0;0;0;";
constexpr const char* kEmptyBoard = "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;";

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

ViewManager& Views() {
  return Singleton<ViewManager>::GetSingleton();
}

// A player past the guide with cannons up to `level` (8 sells levels 1-5 for gold and 6-7 for
// diamonds), 100000 gold and 40 diamonds.
testing::HarnessOptions Shopper(const char* board = kBoard, std::string dataDir = {},
                                int level = 8) {
  PrefEntries prefs = GuidePlayed({{"PlayerInfo_ID_", std::string("1")},
                                   {"UnLockItemMaxLevel_", level},
                                   {"TotalUnLockItemMaxLevel_", level},
                                   {"PlayerInfo_Gold_", std::string("100000")},
                                   {"PlayerInfo_Diamonds_", 40},
                                   {"Player_Cell_Info_", std::string(board)}});
  for (int id = 4; id <= 8; ++id)
    prefs.emplace_back(PlayerPrefsTool::UserGuideKey(id), engine::PrefValue{1});
  testing::HarnessOptions options{.prefs = prefs};
  if (!dataDir.empty())
    options.dataDir = std::move(dataDir);
  return options;
}

ShopView* OpenShop(Harness& h, ShopViewType tab = ShopViewType::Armory) {
  h.Wait(1);  // the game has started
  auto* shop = Views().OpenView<ShopView>(ViewName::ShopView, tab);
  h.Wait(1);
  return shop;
}

std::string Element(int level, const char* button) {
  return "ShopView/Content/scrollView1/grid1/ShopMergeItem" + std::to_string(level) + "/" + button;
}

// A fixture table with 100 added to the first `columns` fields of every row.
std::string Offset(const std::string& table, int columns) {
  std::ifstream in(testing::FixtureTableSources() / (table + ".csv"));
  std::ostringstream out;
  std::string line;
  std::getline(in, line);
  out << line << "\n";
  while (std::getline(in, line)) {
    std::string rest = line;
    for (int c = 0; c < columns; ++c) {
      const size_t comma = rest.find(',');
      out << std::stoi(rest.substr(0, comma)) + 100 << ",";
      rest = rest.substr(comma + 1);
    }
    out << rest << "\n";
  }
  return out.str();
}

// The game's data with every cannon's id and shop row 100 above its level, as a table may number
// them: the board finds a bought cannon only by its id.
testing::FixtureData OffsetIdData() {
  return testing::FixtureData(
      {{"MergeItem_Item", Offset("MergeItem_Item", 1)}, {"Shop_Item", Offset("Shop_Item", 2)}});
}

TEST(ShopView, EveryPurchasePathDeliversTheCannonOfItsItemId) {
  const testing::FixtureData data = OffsetIdData();
  // Level 7 sells levels 1-4 for gold and 5-6 for diamonds, and offers level 5 for a video.
  Harness h(Shopper(kEmptyBoard, data.dataDir(), 7));
  h.Wait(7);  // the video offer is up
  OpenShop(h);
  h.Tap(Element(3, "btnBuy"));  // gold
  h.Tap(Element(6, "btnBuy"));  // diamonds
  h.Wait(1);
  std::vector<int> levels = PieceLevels(h);
  std::sort(levels.begin(), levels.end());
  EXPECT_EQ(levels, (std::vector<int>{3, 6}));
  h.Tap(Element(5, "btnVideo"));
  h.Wait(SimulatedAdNetwork::kVideoSeconds + 1);
  levels = PieceLevels(h);
  std::sort(levels.begin(), levels.end());
  EXPECT_EQ(levels, (std::vector<int>{3, 5, 6}));
}

TEST(ShopView, ADiamondPurchaseRaisesTheGoldPriceOfItsLevel) {
  Harness h(Shopper());
  OpenShop(h);
  ShopItemData& level6 = *ModuleManager::GetShopModule()->GetDataByID(6);
  const double before = level6.Price(ShopUnLockType::Gold);
  h.Tap(Element(6, "btnBuy"));
  EXPECT_EQ(Player().Diamonds(), 28);
  EXPECT_EQ(level6.BuyCount(), 1);
  EXPECT_EQ(level6.Price(ShopUnLockType::Gold), ShopItemData::GrownPrice(before, 6, 1));
}

TEST(ShopView, AFullBoardSellsNothing) {
  Harness h(Shopper(
      "0;0;0;0;0;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;"));
  OpenShop(h);
  EventRecorder bought(EventNameList::CreateMergeItem);
  h.Tap(Element(3, "btnBuy"));
  h.Tap(Element(6, "btnBuy"));
  EXPECT_TRUE(bought.posts.empty());
  EXPECT_EQ(Player().Gold(), 100000);
  EXPECT_EQ(Player().Diamonds(), 40);
}

// Every open dialog with a video button listens to the outcome; only the one that asked pays.
TEST(ShopView, AVideoPaysOnlyTheViewThatAskedForIt) {
  Harness h(Shopper());
  h.Wait(SimulatedAdNetwork::kLoadSeconds);
  ShopView* shop = OpenShop(h);
  auto* supply = Views().OpenView<CoinSupplyView>(
      ViewName::CoinSupplyView,
      CoinSupplyOffer{ModuleManager::GetShopModule()->GetDataByID(1), 750});
  h.Wait(1);
  EventRecorder bought(EventNameList::CreateMergeItem);
  const double gold = Player().Gold();
  h.Tap("CoinSupplyView/Content/GroupButton/btnVideo");
  h.Wait(SimulatedAdNetwork::kVideoSeconds + 1);
  EXPECT_EQ(Player().Gold(), gold + 750) << "the supply, once";
  EXPECT_FALSE(supply->IsOpen());
  EXPECT_TRUE(bought.posts.empty()) << "the shop asked for nothing";
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_EQ(shop->videoRewardId, -1);
}

TEST(CoinSupplyView, ASupplyWorthNothingIsRefusedAndCostsNothing) {
  Harness h(Shopper());
  h.Wait(SimulatedAdNetwork::kLoadSeconds);
  Views().OpenView(ViewName::CoinSupplyView,
                   CoinSupplyOffer{ModuleManager::GetShopModule()->GetDataByID(1), 0});
  h.Wait(1);
  h.Tap("CoinSupplyView/Content/GroupButton/btnDiamond");
  h.Tap("CoinSupplyView/Content/GroupButton/btnVideo");
  h.Wait(SimulatedAdNetwork::kVideoSeconds + 1);
  EXPECT_EQ(Player().Diamonds(), 40);
  EXPECT_FALSE(h.Dump()["ads"]["videoOut"].get<bool>());
  EXPECT_EQ(h.Dump()["ads"]["network"]["shown"], 0);
  EXPECT_EQ(h.Dump()["tips"][0]["text"], "Put cannons on the runway first.");
}

TEST(ShopBillingItem, APackWorthNothingIsRefusedAndCostsNothing) {
  Harness h(Shopper(kEmptyBoard));
  OpenShop(h, ShopViewType::Shop);
  h.Tap("ShopView/Content/scrollView2/grid2/ShopBillingItem1/btnBuy");
  EXPECT_EQ(Player().Diamonds(), 40);
  EXPECT_EQ(Player().Gold(), 100000);
  EXPECT_EQ(h.Dump()["tips"][0]["text"], "Put cannons on the runway first.");
}

TEST(CoinSupplyView, NamesTheCannonByItsLevel) {
  const testing::FixtureData data = OffsetIdData();
  Harness h(Shopper(kBoard, data.dataDir()));
  h.Wait(1);
  Views().OpenView(ViewName::CoinSupplyView,
                   CoinSupplyOffer{ModuleManager::GetShopModule()->GetDataByID(103), 750});
  h.Wait(1);
  EXPECT_EQ(h.Dump(true)["ui"]["Game/UI Root/CoinSupplyView/Content/lblDes"],
            "Dont have enough coin for Cannon 3.Here is coin supply for you!");
  EXPECT_EQ(h.Dump(true)["ui"]["Game/UI Root/CoinSupplyView/Content/GroupGold/lblGold"], "750");
}

}  // namespace
}  // namespace mergefort
