// The offline reward dialog on the real game: it pays once when it closes, twice over for a
// video, and the gold it shows stays owed across a resume, a quit or a kill until it is paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analytics/AnalyticsEvent.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "features/offline/OffLineRewardView.h"
#include "game/OffLineEarnings.h"
#include "platform/SimulatedAdNetwork.h"
#include "player/PendingRewards.h"
#include "player/PlayerInfo.h"
#include "support/Harness.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {
namespace {

using testing::GuidePlayed;
using testing::Harness;

constexpr const char* kMovie = "OffLineRewardView/Content/GroupButton/btnMovie";
constexpr const char* kClaim = "OffLineRewardView/Content/GroupButton/btnClaim";
constexpr double kGoldPerSecond = 36;  // two level-5 cannons

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

OffLineRewardView* Dialog() {
  return Singleton<ViewManager>::GetSingleton().GetView<OffLineRewardView>(
      ViewName::OffLineRewardView);
}

bool Showing() {
  const OffLineRewardView* view = Dialog();
  return view != nullptr && view->IsOpen();
}

// A returning player with 1000 gold and the board given.
testing::HarnessOptions Returning(const char* board) {
  return {.prefs = GuidePlayed({{"PlayerInfo_ID_", std::string("1")},
                                {"PlayerInfo_Gold_", std::string("1000")},
                                {"Player_Cell_Info_", std::string(board)}})};
}
// Two level-5 cannons on the runway: 36 gold a second.
constexpr const char* kEarning = "1,5,1;1,5,1;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;";
// Nothing on the runway, so that no kill pays gold beside the dialog.
constexpr const char* kQuiet = "0;0;0;0;0;1,1,1;0;0;0;0;0;0;0;0;0;0;0;";

// The resource event of the last payout: its amount and whether it was by video.
const AnalyticsCall* LastPayout() {
  const auto& calls = AnalyticsEvent::RecordedCalls();
  const auto it = std::find_if(calls.rbegin(), calls.rend(), [](const AnalyticsCall& c) {
    return c.kind == AnalyticsCallKind::ResourceAdd && c.parameters.at("itemType") == "offline";
  });
  return it != calls.rend() ? &*it : nullptr;
}

// Opens the dialog the way the offline earnings do, with the gold owed.
void Owe(Harness& h, double gold) {
  PendingRewards::OffLineGold(gold);
  Singleton<ViewManager>::GetSingleton().OpenView(ViewName::OffLineRewardView, gold);
  h.Wait(1);
}

TEST(OffLineRewardView, PaysOnceWhenItClosesWhateverElseIsTapped) {
  Harness h(Returning(kQuiet));
  h.Wait(1);
  h.session().platform().adsAvailable = false;
  Owe(h, 1234567);
  EXPECT_EQ(h.engine()
                .root()
                .Find("Game/UI Root/OffLineRewardView/Content/GroupInfo/lblGold")
                ->GetComponent<engine::Label>()
                ->text,
            "1.2M");
  const double gold = Player().Gold();
  h.Tap(kMovie);  // no video ready: a tip, and the dialog stays
  EXPECT_TRUE(Showing());
  EXPECT_EQ(Player().Gold(), gold);
  h.Tap(kClaim);
  h.Tap(kClaim);  // during the close animation
  h.Tap("OffLineRewardView/Content/btnClose");
  h.Wait(1);
  Singleton<ViewManager>::GetSingleton().CloseView(ViewName::OffLineRewardView);  // hidden
  EXPECT_FALSE(Showing());
  EXPECT_EQ(Player().Gold() - gold, 1234567);
  EXPECT_EQ(PendingRewards::OffLineGold(), 0);
  ASSERT_NE(LastPayout(), nullptr);
  EXPECT_EQ(LastPayout()->value, "1234567");
  EXPECT_EQ(LastPayout()->parameters.at("itemId"), "common");
}

TEST(OffLineRewardView, AWatchedVideoDoublesThePayoutAndAClosedOnePaysNothingMore) {
  Harness h(Returning(kQuiet));
  h.Wait(SimulatedAdNetwork::kLoadSeconds);
  Owe(h, 1234567);
  const double gold = Player().Gold();
  h.session().platform().videoOutcome = VideoOutcome::Fail;
  h.Tap(kMovie);
  h.Wait(1);
  EXPECT_TRUE(Showing()) << "a video closed early leaves the single amount to collect";
  h.session().platform().videoOutcome = VideoOutcome::Reward;
  h.Wait(SimulatedAdNetwork::kLoadSeconds);
  h.Tap(kMovie);
  h.Wait(SimulatedAdNetwork::kVideoSeconds + 1);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(Player().Gold() - gold, 2469134);
  ASSERT_NE(LastPayout(), nullptr);
  EXPECT_EQ(LastPayout()->value, "2469134");
  EXPECT_EQ(LastPayout()->parameters.at("itemId"), "video");
}

// The resume wrote no new quit time over the one the dialog's gold came from, so the second
// amount is for the new time away only; it is added to what the dialog shows.
TEST(OffLineRewardView, GoldEarnedWhileItShowsIsAddedToIt) {
  Harness h(Returning(kEarning));
  h.Wait(1);
  h.Restart(1800);
  h.Wait(1);
  ASSERT_TRUE(Showing());
  const double first = OffLineEarnings::Banded(kGoldPerSecond, 1800);
  EXPECT_EQ(Dialog()->rewardValue, first);
  h.Pause();
  h.Away(1200);
  h.Resume();
  h.Wait(1);
  const double second = OffLineEarnings::Banded(kGoldPerSecond, 1200);
  EXPECT_EQ(Dialog()->rewardValue, first + second);
  EXPECT_EQ(PendingRewards::OffLineGold(), first + second);
  const double gold = Player().Gold();
  h.Tap(kClaim);
  h.Wait(1);
  EXPECT_GE(Player().Gold() - gold, first + second);
  EXPECT_LT(Player().Gold() - gold, first + second + 100) << "only kills beside it";
}

TEST(OffLineRewardView, AKillWhileItShowsNeitherLosesNorRepaysTheTimeAway) {
  Harness h(Returning(kEarning));
  h.Wait(1);
  h.Restart(1800);
  h.Wait(2);  // the owed gold reaches the save file
  const double first = OffLineEarnings::Banded(kGoldPerSecond, 1800);
  ASSERT_EQ(PendingRewards::OffLineGold(), first);
  h.Kill(60);  // no quit time is written
  h.Wait(1);
  ASSERT_TRUE(Showing());
  // Neither the half hour already shown nor the seconds played since are paid again: only the
  // minute away and what the last autosave before the kill missed (under two seconds) are new.
  const double added = Dialog()->rewardValue - first;
  EXPECT_GE(added, OffLineEarnings::Banded(kGoldPerSecond, 60));
  EXPECT_LE(added, OffLineEarnings::Banded(kGoldPerSecond, 62));
}

// The gold the dialog owes and the quit time it was reckoned to go together: a clock set back a
// day while the game is closed shows the same debt again and adds nothing; put right two minutes
// later, it adds only those minutes, and the collected gold is paid once.
TEST(OffLineRewardView, TheDebtSurvivesAClockSetBackAndPutRightAndIsPaidOnce) {
  constexpr double kDay = 24 * 3600;
  Harness h(Returning(kQuiet));
  h.Wait(1);
  Owe(h, 5000);
  h.Restart(-kDay);
  h.Wait(1);
  ASSERT_TRUE(Showing());
  EXPECT_EQ(Dialog()->rewardValue, 5000) << "no gold for a clock gone back";
  h.Restart(kDay + 120);
  h.Wait(1);
  ASSERT_TRUE(Showing());
  const double rate = h.Dump()["goldPerSecond"]["bestFive"].get<double>();
  const double added = Dialog()->rewardValue - 5000;
  EXPECT_GE(added, OffLineEarnings::Banded(rate, 120));
  EXPECT_LE(added, OffLineEarnings::Banded(rate, 125)) << "the minutes away, not the day";
  EXPECT_EQ(PendingRewards::OffLineGold(), 5000 + added);
  const double gold = Player().Gold();
  h.Tap(kClaim);
  h.Wait(1);
  EXPECT_EQ(Player().Gold() - gold, 5000 + added);
  h.Kill(30);
  h.Wait(1);
  EXPECT_FALSE(Showing()) << "a kill after the payout owes nothing";
  EXPECT_EQ(PendingRewards::OffLineGold(), 0);
}

}  // namespace
}  // namespace mergefort
