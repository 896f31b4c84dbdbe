// The daily quests on the real game: what counts and how often, collecting exactly once (also
// across a quit), the page's lines and its all-done panel, and the daily reset.
#include <gtest/gtest.h>

#include <string>

#include "core/Singleton.h"
#include "features/DailyFixture.h"
#include "modules/ModuleManager.h"
#include "modules/QuestsModule.h"
#include "player/PlayerInfo.h"
#include "support/EventRecorder.h"
#include "support/FixtureTables.h"

namespace mergefort {
namespace {

using testing::DailyPlayer;
using testing::Harness;
using testing::kQuestsPage;

// Two quests: 10 merges for 500 gold, 1 video for 5 diamonds.
const std::string kQuests =
    "id,des,type,count,reward,note\n1,Merge %d times,1,10,1;500,\n2,Watch %d video,2,1,2;5,\n";

// Today's counters, stored after today's reset.
PrefEntries Today(int merges, int videos, PrefEntries more = {}) {
  more.emplace_back("PlayerInfo_Quests_Reset_Day_", std::string(testing::kToday));
  more.emplace_back("PlayerInfo_MergeCount_", merges);
  more.emplace_back("PlayerInfo_VideoCount_", videos);
  return more;
}

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

QuestsData* Quest(int id) {
  return ModuleManager::GetQuestsModule()->GetDataByID(id);
}

nlohmann::json Quests(Harness& h) {
  return h.Dump()["quests"];
}

std::string Line(int n) {
  return std::string(kQuestsPage) + "scrollView/grid/QuestsItem" + std::to_string(n) + "/";
}

void OpenQuests(Harness& h) {
  h.Wait(SimulatedAdNetwork::kLoadSeconds);
  h.Tap("MainView/Function/btnQuests");
  h.Wait(0.5);
}

// Two level-1 cannons side by side on the merge area.
PrefEntries TwoCannons(PrefEntries more = {}) {
  more.emplace_back("Player_Cell_Info_", std::string("0;0;0;0;0;1,1,1;1,1,1;0;0;0;0;0;0;0;0;0;0;"));
  return more;
}

TEST(Quests, ACounterPastTheTargetShowsTheTargetAndCompletesTheQuest) {
  const testing::FixtureData data({{"Quests_Item", kQuests}});
  Harness h(DailyPlayer(Today(25, 0), 8, data.dataDir()));
  OpenQuests(h);
  EXPECT_EQ(Quest(1)->NowCount(), 10);
  EXPECT_TRUE(Quest(1)->IsComplete());
  EXPECT_FLOAT_EQ(Quest(1)->Progress(), 1.0f);
  const nlohmann::json ui = h.Dump(true)["ui"];
  EXPECT_EQ(ui["Game/UI Root/" + Line(1) + "picProgressBg/lblProgress"], "10/10");
  EXPECT_TRUE(h.session().scene()->Find("UI Root/" + Line(1) + "btnReward")->activeSelf());
  EXPECT_FALSE(h.session().scene()->Find("UI Root/" + Line(2) + "btnReward")->activeSelf());
  EXPECT_TRUE(
      h.session().scene()->Find("UI Root/MainView/Function/btnQuests/picNewIcon")->activeSelf());
}

// A merge reaches the merge counter once; a video reaches the video counter only while the
// quests are open to the player (cannon level 8 opens them, level 4 does not).
TEST(Quests, AMergeCountsOnceAndVideosCountOnlyOnceTheQuestsAreOpen) {
  struct Case {
    int level;
    int merges, videos;
  } cases[] = {{8, 1, 1}, {4, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const testing::FixtureData data({{"Quests_Item", kQuests}});
    Harness h(DailyPlayer(TwoCannons(), c.level, data.dataDir()));
    h.Wait(SimulatedAdNetwork::kLoadSeconds);
    h.Drag("cell:5", "cell:6");
    h.Wait(1);
    ASSERT_EQ(h.Dump()["board"][6]["piece"]["level"], 2) << "merged";
    EXPECT_EQ(Player().MergeCount(), c.merges);
    // A video watched for the spin wheel counts like any other.
    h.Tap("MainView/GroupBottom/BtnSpin");
    h.Wait(0.2);
    h.Tap(std::string(testing::kSpinPage) + "btnVideo");
    h.Wait(testing::kVideo);
    EXPECT_EQ(Player().VideoCount(), c.videos);
    EXPECT_EQ(Quests(h)["list"][1]["complete"], c.videos == 1);
  }
}

// The quest is marked collected before it pays: whatever the payment sets off cannot collect it
// a second time. Its line leaves the page; the last one collected leaves the all-done panel.
TEST(Quests, ACompleteQuestIsCollectedOnceAndTheLastLeavesTheAllDonePanel) {
  const testing::FixtureData data({{"Quests_Item", kQuests}});
  Harness h(DailyPlayer(Today(10, 1), 8, data.dataDir()));
  OpenQuests(h);
  testing::EventRecorder paid(EventNameList::OnDiamondsChange);
  int again = 0;
  paid.onPost = [&](const EventData&) { again += Quest(2)->Receive(); };
  h.Tap(Line(2) + "btnReward");
  EXPECT_EQ(again, 0);
  EXPECT_EQ(Player().Diamonds(), 40 + 5);
  EXPECT_TRUE(Quest(2)->IsReceive());
  h.Wait(0.5);  // the dialog's opening
  h.Tap("RewardView/Content/btnReward");
  h.Wait(3);
  EXPECT_EQ(Quests(h)["page"]["lines"], nlohmann::json::array({1}));
  EXPECT_FALSE(Quests(h)["page"]["allDone"].get<bool>());

  const double gold = Player().Gold();
  h.Tap(Line(1) + "btnReward");
  EXPECT_EQ(Player().Gold(), gold + 500);
  EXPECT_EQ(Quests(h)["page"]["lines"], nlohmann::json::array());
  EXPECT_TRUE(Quests(h)["page"]["allDone"].get<bool>());
  EXPECT_FALSE(Quest(1)->Receive());
  EXPECT_EQ(Player().Gold(), gold + 500);
}

// Collected and then a quit before the reward dialog is confirmed: paid once, and the same day's
// restart neither pays again nor offers the quest.
TEST(Quests, ACollectedRewardSurvivesAQuitBeforeItsDialogIsConfirmed) {
  const testing::FixtureData data({{"Quests_Item", kQuests}});
  Harness h(DailyPlayer(Today(0, 1), 8, data.dataDir()));
  OpenQuests(h);
  h.Tap(Line(2) + "btnReward");
  ASSERT_EQ(Player().Diamonds(), 45);
  h.Restart(10);
  h.Wait(1);
  EXPECT_EQ(Player().Diamonds(), 45);
  EXPECT_TRUE(Quest(2)->IsReceive());
  EXPECT_FALSE(Quest(2)->Receive());
  OpenQuests(h);
  EXPECT_EQ(Quests(h)["page"]["lines"], nlohmann::json::array({1}));
}

// Yesterday's collected quest counts from 0 again after today's first start.
TEST(Quests, TheFirstStartOfADayStartsEveryQuestAgain) {
  const testing::FixtureData data({{"Quests_Item", kQuests}});
  Harness h(DailyPlayer(Today(0, 1), 8, data.dataDir()));
  OpenQuests(h);
  h.Tap(Line(2) + "btnReward");
  h.Restart(24 * 3600);
  h.Wait(1);
  EXPECT_EQ(Player().VideoCount(), 0);
  EXPECT_EQ(Quest(2)->NowCount(), 0);
  EXPECT_FALSE(Quest(2)->IsReceive());
  EXPECT_EQ(Quests(h)["completedToday"], nlohmann::json::array());
}

}  // namespace
}  // namespace mergefort
