// The data modules: lookups take the first matching row in file order, derived values are parsed
// once, and a table that is not there leaves a module that finds nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/LocalModelManager.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "modules/ConfModule.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "modules/StageModule.h"
#include "player/PlayerInfo.h"
#include "support/FixtureTables.h"
#include "support/Harness.h"

namespace mergefort {
namespace {

using testing::CsvHeader;
using testing::ExpectErrors;
using testing::FixtureTables;
using testing::Harness;

// Two rows share level 2; row 12 is the level-5 cannon with a gold-per-second in seconds form.
const FixtureTables& Fixture() {
  // Static, so the tables are built on the first call and shared by the tests after it. A test
  // must not change them. Shop_Item and Shop_Config are left out on purpose: the missing-table
  // test depends on that.
  static const FixtureTables tables({
      {"MergeItem_Item", CsvHeader("MergeItem_Item") +
                             "1,1,A,2,1,900,1,1;1,1;1,1,1,1,1,c,s,g,M1,D1,24,1.2,0,,5\n"
                             "2,2,B,4,1,900,1,3;6,2;4,3.5,1,1,1,c,s,g,M2,D2,120,2.5,0,,5\n"
                             "7,2,B2,4,1,900,1,1;2,1;1,9,2,1,1,c,s,g,M2,D2,1,99,0,,5\n"
                             "12,5,C,8,1,900,1,1;1,1;1,1,4,1,1,c,s,g,M3,D3,1,14400s,0,,5\n"},
      {"Conf_Item", "key,value,desc\nPrivacyUrl,https://example.com/p,\nprivacyurl,lower,\n"},
      {"Stage_Item",
       "id,type,cubeBaseLife,lifeRevenue,cubeNumber,rowMiniNum,rowDelayTime,cubeMoveSpeed\n"
       "1,0,6,1,6,1,4,2.5\n10,1,60,2,1,1,4,2\n"},
      {"Shop_Tech", "id,desc,iconName,price,parameter\n1,Damage,i,10|20|40,100|90|80\n"},
  });
  return tables;
}

TEST(MergeItemModule, LooksUpTheFirstRowOfALevelIdOrGoldUnlockLevel) {
  // The harness comes first because it points the data directory at the fixture, and the module
  // reads its rows from there when it is constructed.
  Harness h({.dataDir = Fixture().dataDir(), .scene = ""});
  MergeItemModule module;
  ASSERT_EQ(module.listData.size(), 4u);
  EXPECT_EQ(module.GetDataByLevel(2)->Data().id, 2);  // not 7, the later row of level 2
  EXPECT_EQ(module.GetDataByID(7)->Data().name, "B2");
  // Row 12 is the one with 4 as its gold unlock level, although its own level is 5, so the two
  // lookups cannot be mixed up unnoticed.
  EXPECT_EQ(module.GetDataByUnLockLevel(4)->Data().id, 12);
  // The levels in the table are 1, 2, 2 and 5. A level in the gap gives null, not the nearest row.
  EXPECT_EQ(module.GetDataByLevel(3), nullptr);
  EXPECT_EQ(module.GetDataByID(3), nullptr);
  EXPECT_EQ(module.GetDataByUnLockLevel(9), nullptr);
}

TEST(MergeItemModule, ParsesItsNumbersOnceAtConstruction) {
  Harness h({.dataDir = Fixture().dataDir(), .scene = ""});
  MergeItemModule module;
  const MergeItemData& two = *module.GetDataByID(2);
  // The pairs in row 2 are split into lower and upper bound: "3;6" gives the gift levels 3 and 6,
  // "2;4" the golden dragon levels 2 and 4.
  EXPECT_EQ(two.GetGiftMinLevel(), 3);
  EXPECT_EQ(two.GetGiftMaxLevel(), 6);
  EXPECT_EQ(two.GetGoldenDragonDataMinLevel(), 2);
  EXPECT_EQ(two.GetGoldenDragonDataMaxLevel(), 4);
  EXPECT_EQ(two.MergetExp(), 3.5);
  EXPECT_EQ(two.DeleteItemValue(), 120);
  EXPECT_EQ(two.goldSecond, 2.5);
  // The table holds "14400s" here; the trailing s is dropped and the number kept as it is.
  EXPECT_EQ(module.GetDataByID(12)->goldSecond, 14400);
}

// The factors of the running boosts are added, not multiplied: 2 each for speed, revenue and
// damage, 5 for five-earning, and 1 when none runs. Speed with five-earning is 2 + 5 = 7, so 2.5 *
// 7 = 17.5 a second; all four give 2 + 5 + 2 + 2 = 11. A time counts as running when it is above
// zero, however long it is, so 1 and 300 act alike and -3 acts like 0.
TEST(MergeItemData, BoostsAddUpToTheGoldPerSecond) {
  Harness h({.dataDir = Fixture().dataDir(), .scene = ""});
  MergeItemModule module;
  const MergeItemData& cannon = *module.GetDataByID(2);  // 2.5 a second
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  struct Case {
    int speed, five, revenue, damage;
    double multiple;
  };
  for (const Case c : {
           Case{0, 0, 0, 0, 1},
           Case{0, 60, 0, 0, 5},
           Case{300, 0, 0, 0, 2},
           Case{1, 1, 0, 0, 7},
           Case{300, 0, 300, 0, 4},
           Case{300, 60, 0, 300, 9},
           Case{1, 1, 1, 1, 11},
           Case{0, 0, 5, 0, 2},
           Case{0, 0, 5, 5, 4},
           Case{0, 0, 0, 1, 2},
           Case{-3, 0, 0, 0, 1},
       }) {
    // All four times are set in each round because the player is a singleton: a boost left from
    // the previous case would change the sum.
    player.DoubleSpeedTime(c.speed);
    player.FiveEarningTime(c.five);
    player.DoubleRevenueTime(c.revenue);
    player.DoubleDamageTime(c.damage);
    EXPECT_EQ(cannon.GoldSecond(), 2.5 * c.multiple)
        << c.speed << " " << c.five << " " << c.revenue << " " << c.damage;
  }
}

// The table has both PrivacyUrl and privacyurl as separate rows. A lookup that ignored case would
// return the first row for the second key, and would find something for the all-capitals key.
TEST(ConfModule, KeysMatchExactlyIncludingLetterCase) {
  Harness h({.dataDir = Fixture().dataDir(), .scene = ""});
  ConfModule module;
  EXPECT_EQ(module.GetItemDataByID("PrivacyUrl")->Data().value, "https://example.com/p");
  EXPECT_EQ(module.GetItemDataByID("privacyurl")->Data().value, "lower");
  EXPECT_EQ(module.GetItemDataByID("PRIVACYURL"), nullptr);
}

TEST(StageModule, TellsBossStagesFromNormalOnes) {
  Harness h({.dataDir = Fixture().dataDir(), .scene = ""});
  StageModule module;
  // Stage 1 has 0 in the type column and stage 10 has 1.
  EXPECT_EQ(module.GetItemDataByID(1)->Type, StageItemData::StageType::Normal);
  EXPECT_EQ(module.GetItemDataByID(10)->Type, StageItemData::StageType::Boss);
  EXPECT_EQ(module.GetItemDataByID(2), nullptr);
}

TEST(DataModules, AMissingTableGivesAModuleThatFindsNothing) {
  Harness h({.dataDir = Fixture().dataDir(), .scene = ""});
  // Declared before the module so that it is in place for errors raised while the module is built
  // as well as during the lookups.
  ExpectErrors expected(h, "Pack/ExcelData/Shop_Config not Find");
  ShopItemModule shop;  // Shop_Item and Shop_Config are missing, Shop_Tech is there
  EXPECT_TRUE(shop.listData.empty());
  EXPECT_EQ(shop.GetDataByID(1), nullptr);
  EXPECT_EQ(shop.GetConfigDataByID(1), nullptr);
  // The tables are independent: the missing ones do not stop the tech rows from loading.
  EXPECT_NE(shop.GetTechDataByID(1), nullptr);
}

TEST(ModuleManager, RegistersByNameAndALaterModuleReplacesTheEarlier) {
  Harness h({.dataDir = Fixture().dataDir(), .scene = ""});
  ModuleManager& modules = Singleton<ModuleManager>::GetSingleton();
  EXPECT_EQ(ModuleManager::GetMergeItemModule(), nullptr);
  auto first = std::make_shared<MergeItemModule>();
  auto second = std::make_shared<MergeItemModule>();
  modules.RegisterDataModule(first);
  EXPECT_EQ(ModuleManager::GetMergeItemModule(), first.get());
  modules.RegisterDataModule(second);
  EXPECT_EQ(ModuleManager::GetMergeItemModule(), second.get());
  // A name that is registered but asked for as the wrong module type gives null, so callers have
  // to check the result even for a known name.
  EXPECT_EQ(modules.GetDataModule<ConfModule>("MergeItemData"), nullptr);  // another type
  EXPECT_EQ(modules.GetDataModule<MergeItemModule>("Nothing"), nullptr);
  modules.UnRegisterDataModule(*second);
  // The first module does not come back: the second took its place under the same name, so one
  // removal leaves no key at all.
  EXPECT_EQ(ModuleManager::GetMergeItemModule(), nullptr);
  EXPECT_EQ(modules.GetAllKeys().size(), 0u);
}

// Records which tech data announced a price change, in order. It registers itself for its own
// lifetime; the destructor must bind the same object and method as the constructor, or the
// dispatcher would keep a handler to a destroyed listener.
class TechPriceListener {
 public:
  TechPriceListener() {
    EventDispatcher::Instance().AddListenerTrigger(
        EventNameList::OnShopTechPriceChange, EventHandler::Bind(this, &TechPriceListener::On));
  }
  ~TechPriceListener() {
    EventDispatcher::Instance().RemoveListenerTrigger(
        EventNameList::OnShopTechPriceChange, EventHandler::Bind(this, &TechPriceListener::On));
  }
  void On(const EventData& data) { posted.push_back(data.As<ShopTechData*>()); }
  std::vector<ShopTechData*> posted;
};

TEST(ShopTechData, StartsAtTheFirstLevelAndStopsAtTheLast) {
  Harness h({.dataDir = Fixture().dataDir(), .scene = ""});
  ShopTechData tech(
      Singleton<LocalModelManager>::GetSingleton().GetShop_TechModelInstance().GetElementById(1));
  // Created before the first RaiseLevel, so that no announcement is missed.
  TechPriceListener listener;
  EXPECT_EQ(tech.Type, TechDataType::Damage);
  EXPECT_EQ(tech.GetPriceListsCount(), 3);
  struct Step {
    int buyCount;
    int price;
    float param;
  };
  // The fixture row lists prices 10|20|40 and parameters 100|90|80, and the buy count is the index
  // into both. The last step is repeated because the third raise has no further level to go to and
  // must leave everything as it was.
  const Step steps[] = {{0, 10, 100}, {1, 20, 90}, {2, 40, 80}, {2, 40, 80}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    // Step 0 checks the state before any raise, so four steps make three raises.
    if (i > 0)
      tech.RaiseLevel();
    EXPECT_EQ(tech.BuyCount(), steps[i].buyCount) << i;
    EXPECT_EQ(tech.GetCurrentPrice(), steps[i].price) << i;
    EXPECT_EQ(tech.GetCurrentParam(), steps[i].param) << i;
  }
  // Three raises give three announcements: the one at the last level is posted too, even though
  // the price stays 40.
  EXPECT_EQ(listener.posted, (std::vector<ShopTechData*>{&tech, &tech, &tech}));
  EXPECT_EQ(h.engine().prefs().GetInt("ShopTechData_BuyCount_Level_1"), 2);
}

TEST(ShopTechData, AStoredLevelOutsideTheListsReadsTheNearestLevel) {
  Harness h({.dataDir = Fixture().dataDir(), .scene = ""});
  ShopTechData tech(
      Singleton<LocalModelManager>::GetSingleton().GetShop_TechModelInstance().GetElementById(1));
  struct Case {
    int stored;
    int price;
  };
  for (const Case c : {Case{99, 40}, Case{-5, 10}}) {
    // Written after tech was constructed, so the price has to be worked out from the stored count
    // at each call. With three prices, 99 reads the last one, 40, and -5 the first, 10.
    h.engine().prefs().SetInt("ShopTechData_BuyCount_Level_1", c.stored);
    EXPECT_EQ(tech.GetCurrentPrice(), c.price) << c.stored;
  }
}

}  // namespace
}  // namespace mergefort
