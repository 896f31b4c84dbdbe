// The buy-level-up roll after a gold purchase in the shop, and the cannon it holds: kept in the
// save while the offer holds it, delivered once.
#include "features/levelup/BuyLevelUpRoll.h"

#include <gtest/gtest.h>

#include <string>

#include "config/GameEnums.h"
#include "core/Singleton.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "player/PendingRewards.h"
#include "player/PlayerInfo.h"
#include "support/EventRecorder.h"
#include "support/Harness.h"

namespace mergefort {
namespace {

using testing::EventRecorder;
using testing::GuidePlayed;
using testing::Harness;

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

const MergeItemData& Cannon(int level) {
  return *ModuleManager::GetMergeItemModule()->GetDataByLevel(level);
}

// The caller's entries go first in the list. Both unlocked-level keys get the same value, so a
// test gives one number for the best cannon.
testing::HarnessOptions Unlocked(int level, PrefEntries more = {}) {
  more.emplace_back("PlayerInfo_ID_", std::string("1"));
  more.emplace_back("UnLockItemMaxLevel_", level);
  more.emplace_back("TotalUnLockItemMaxLevel_", level);
  return {.prefs = GuidePlayed(std::move(more))};
}

// The chance is saved on the player and adds up from miss to miss, so the order of the cases
// matters: the totals checked are 2, 4, 8 and 14.
TEST(BuyLevelUpRoll, ThePurchasesThatMissRaiseTheChanceByTheirDistance) {
  Harness h(Unlocked(8));
  h.Wait(1);
  struct Case {
    int bought;
    int added;  // the AddProbability of the distance 8 - bought
  } cases[] = {{8, 2}, {6, 2}, {5, 4}, {2, 6}};
  int chance = 0;
  for (const Case& c : cases) {
    EXPECT_FALSE(BuyLevelUpRoll::Roll(Cannon(c.bought))) << c.bought;
    chance += c.added;
    EXPECT_EQ(Player().BuyLevelUpProbability(), chance) << c.bought;
  }
}

TEST(BuyLevelUpRoll, NothingBeforeTheSecondLevel) {
  // Starts with a full chance of 100, so only the level can stop the offer. The chance must also
  // stay at 100: a refused roll neither spends nor raises it.
  Harness h(Unlocked(1, {{"PlayerInfo_BuyLevelUpProbability_", 100}}));
  h.Wait(1);
  EXPECT_FALSE(BuyLevelUpRoll::Roll(Cannon(1)));
  EXPECT_EQ(Player().BuyLevelUpProbability(), 100);
}

TEST(BuyLevelUpRoll, AFiredOfferTakesThePurchaseOverAndDeliversItOnce) {
  Harness h(Unlocked(8, {{"PlayerInfo_BuyLevelUpProbability_", 100}, {"UserGuide_ID_4", 1}}));
  h.Wait(1);
  // Listens from before the roll, so that a cannon delivered too early, while the offer still
  // shows, would be caught as well.
  EventRecorder created(EventNameList::CreateMergeItem);
  EXPECT_TRUE(BuyLevelUpRoll::Roll(Cannon(3)));
  EXPECT_EQ(Player().BuyLevelUpProbability(), 0);
  // The offer holds the bought cannon until it closes; closed without upgrading, it delivers the
  // cannon as bought, once.
  h.Wait(1);
  EXPECT_TRUE(created.posts.empty());
  EXPECT_EQ(PendingRewards::BoughtCannon(), Cannon(3).Data().id);
  // The second tap comes with no wait in between, while the first is still closing the view; it
  // must not deliver a second cannon.
  h.Tap("BuyLevelUpView/Content/btnClose");
  h.Tap("BuyLevelUpView/Content/btnClose");
  h.Wait(1);
  ASSERT_EQ(created.posts.size(), 1u);
  // The event carries the create type at index 0 and the cannon's id at index 1.
  EXPECT_EQ(created.posts[0][1].As<int>(), Cannon(3).Data().id);
  EXPECT_EQ(PendingRewards::BoughtCannon(), 0);
}

TEST(PendingRewards, ACannonHeldWhenTheAppWentIsDeliveredAtTheNextStartOnce) {
  Harness h(
      Unlocked(8, {{"PendingReward_BoughtCannon_", 4},
                   {"Player_Cell_Info_", std::string("0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;")}}));
  h.Wait(1);
  EXPECT_EQ(PendingRewards::BoughtCannon(), 0);
  // A filled cell is stored as "1,level,...", so "1,4," shows that the held cannon reached the
  // saved board.
  EXPECT_NE(h.Dump()["prefs"]["Player_Cell_Info_"]["value"].get<std::string>().find("1,4,"),
            std::string::npos);
  // The first start has cleared the held cannon; if it were delivered again here, the board would
  // hold two pieces instead of one.
  h.Restart();
  h.Wait(1);
  int pieces = 0;
  const nlohmann::json dump = h.Dump();
  for (const auto& cell : dump["board"])
    pieces += !cell["piece"].is_null();
  EXPECT_EQ(pieces, 1);
}

TEST(PendingRewards, EveryCannonThatFoundNoCellWaitsAsAnEggAcrossARestart) {
  Harness h(Unlocked(
      8, {{"Player_Cell_Info_",
           std::string("0;0;0;0;0;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;1,1,1;"
                       "1,1,1;1,1,1;")}}));
  h.Wait(1);
  // The cells from the sixth on are full, and the five empty ones in front take no bought cannon,
  // so both purchases must end in the egg queue.
  for (int i = 0; i < 2; ++i)
    EventDispatcher::Instance().InvokeTrigger(EventNameList::CreateMergeItem,
                                              EventData::Array(CreateItemType::Buy, 3));
  EXPECT_EQ(Player().DragonEggQueue(), 2);
  h.Restart();
  h.Wait(1);
  EXPECT_EQ(Player().DragonEggQueue(), 2);
}

}  // namespace
}  // namespace mergefort
