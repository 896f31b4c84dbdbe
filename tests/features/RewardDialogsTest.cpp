// The new-cannon dialog and the reward notice on the real game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/MainView.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "features/rewards/RewardView.h"
#include "features/rewards/UnLockNewMergeView.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "player/PlayerInfo.h"
#include "services/guide/NewUserGuideView.h"
#include "support/FixtureTables.h"
#include "support/Harness.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {
namespace {

using testing::GuidePlayed;
using testing::Harness;

ViewManager& Views() {
  return Singleton<ViewManager>::GetSingleton();
}

// Returns the row held by the module's table, not a copy, so tests can compare it by address with
// the cannon a view keeps.
const MergeItemData* Cannon(int level) {
  return ModuleManager::GetMergeItemModule()->GetDataByLevel(level);
}

// Presses the button through OnRewardClick instead of a tap, so both presses land with no frame
// between them. The action must be used up by the first press, because the view is still on its
// way out when the second arrives. The lambda captures runs by reference, so the counter has to
// outlive the notice.
TEST(RewardView, ItsButtonRunsTheActionOnceAndCloses) {
  Harness h({.prefs = GuidePlayed()});
  h.Wait(1);
  int runs = 0;
  RewardView* view = RewardView::ShowReward("ui_icon_doublerevenue", "+300 s", [&] { ++runs; });
  ASSERT_NE(view, nullptr);
  // Lets the opening finish before the label is read and the button pressed.
  h.Wait(1);
  EXPECT_EQ(h.engine()
                .root()
                .Find("Game/UI Root/RewardView/Content/lblReward")
                ->GetComponent<engine::Label>()
                ->text,
            "+300 s");
  view->OnRewardClick();
  view->OnRewardClick();  // a second press while it closes
  EXPECT_EQ(runs, 1);
  h.Wait(1);
  EXPECT_FALSE(view->IsActive());
}

// Two rewards earned together (a spin and a quest) must both be paid: the second notice waits.
TEST(RewardView, ANoticeAskedForWhileOneShowsWaitsForItsTurn) {
  // Both calls are made back to back, and the second returns the view with one notice queued. Each
  // press runs the action of the notice on screen, then shows the next one or closes.
  Harness h({.prefs = GuidePlayed()});
  h.Wait(1);
  std::vector<std::string> ran;
  RewardView::ShowReward("ui_icon_spin", "first", [&] { ran.push_back("first"); });
  RewardView* view =
      RewardView::ShowReward("ui_icon_quests", "second", [&] { ran.push_back("second"); });
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->waitingCount(), 1u);
  h.Wait(1);
  // Looks the label up on every call, so the same lambda reads the first text now and the second
  // after the tap.
  const auto text = [&] {
    return h.engine()
        .root()
        .Find("Game/UI Root/RewardView/Content/lblReward")
        ->GetComponent<engine::Label>()
        ->text;
  };
  EXPECT_EQ(text(), "first");
  h.Tap("RewardView/Content/btnReward");
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  // The view stays open between two notices: the first tap swaps the text in place instead of
  // closing and opening again.
  EXPECT_TRUE(view->IsOpen());
  EXPECT_EQ(text(), "second");
  h.Tap("RewardView/Content/btnReward");
  // An extra tap once the queue is empty. It must not run the second action again, so ran still
  // ends with two entries.
  h.Tap("RewardView/Content/btnReward");
  h.Wait(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(view->IsActive());
}

TEST(UnLockNewMergeView, ShowsTheCannonAndStartsTheRunwayStepWhenClosed) {
  // Only guide steps 1 and 2 are marked as played, which leaves step 3 as the next one for the
  // closing dialog to start.
  PrefEntries prefs;
  prefs.emplace_back("UserGuide_ID_1", engine::PrefValue{1});
  prefs.emplace_back("UserGuide_ID_2", engine::PrefValue{1});
  Harness h({.prefs = prefs});
  h.Wait(1);
  // The opening showed step 3; take it off the screen unplayed, as before the first merge.
  NewUserGuideView::Instance->NowGuideID = 0;
  auto* view = Views().OpenView<UnLockNewMergeView>(ViewName::UnLockNewMergeView, Cannon(4));
  ASSERT_NE(view, nullptr);
  h.Wait(1);
  EXPECT_EQ(view->newItem, Cannon(4));
  EXPECT_NE(view->displayModel(), nullptr);
  // Taken from the table, so the expected title follows the fixture data and only the "Lv.4 "
  // prefix is fixed here.
  const std::string name(Cannon(4)->Data().name);
  EXPECT_EQ(h.engine()
                .root()
                .Find("Game/UI Root/UnLockNewMergeView/Content/GroupNewItem/lblName")
                ->GetComponent<engine::Label>()
                ->text,
            "Lv.4 " + name);
  Views().CloseView(ViewName::UnLockNewMergeView);  // the overlay still covers the claim button
  h.Wait(1);
  EXPECT_FALSE(view->IsActive());
  EXPECT_EQ(NewUserGuideView::Instance->NowGuideID, 3);
}

// Follows a level-up through its two halves: the gold is paid at once, while the dialog is parked
// in MainView's openLevelUpViewEvent until the cannon dialog has closed.
TEST(UnLockNewMergeView, ALevelUpWhileItShowsWaitsForItToClose) {
  Harness h({.prefs = GuidePlayed()});
  h.Wait(1);
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  Views().OpenView(ViewName::UnLockNewMergeView, Cannon(2));
  h.Wait(1);
  const double gold = player.Gold();
  player.Level(2);
  EXPECT_TRUE(static_cast<bool>(MainView::Instance->openLevelUpViewEvent));
  const double paid = gold + testing::FixtureTable("Player_Item").Number(2, "rewardGold");
  EXPECT_EQ(player.Gold(), paid) << "the level pays when it is reached, not with its dialog";
  // The level-up view may not have been created yet, so a null result counts as not showing and is
  // checked before IsActive.
  EXPECT_FALSE(Views().GetView(ViewName::LevelUpView) != nullptr &&
               Views().GetView(ViewName::LevelUpView)->IsActive());
  h.Tap("UnLockNewMergeView/Content/btnClaim");
  h.Wait(1);
  EXPECT_FALSE(static_cast<bool>(MainView::Instance->openLevelUpViewEvent));
  ASSERT_NE(Views().GetView(ViewName::LevelUpView), nullptr);
  EXPECT_TRUE(Views().GetView(ViewName::LevelUpView)->IsActive());
  // Opening the delayed dialog adds nothing: the reward was already paid in full when the level
  // was reached.
  EXPECT_EQ(player.Gold(), paid);
}

// Claiming the level 5 cannon leads to a reward notice, and that notice's button adds 300 seconds.
// The time already stands near 3600, and the bonus must still be added whole.
TEST(UnLockNewMergeView, TheFirstLevelFiveCannonGivesDoubleRevenuePastTheCap) {
  Harness h({.prefs = GuidePlayed()});
  h.Wait(1);
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  player.TotalUnLockMaxItemLevel(5);
  player.DoubleRevenueTime(3600);
  Views().OpenView(ViewName::UnLockNewMergeView, Cannon(5));
  h.Wait(1);
  h.Tap("UnLockNewMergeView/Content/btnClaim");
  h.Wait(1);
  auto* notice = Views().GetView<RewardView>(ViewName::RewardView);
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->IsActive());
  // Read just before the tap, since the timer may have run down during the waits. From 3598, for
  // example, the result must be 3897 or 3898.
  const int before = player.DoubleRevenueTime();
  h.Tap("RewardView/Content/btnReward");
  // The tap takes a few frames, in which the game timer may tick once.
  EXPECT_GE(player.DoubleRevenueTime(), before + 299);
  EXPECT_LE(player.DoubleRevenueTime(), before + 300);
}

}  // namespace
}  // namespace mergefort
