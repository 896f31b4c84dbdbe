// Cannon prices, purchase counts, the buy rules by unlocked level and the quick-buy choice.
#include "modules/ShopItemData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "board/QuickBuy.h"
#include "core/Singleton.h"
#include "engine/Prefs.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "player/PlayerInfo.h"
#include "player/ProfileSession.h"
#include "support/FixtureTables.h"
#include "support/Harness.h"

namespace mergefort {
namespace {

using testing::CsvHeader;
using testing::EventRecorder;
using testing::FixtureTables;
using testing::Harness;

// Builds one MergeItem_Item row whose id equals its level. With this level as the highest
// unlocked, byGold is the top level sold for gold and byDiamond the top level sold for diamonds.
// Level 5 has 3 and 4, so it sells levels 1-3 for gold and 4 for diamonds.
std::string Cannon(int level, double goldSecond, int byGold, int byDiamond) {
  const std::string l = std::to_string(level);
  return l + "," + l + ",C" + l + ",1,1,900,1,1;1,1;1,1," + std::to_string(byGold) + "," +
         std::to_string(byDiamond) + ",1,c,s" + l + ",g,M,D,1," + std::to_string(goldSecond) +
         ",0,,5\n";
}

// Eight levels. Per gold a second, level 2 is the cheapest of 1..2 (1000 / 2) and level 3 of 1..4
// (100 / 5).
const FixtureTables& Fixture() {
  // Built on first use and then shared, so every session in this file reads the same tables.
  static const FixtureTables tables({
      {"MergeItem_Item", CsvHeader("MergeItem_Item") + Cannon(1, 1, 1, 1) + Cannon(2, 2, 1, 2) +
                             Cannon(3, 5, 2, 3) + Cannon(4, 4, 2, 4) + Cannon(5, 10, 3, 4) +
                             Cannon(6, 10, 4, 5) + Cannon(7, 10, 5, 6) + Cannon(8, 10, 6, 7)},
      {"Shop_Item",
       "id,itemID,firstPrice,diamondBuy\n1,1,1000,4\n2,2,1000,6\n3,3,100,8\n4,4,100,9\n"
       "5,5,100,10\n6,6,5000,11\n7,7,9000,12\n8,8,9000,13\n"},
      {"Shop_Config", "id,name,desc,type,rewardId,icon,parameter\n"},
      {"Shop_Tech", "id,desc,iconName,price,parameter\n2,Prices,i,10|20|40,100|90|80\n"},
  });
  return tables;
}

// A session with just the two modules that prices and buy rules read, registered by hand once the
// harness exists. The accessors go through the singletons, so they are valid only while a session
// is alive.
class ShopSession {
 public:
  ShopSession() : harness_({.dataDir = Fixture().dataDir(), .scene = ""}) {
    ModuleManager& modules = Singleton<ModuleManager>::GetSingleton();
    modules.RegisterDataModule(std::make_shared<MergeItemModule>());
    modules.RegisterDataModule(std::make_shared<ShopItemModule>());
  }
  ShopItemModule& shop() { return *ModuleManager::GetShopModule(); }
  // The lookup is dereferenced directly, so the id must be one of the fixture's rows, 1 to 8. The
  // reference is to the module's own row, which lets tests compare addresses.
  ShopItemData& row(int id) { return *shop().GetDataByID(id); }
  PlayerInfo& player() { return Singleton<PlayerInfo>::GetSingleton(); }
  engine::Prefs& prefs() { return harness_.engine().prefs(); }

 private:
  Harness harness_;
};

// The growth per purchase is 15% for level 1 and 17.5% for levels 2 and 7, rounded to a whole
// price. Two purchases at level 1 give 1322 because 1.15 in single precision lies slightly low, so
// the product stays under 1322.5. Exact comparison is deliberate: a switch to double arithmetic
// would turn the 117 cases into 118.
TEST(ShopItemData, GoldPricesGrowPerPurchaseInSinglePrecision) {
  struct Case {
    double firstPrice;
    int level, count;
    double expected;
  } cases[] = {
      {1000, 1, 0, 1000},
      {1000, 1, 1, 1150},
      {1000, 1, 2, 1322},
      {1000, 1, 3, 1521},
      {1000, 2, 0, 1000},
      {1000, 2, 1, 1175},
      {1000, 2, 2, 1381},
      {1000, 2, 3, 1622},
      // 1.175 in single precision lies just below 1.175: 117.4999952 rounds down.
      {100, 2, 1, 117},
      {100, 7, 1, 117},
      // Past the largest float the price stops growing.
      {1, 1, 1000, std::round(double{std::numeric_limits<float>::max()})},
      {1, 2, std::numeric_limits<int>::max(),
       std::round(double{std::numeric_limits<float>::max()})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShopItemData::GrownPrice(c.firstPrice, c.level, c.count), c.expected)
        << c.firstPrice << " level " << c.level << " x" << c.count;
}

// Setting the count does three things together: it stores the number under the cannon's level,
// posts one change event carrying the row itself, and moves the gold price. Three purchases give
// 1000 * 1.175^3, rounded to 1622.
TEST(ShopItemData, BuyCountIsStoredByCannonLevelAndAnnounced) {
  ShopSession s;
  EventRecorder changes(EventNameList::OnShopItemPriceChange);
  s.row(2).BuyCount(3);
  EXPECT_EQ(s.prefs().GetInt("ShopItemData_BuyCount_Level_2"), 3);
  EXPECT_EQ(s.row(2).BuyCount(), 3);
  // Checks that one change posts one event, and guards the index below.
  ASSERT_EQ(changes.posts.size(), 1u);
  EXPECT_EQ(changes.posts[0].As<ShopItemData*>(), &s.row(2));
  EXPECT_EQ(s.row(2).Price(ShopUnLockType::Gold), 1622);
  EXPECT_EQ(s.row(2).goldPrice, 1622);
}

// One purchase of the price tech selects the second entry of 100|90|80, so gold prices drop to
// 90%. The factor applies after growth and rounding: 100 grows to 117, then becomes 105.3.
TEST(ShopItemData, TheTechUpgradeScalesGoldButNotDiamondPrices) {
  ShopSession s;
  s.shop().GetTechDataByID(ShopItemData::kPriceTechId)->BuyCount(1);  // parameter 90
  EXPECT_NEAR(s.row(1).Price(ShopUnLockType::Gold), 900, 1e-3);
  s.row(3).BuyCount(1);
  EXPECT_NEAR(s.row(3).Price(ShopUnLockType::Gold), 117 * 0.9, 1e-4);  // decimals stay
  EXPECT_EQ(s.row(3).Price(ShopUnLockType::Diamonds), 8);              // unchanged by purchases
  EXPECT_EQ(s.row(3).Price(ShopUnLockType::Lock), 0);
}

TEST(ShopItemModule, ClearingTheCountsBringsBackFirstPrices) {
  ShopSession s;
  s.row(1).BuyCount(2);
  s.row(5).BuyCount(4);
  // Created after the purchases above, so it records only the events posted by the clearing.
  EventRecorder changes(EventNameList::OnShopItemPriceChange);
  s.shop().ClearDatasCount();
  // Every row announces a change, including those that were never bought.
  EXPECT_EQ(changes.posts.size(), s.shop().listData.size());
  EXPECT_EQ(s.row(1).Price(ShopUnLockType::Gold), 1000);
  EXPECT_EQ(s.row(5).Price(ShopUnLockType::Gold), 100);
}

// GetCanBuyMaxLevel answers twice: the currency through its reference argument and a level as its
// result. For a level on sale the result is that level; otherwise it is the highest unlocked level
// needed to buy it for gold. An unlocked level that is not on sale gives None, one above the
// highest gives Lock.
TEST(ShopItemModule, WhatALevelCanBeBoughtWithFollowsTheUnlockedLevel) {
  ShopSession s;
  struct Case {
    int unlocked, level;
    ShopUnLockType type;
    int returned;
  } cases[] = {
      {5, 3, ShopUnLockType::Gold, 3},      // level 5 sells up to 3 for gold
      {5, 4, ShopUnLockType::Diamonds, 4},  // and up to 4 for diamonds
      // Not for sale: the level of the first row whose unlockLevelByGold is the level asked.
      {5, 5, ShopUnLockType::None, 7},
      {5, 6, ShopUnLockType::Lock, 8},
      {8, 6, ShopUnLockType::Gold, 6},
      {8, 9, ShopUnLockType::Lock, 8},  // no such row: the last row's level
  };
  for (const Case& c : cases) {
    s.player().UnLockMaxItemLevel(c.unlocked);
    // Starts as Ads, which no case expects, so a call that left the argument untouched would fail.
    ShopUnLockType type = ShopUnLockType::Ads;
    EXPECT_EQ(s.shop().GetCanBuyMaxLevel(type, c.level), c.returned)
        << "unlocked " << c.unlocked << " level " << c.level;
    EXPECT_EQ(type, c.type) << "unlocked " << c.unlocked << " level " << c.level;
  }
}

// The candidates run from level 1 to four below the highest, and level 1 stays on offer even when
// that leaves nothing. With 6 unlocked, level 2 wins at 500 gold per unit of income against 1000;
// with 7, level 3 joins at 20 and wins. At 8, level 4 costs 25 and loses.
TEST(QuickBuy, OffersTheCheapestIncomeAmongLevelsFourBelowTheHighest) {
  ShopSession s;
  struct Case {
    int unlocked, expected;
  } cases[] = {{1, 1}, {5, 1}, {6, 2}, {7, 3}, {8, 3}};
  for (const Case& c : cases) {
    s.player().UnLockMaxItemLevel(c.unlocked);
    EXPECT_EQ(QuickBuy::ChooseLevel(), c.expected) << "unlocked " << c.unlocked;
    EXPECT_EQ(QuickBuy::ChooseShopItem(), &s.row(c.expected));
  }
  // Twenty purchases make level 3 dearer per gold a second (about 2514 / 5) than level 4
  // (100 / 4).
  s.player().UnLockMaxItemLevel(8);
  // Shows that the choice follows the current, grown price and not the first price of the table.
  s.row(3).BuyCount(20);
  EXPECT_EQ(QuickBuy::ChooseLevel(), 4);
}

}  // namespace
}  // namespace mergefort
