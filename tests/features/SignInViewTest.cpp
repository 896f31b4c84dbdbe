// The sign-in calendar on the real game: a claim pays at once (the fly-in only shows it), one
// claim a day, the series across skipped days and the end of a cycle, and tables of other lengths.
#include <gtest/gtest.h>

#include <string>

#include "core/Singleton.h"
#include "features/DailyFixture.h"
#include "features/signin/SignInItem.h"
#include "features/signin/SignInView.h"
#include "player/PlayerInfo.h"
#include "support/EventRecorder.h"
#include "support/FixtureTables.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {
namespace {

using testing::DailyPlayer;
using testing::Harness;

constexpr const char* kYesterday = "y:2026_m:3_d:6";
constexpr double kDay = 24 * 3600;

PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

SignInView* Calendar() {
  return Singleton<ViewManager>::GetSingleton().GetView<SignInView>(ViewName::SignInView);
}

nlohmann::json SignIn(Harness& h) {
  return h.Dump()["signIn"];
}

// A player who has claimed `days` slots of the cycle, the latest on `lastDay`.
PrefEntries Claimed(int days, const char* lastDay = kYesterday) {
  return {{"PlayerInfo_SignInDays_", days}, {"Player_SignIn_Time_", std::string(lastDay)}};
}

void OpenCalendar(Harness& h) {
  h.Wait(SimulatedAdNetwork::kLoadSeconds);
  h.Tap("MainView/Function/btnLogin");
  h.Wait(0.5);
}

// The currency is in the profile the moment the day is marked: a quit while the icons still fly
// loses nothing, and the restart neither pays again nor lets the day be claimed twice.
TEST(SignInView, AClaimPaysAtOnceSoAQuitDuringTheFlyInLosesNothing) {
  Harness h(DailyPlayer(Claimed(1)));  // day 2: 10 diamonds
  OpenCalendar(h);
  ASSERT_EQ(SignIn(h)["view"]["next"], 2);
  h.Tap("SignInView/Content/btnSignIn");
  h.Step();
  EXPECT_TRUE(SignIn(h)["view"]["flying"].get<bool>());
  EXPECT_EQ(Player().Diamonds(), 40 + 10);
  EXPECT_EQ(SignIn(h)["days"], 2);
  EXPECT_EQ(SignIn(h)["lastDay"], testing::kToday);

  h.Restart(5);
  h.Wait(1);
  EXPECT_EQ(Player().Diamonds(), 50);
  EXPECT_TRUE(SignIn(h)["isSignIn"].get<bool>());
  OpenCalendar(h);
  EXPECT_FALSE(SignIn(h)["view"]["claimable"].get<bool>());
  Calendar()->OnBtnSignInClick();
  EXPECT_EQ(Player().Diamonds(), 50);
  EXPECT_EQ(SignIn(h)["days"], 2);
}

// A gold day pays minutes of the income at the claim (5 minutes at 10 a second: 3000); a video
// claim pays the row's larger amount.
TEST(SignInView, AGoldDayPaysMinutesOfTheIncomeAndAVideoPaysTheMultipleReward) {
  {
    Harness h(DailyPlayer(Claimed(0, "")));  // day 1: 5 minutes of gold
    OpenCalendar(h);
    const double gold = Player().Gold();
    Player().ScendGold(10);
    Calendar()->OnBtnSignInClick();
    EXPECT_EQ(Player().Gold(), gold + 3000);
  }
  Harness h(DailyPlayer(Claimed(1)));  // day 2: 10 diamonds, 20 for a video
  OpenCalendar(h);
  h.Tap("SignInView/Content/btnVideo");
  h.Wait(testing::kVideo);
  EXPECT_EQ(Player().Diamonds(), 40 + 20);
  EXPECT_EQ(SignIn(h)["days"], 2);
  EXPECT_FALSE(SignIn(h)["view"]["claimable"].get<bool>());
}

// Skipped days do not break the series; the seventh claim ends the cycle, which shows all seven
// claimed until the calendar is next refreshed, and the next claim is day 1.
TEST(SignInView, TheSeriesGoesOnAfterSkippedDaysAndStartsAgainAfterDaySeven) {
  struct Case {
    const char* name;
    int claimed;
    const char* lastDay;
    int next;
  } cases[] = {{"a week after day 3", 3, "y:2026_m:2_d:28", 4},
               {"the day after day 6", 6, kYesterday, 7},
               {"a month after day 7", 0, "y:2026_m:2_d:7", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(DailyPlayer(Claimed(c.claimed, c.lastDay)));
    OpenCalendar(h);
    EXPECT_TRUE(SignIn(h)["view"]["claimable"].get<bool>());
    EXPECT_EQ(SignIn(h)["view"]["next"], c.next);
    h.Tap("SignInView/Content/btnSignIn");
    h.Step();
    EXPECT_EQ(SignIn(h)["days"], c.next % 7);
    int claimedSlots = 0;
    for (const auto& item : Calendar()->items)
      claimedSlots += item->claimed();
    EXPECT_EQ(claimedSlots, c.next);
  }
}

TEST(SignInView, AfterDaySevenTheNextDayClaimsDayOneAndClosingShowsDaySevensReward) {
  // Day 7 gives golden eggs, whose button the main screen points at when the calendar closes.
  std::string table = "id,type,reward,multiple_reward,desc\n";
  for (int day = 1; day <= 6; ++day)
    table += std::to_string(day) + ",1,5,10,gold\n";
  table += "7,4,2,4,2 golden eggs\n";
  const testing::FixtureData data({{"SignIn_Item", table}});
  Harness h(DailyPlayer(Claimed(6), 8, data.dataDir()));
  OpenCalendar(h);
  h.Tap("SignInView/Content/btnSignIn");
  EXPECT_EQ(SignIn(h)["days"], 0);
  const int before = testing::SoundCount(h, "double_Speed");
  h.Tap("SignInView/Content/btnClose");
  EXPECT_EQ(testing::SoundCount(h, "double_Speed"), before + 1)
      << "the golden-egg button's animation";

  h.Restart(kDay);
  h.Wait(1);
  h.Tap("OffLineRewardView/Content/GroupButton/btnClaim");  // the gold of the day away
  OpenCalendar(h);
  EXPECT_EQ(SignIn(h)["view"]["next"], 1);
  EXPECT_EQ(Calendar()->items[0]->claimed(), false);
}

// A table shorter than a week makes a shorter cycle; a stored count past its end starts it again
// instead of pointing past the last row.
TEST(SignInView, AShorterTableMakesAShorterCycle) {
  const std::string table =
      "id,type,reward,multiple_reward,desc\n1,2,3,6,3 diamonds\n2,2,4,8,4 diamonds\n"
      "3,2,5,10,5 diamonds\n";
  const testing::FixtureData data({{"SignIn_Item", table}});
  for (int stored : {3, 5}) {
    SCOPED_TRACE(stored);
    Harness h(DailyPlayer(Claimed(stored), 8, data.dataDir()));
    OpenCalendar(h);
    EXPECT_EQ(SignIn(h)["view"]["next"], 1);
    h.Tap("SignInView/Content/btnSignIn");
    EXPECT_EQ(Player().Diamonds(), 40 + 3);
    EXPECT_EQ(SignIn(h)["days"], 1);
  }
}

// The main screen's badge: on while today's claim is open, off from the claim on, and still off
// after a restart on the same day.
TEST(SignInView, TheBadgeShowsWhileTodaysClaimIsOpen) {
  Harness h(DailyPlayer(Claimed(2)));
  h.Wait(1);
  const engine::GameObject& root = *h.session().scene();
  const std::string badge = "UI Root/MainView/Function/btnLogin/picNewIcon";
  EXPECT_TRUE(root.Find(badge)->activeSelf());
  testing::EventRecorder posts(EventNameList::OnShowSignInNewIcon);
  h.Tap("MainView/Function/btnLogin");
  h.Wait(0.5);
  h.Tap("SignInView/Content/btnSignIn");
  ASSERT_FALSE(posts.posts.empty());
  EXPECT_FALSE(posts.posts.back().As<bool>());
  EXPECT_FALSE(root.Find(badge)->activeSelf());
  h.Restart(60);
  h.Wait(1);
  EXPECT_FALSE(h.session().scene()->Find(badge)->activeSelf());
}

}  // namespace
}  // namespace mergefort
