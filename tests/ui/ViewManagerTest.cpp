/*
 * Checks the manager that creates, stacks, hides and looks up views by name. A first open builds
 * the view from its template and class below the UI root, and later opens reuse that instance
 * until it is destroyed. Opening and closing also drive state outside the views: depths, the flag
 * and drag switch that hold the board still, the group of mutually exclusive views, and the
 * callback that starts a guide step. The tests act through the manager and then compare the
 * recorded hooks, the depths and the log.
 */
#include "ui/ViewManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "engine/Drag.h"
#include "engine/Panel.h"
#include "engine/Prefs.h"
#include "ui/ViewFixture.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::GameConfig;
using mergefort::ViewBase;
using mergefort::testing::RecordingView;

class ViewManagerTest : public mergefort::testing::ViewWorld {
 protected:
  // None of these views is animated, so a close takes full effect inside CloseView and no test
  // here has to step the engine. Nothing is opened yet either, which leaves calls_ empty and makes
  // the first Open of each name create its view.
  ViewManagerTest() {
    for (const char* name : {"MainView", "LevelUpView", "RewardView", "TipsView", "QuitView"})
      AddView(name);
    AddView("ShopView", false, true);
    AddView("SignInView", false, true);
  }
};

// InitView and OnRegisterEvent belong to creation and run once per instance; a later open runs
// only its OnOpen hook. The value overload replaces the plain one, so opening with 7 records a
// single entry.
TEST_F(ViewManagerTest, HooksRunInTheirOrderAcrossCreationOpenCloseAndDestruction) {
  RecordingView* view = Open("LevelUpView");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(calls_, (std::vector<std::string>{"LevelUpView.InitView", "LevelUpView.OnRegisterEvent",
                                              "LevelUpView.OnOpen"}));
  EXPECT_TRUE(view->IsActive());

  calls_.clear();
  manager().CloseView("LevelUpView");
  EXPECT_EQ(calls_, (std::vector<std::string>{"LevelUpView.Close", "LevelUpView.OnClose"}));
  EXPECT_FALSE(view->IsActive());

  calls_.clear();
  EXPECT_EQ(manager().OpenView<RecordingView>("LevelUpView", 7), view);  // the same instance
  EXPECT_EQ(calls_, std::vector<std::string>{"LevelUpView.OnOpen(value)"});
  EXPECT_EQ(std::any_cast<int>(view->lastValue), 7);

  calls_.clear();
  // The view is open at this point, yet destroying it runs OnCancelEvent alone, without Close or
  // OnClose.
  view->gameObject()->Destroy();
  EXPECT_EQ(calls_, std::vector<std::string>{"LevelUpView.OnCancelEvent"});
}

// The template puts the view at (40, 50, 0) with scale 2, so the origin and the unit scale seen
// here come from the manager and not from the file.
TEST_F(ViewManagerTest, ViewsHangBelowTheRootAtItsOrigin) {
  RecordingView* view = Open("RewardView");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject()->parent(), uiRoot());
  EXPECT_EQ(view->transform().localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(view->transform().localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(manager().GetView<RecordingView>("RewardView"), view);
  ASSERT_EQ(manager().views().size(), 1u);
  EXPECT_EQ(manager().views()[0].name, "RewardView");
}

// Each step opens (+name) or closes (-name) a view; then the depth of every view named.
struct DepthCase {
  const char* what;
  std::vector<std::string> steps;
  // Only the views of interest are listed; the others in the steps are not checked.
  std::vector<std::pair<std::string, int>> depths;
};

// A dialog opens 10 above the highest active view, with the banner and the quit dialog left out of
// that maximum. The view's own depth counts too: LevelUpView at 110, opened again while on top,
// goes to 120, and with RewardView at 120 above it, it goes to 130.
TEST_F(ViewManagerTest, DepthsStackDialogsAndKeepTheBannerAndQuitDialogApart) {
  const std::vector<DepthCase> cases = {
      {"main screen, then a dialog over it",
       {"+MainView", "+LevelUpView"},
       {{"MainView", 100}, {"LevelUpView", 110}}},
      {"a dialog over a dialog",
       {"+MainView", "+LevelUpView", "+RewardView"},
       {{"RewardView", 120}}},
      {"reopening an open dialog moves it above all",
       {"+MainView", "+LevelUpView", "+RewardView", "+LevelUpView"},
       {{"LevelUpView", 130}, {"RewardView", 120}}},
      {"reopening the top dialog lifts it again",
       {"+MainView", "+LevelUpView", "+LevelUpView"},
       {{"LevelUpView", 120}}},
      {"a closed dialog goes back to 100",
       {"+MainView", "+LevelUpView", "+RewardView", "-RewardView"},
       {{"RewardView", 100}, {"LevelUpView", 110}}},
      {"the banner sits at 1000 and lifts no later dialog",
       {"+MainView", "+TipsView", "+LevelUpView"},
       {{"TipsView", 1000}, {"LevelUpView", 110}}},
      {"the banner stays at 1000 over a dialog",
       {"+MainView", "+LevelUpView", "+TipsView", "+RewardView"},
       {{"TipsView", 1000}, {"RewardView", 120}}},
      {"the quit dialog sits at 2000 and lifts no later dialog",
       {"+MainView", "+QuitView", "+LevelUpView"},
       {{"QuitView", 2000}, {"LevelUpView", 110}}},
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one manager and its instances. Without this, views left open by one case
    // would raise the depths of the next.
    for (const auto& entry : manager().views())
      manager().CloseView(entry.name);
    for (const std::string& step : c.steps) {
      if (step[0] == '+')
        ASSERT_NE(manager().OpenView(step.substr(1)), nullptr) << step;
      else
        manager().CloseView(step.substr(1));
    }
    // DepthOf gives -1 for a view the manager does not hold, so a view that was never made fails
    // here as well.
    for (const auto& [name, depth] : c.depths)
      EXPECT_EQ(DepthOf(name), depth) << name;
  }
}

// ShopView belongs to the mutex group. Its second opening first drops it from 110 to 100, which
// leaves 100 as the highest depth and gives 110 again, where a dialog outside the group would
// climb to 120.
TEST_F(ViewManagerTest, OpeningTheSameDialogTwiceKeepsOneShownInstance) {
  Open("MainView");
  RecordingView* first = Open("ShopView");
  RecordingView* second = Open("ShopView");
  EXPECT_EQ(first, second);
  EXPECT_TRUE(second->IsActive());
  EXPECT_EQ(manager().views().size(), 2u);
  // A non-animated member of the group is closed (back to 100) before it opens again.
  EXPECT_EQ(second->depth(), 110);
}

// The flag is a switch and not a count of open dialogs. Opening a dialog sets it and turns
// dragging off; a single close reverses both, whatever else is still showing.
TEST_F(ViewManagerTest, ADialogFlagsTheBoardAndEveryCloseClearsTheFlag) {
  Open("MainView");
  EXPECT_FALSE(GameConfig::IsOpenView);
  EXPECT_TRUE(engine::Drag::IsGloballyEnabled());

  Open("LevelUpView");
  Open("RewardView");
  EXPECT_TRUE(GameConfig::IsOpenView);
  EXPECT_FALSE(engine::Drag::IsGloballyEnabled());

  manager().CloseView("RewardView");  // LevelUpView is still up
  EXPECT_FALSE(GameConfig::IsOpenView);
  EXPECT_TRUE(engine::Drag::IsGloballyEnabled());

  for (const char* fixed : {"TipsView", "QuitView"}) {
    Open(fixed);
    EXPECT_FALSE(GameConfig::IsOpenView) << fixed << " is no dialog for the board";
  }
  Open("LevelUpView");
  // Even a close request for a name without a view clears the flag, here while LevelUpView is up.
  manager().CloseView("NeverOpenedView");
  EXPECT_FALSE(GameConfig::IsOpenView);
  EXPECT_TRUE(engine::Drag::IsGloballyEnabled());
}

// The new member is created first, then the open member is closed, and only then does the new one
// open. Code in OnOpen can therefore count on the rest of the group being closed, but code in
// InitView cannot.
TEST_F(ViewManagerTest, AMutexViewClosesTheOthersOfItsGroupOnly) {
  Open("MainView");
  RecordingView* shop = Open("ShopView");
  RecordingView* level = Open("LevelUpView");
  calls_.clear();
  RecordingView* signIn = Open("SignInView");
  ASSERT_NE(signIn, nullptr);
  EXPECT_FALSE(shop->IsActive());
  EXPECT_EQ(shop->depth(), 100);
  EXPECT_TRUE(level->IsActive()) << "outside the group";
  EXPECT_TRUE(signIn->IsActive());
  // The open member is closed; the new one, never opened, is not.
  EXPECT_EQ(calls_,
            (std::vector<std::string>{"SignInView.InitView", "SignInView.OnRegisterEvent",
                                      "ShopView.Close", "ShopView.OnClose", "SignInView.OnOpen"}));

  calls_.clear();
  manager().CloseAllMutexView();
  EXPECT_FALSE(signIn->IsActive());
  EXPECT_TRUE(level->IsActive());
}

// MainView at 100 would win every comparison, so it is excluded. Of LevelUpView at 110 and
// RewardView at 120 the first is the minimum, and once it is hidden the second takes over although
// its depth has not changed.
TEST_F(ViewManagerTest, TheLowestActiveDialogIsTheMinimum) {
  Open("MainView");
  EXPECT_FALSE(manager().IsViewMinDepth("MainView")) << "the main screen is left out";
  EXPECT_FALSE(manager().IsViewMinDepth("LevelUpView")) << "never opened";
  Open("LevelUpView");
  Open("RewardView");
  EXPECT_TRUE(manager().IsViewMinDepth("LevelUpView"));
  EXPECT_FALSE(manager().IsViewMinDepth("RewardView"));
  manager().CloseView("LevelUpView");
  EXPECT_FALSE(manager().IsViewMinDepth("LevelUpView")) << "hidden";
  EXPECT_TRUE(manager().IsViewMinDepth("RewardView"));
  Open("TipsView");
  EXPECT_FALSE(manager().IsViewMinDepth("TipsView"));
}

// The three numbers go into the preferences the guide condition reads; starts says whether closing
// RewardView must start the step.
struct GuideCase {
  const char* what;
  int step3, step4, maxLevel;
  bool lowerDialogOpen;
  bool starts;
};

TEST_F(ViewManagerTest, ClosingTheLastDialogStartsTheEvolutionGuideWhenItIsDue) {
  const std::vector<GuideCase> cases = {
      {"due", 1, 0, 7, false, true},
      {"high level", 1, 0, 30, false, true},
      {"step 3 not played", 0, 0, 7, false, false},
      {"step 4 played", 1, 1, 7, false, false},
      {"level 6 only", 1, 0, 6, false, false},
      {"another dialog below", 1, 0, 7, true, false},
  };
  for (const GuideCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Prefs& prefs = engine().prefs();
    prefs.SetInt("UserGuide_ID_3", c.step3);
    prefs.SetInt("UserGuide_ID_4", c.step4);
    prefs.SetInt("TotalUnLockItemMaxLevel_", c.maxLevel);
    std::vector<int> started;
    manager().startGuide = [&started](int id) { started.push_back(id); };
    Open("MainView");
    if (c.lowerDialogOpen)
      Open("LevelUpView");
    Open("RewardView");
    // The condition looks at the preferences alone: step 3 played, step 4 not, and a level above
    // 6. It holds in the case with a lower dialog too, where only the open dialog keeps the step
    // from starting.
    EXPECT_EQ(manager().IsGuideEvolution(), c.step3 == 1 && c.step4 == 0 && c.maxLevel > 6);
    manager().CloseView("RewardView");
    EXPECT_EQ(started, c.starts ? std::vector<int>{4} : std::vector<int>{});
    // With a lower dialog open, this close is the one that leaves none, so it can start the guide.
    // It comes after the check and while started still exists.
    manager().CloseView("LevelUpView");
    // The callback refers to the local vector, so it must be gone before that vector is.
    manager().startGuide = nullptr;
  }
}

// Two dialogs at once (a reward and a player level): the guide's blocker would leave only
// the covered tech-shop button free, so the step waits for the dialog above to close too.
TEST_F(ViewManagerTest, TheEvolutionGuideWaitsForEveryDialogToClose) {
  engine::Prefs& prefs = engine().prefs();
  // Step 4 is left unset, which counts as not played.
  prefs.SetInt("UserGuide_ID_3", 1);
  prefs.SetInt("TotalUnLockItemMaxLevel_", 7);
  std::vector<int> started;
  manager().startGuide = [&started](int id) { started.push_back(id); };
  Open("MainView");
  Open("RewardView");
  Open("LevelUpView");
  Open("TipsView");
  // RewardView is at 110 and LevelUpView at 120, so the dialog that remains lies above the closed
  // one, the opposite of the lower dialog case in the previous test.
  manager().CloseView("RewardView");
  EXPECT_EQ(started, std::vector<int>{}) << "the level-up dialog is still open above";
  manager().CloseView("LevelUpView");
  EXPECT_EQ(started, std::vector<int>{4}) << "a tip on screen covers nothing";
  manager().startGuide = nullptr;
}

TEST_F(ViewManagerTest, MissingOrMismatchedTemplatesGiveNoneWithAnErrorNamingThem) {
  ExpectErrors expected(engine());
  RegisterClass("OffLineRewardView");  // a class without a template
  WriteJson("Prefab/UI/UIView/ComingSoonView",
            {{"name", "ComingSoonView"}, {"components", {{{"type", "Panel"}}}}});
  RegisterClass("MenuView", "ShopView");  // the class says it is another view
  WriteJson("Prefab/UI/UIView/MenuView", mergefort::testing::ViewTemplate("MenuView"));

  struct Case {
    const char* name;
    const char* error;
  };
  for (const Case& c : {
           Case{"OffLineRewardView",
                "view \"OffLineRewardView\": its view class has no template "
                "Prefab/UI/UIView/OffLineRewardView"},
           Case{"NoSuchView", "view \"NoSuchView\": there is no template"},
           Case{"ComingSoonView",
                "the root of Prefab/UI/UIView/ComingSoonView carries no view class; no view class "
                "is registered under that name"},
           Case{"MenuView", "is the view \"ShopView\""},
       }) {
    SCOPED_TRACE(c.name);
    // The log keeps growing through the loop, so each case compares the count before and after its
    // own call.
    const int before = Errors(c.error);
    EXPECT_EQ(manager().OpenView(c.name), nullptr);
    EXPECT_EQ(Errors(c.error), before + 1);
    EXPECT_EQ(manager().GetView(c.name), nullptr);
  }
  EXPECT_TRUE(manager().views().empty());
  EXPECT_EQ(uiRoot()->childCount(), 0) << "a refused view leaves nothing behind";
  EXPECT_FALSE(GameConfig::IsOpenView);
  // One error per refused name; the GetView calls that find nothing add none.
  EXPECT_EQ(expected.count(), 4);
}

// The type is checked after the view has been made and opened, so the caller gets null while the
// view stays in the manager. OpenView logs the mismatch; GetView with the wrong type returns null
// silently, which keeps the count at 1.
TEST_F(ViewManagerTest, AViewOfAnotherTypeIsRefusedButStaysOpen) {
  ExpectErrors expected(engine());
  struct OtherView : ViewBase {};
  EXPECT_EQ(manager().OpenView<OtherView>("LevelUpView"), nullptr);
  EXPECT_EQ(Errors("not of the type asked for"), 1);
  EXPECT_NE(manager().GetView<RecordingView>("LevelUpView"), nullptr);
  EXPECT_EQ(manager().GetView<OtherView>("LevelUpView"), nullptr);
  EXPECT_EQ(expected.count(), 1);
}

// The manager stops finding a view once its object is destroyed. The old pointer is used only for
// comparison from then on, and the size of 1 shows that the new entry does not sit beside a dead
// one.
TEST_F(ViewManagerTest, ADestroyedViewIsMadeAfreshOnTheNextOpen) {
  RecordingView* first = Open("LevelUpView");
  first->gameObject()->Destroy();
  EXPECT_EQ(manager().GetView("LevelUpView"), nullptr);
  RecordingView* second = Open("LevelUpView");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(manager().views().size(), 1u);
}

TEST_F(ViewManagerTest, BeforeTheRootIsSetViewsHangBelowTheSceneRootWithOneWarning) {
  // Undoes the root set by the fixture.
  manager().SetRoot(nullptr);
  Open("LevelUpView");
  Open("RewardView");
  EXPECT_EQ(manager().GetView("LevelUpView")->gameObject()->parent(), &engine().root());
  int warnings = 0;
  // The comparison yields 0 or 1, so the sum is the number of matching lines; two views were
  // opened, but only the first may warn.
  for (const engine::LogLine& line : engine().log().lines())
    warnings += line.text.find("before the UI root was set") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
