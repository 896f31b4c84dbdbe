// Dialogs of the shipped game stacked over one another, seen through the state dump and driven
// through the pointer, from C++ and from a script.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "services/tips/TipsView.h"
#include "support/DialogFixture.h"
#include "support/Harness.h"
#include "ui/ViewManager.h"

namespace {

using mergefort::Singleton;
using mergefort::ViewManager;
using mergefort::testing::DataWithDialogs;
using mergefort::testing::Harness;

ViewManager& Views() {
  return Singleton<ViewManager>::GetSingleton();
}

// What start-up and the later dialogs' own code do: the root is set and the classes exist.
void PrepareDialogs(mergefort::GameSession& session) {
  // Needs the game scene, so this is called after the harness is built or after a script's
  // `start`, and before the first `OpenView`.
  Views().SetRoot(session.scene()->Find("UI Root"));
  for (const char* name : {"MainView", "LevelUpView", "RewardView"})
    mergefort::testing::RegisterTestDialog(session.engine().resources().components(), name);
}

// A main screen, a plain dialog and an animated one.
struct Dialogs : DataWithDialogs {
  // These dialogs are written into the data folder, so a `Dialogs` has to be built before the
  // harness or the runner that is given its path. The `true` makes RewardView the animated one,
  // which is why tests wait after opening or closing it.
  Dialogs() {
    AddScreen("MainView");
    AddDialog("LevelUpView");
    AddDialog("RewardView", true);
  }
};

// The entry as the dump shows it. Tests compare it whole, so a key added to the dump's views has
// to be added here too.
nlohmann::json ViewEntry(const char* name, bool active, int depth) {
  return {{"name", name}, {"active", active}, {"depth", depth}};
}

TEST(ViewsDump, ADialogOverAnotherStacksAboveItAndTheBannerAboveBoth) {
  Dialogs data;
  Harness h({.dataDir = data.str()});
  PrepareDialogs(h.session());
  // Registering the classes opens nothing; a view enters the list when it is first opened.
  EXPECT_EQ(h.Dump()["views"], nlohmann::json::array());
  Views().OpenView("MainView");
  Views().OpenView("LevelUpView");
  Views().OpenView("RewardView");
  mergefort::TipsView::ShowTips("Need More Areas");
  h.Wait(0.5);  // the animated dialog has settled
  // Each view opened over another gets a depth 10 higher: 100, 110, 120. The banner has a fixed
  // place far above them at 1000.
  EXPECT_EQ(h.Dump()["views"],
            nlohmann::json::array(
                {ViewEntry("MainView", true, 100), ViewEntry("LevelUpView", true, 110),
                 ViewEntry("RewardView", true, 120), ViewEntry("TipsView", true, 1000)}));

  h.Tap("RewardView/Content/btnClose");
  // The tap only starts the closing, so the dialog is still active at its old depth until the
  // animation has run.
  EXPECT_EQ(h.Dump()["views"][2], ViewEntry("RewardView", true, 120)) << "closing animation";
  h.Wait(0.5);
  // A closed view keeps its place in the list, inactive and with its depth back at 100. The banner
  // has gone by itself in the same time.
  EXPECT_EQ(h.Dump()["views"],
            nlohmann::json::array(
                {ViewEntry("MainView", true, 100), ViewEntry("LevelUpView", true, 110),
                 ViewEntry("RewardView", false, 100), ViewEntry("TipsView", false, 100)}));
}

TEST(ViewsDump, ATapGoesToTheTopDialogOnlyNotToTheOneItCovers) {
  Dialogs data;
  Harness h({.dataDir = data.str()});
  PrepareDialogs(h.session());
  Views().OpenView("MainView");
  mergefort::ViewBase* lower = Views().OpenView("LevelUpView");
  Views().OpenView("RewardView");
  // Lets the animated dialog settle, so that its close button is in its final place when the tap
  // comes.
  h.Wait(0.5);
  // The two close buttons share a place on the screen; the top one takes the tap.
  h.Tap("LevelUpView/Content/btnClose");
  // Gives the closing animation time to end; before that RewardView would still count as active.
  h.Wait(0.5);
  EXPECT_TRUE(lower->IsActive());
  EXPECT_FALSE(Views().GetView("RewardView")->IsActive());
}

TEST(ViewsDump, ADialogsDimmerKeepsTapsOffTheScreenBelowIt) {
  Dialogs data;
  Harness h({.dataDir = data.str()});
  PrepareDialogs(h.session());
  engine::GameObject* main = Views().OpenView("MainView")->gameObject();
  engine::GameObject* below = engine::GameObject::Create("btnShop", main);
  below->transform().SetLocalPosition({100, 880, 0});  // outside the dialog's frame
  auto* button = below->AddComponent<engine::Button>();
  // The button covers 30 units to each side of its centre, and the clicks below go to that centre
  // at (100, 880).
  button->width = button->height = 60;
  int clicks = 0;
  button->onClick.push_back([&clicks] { ++clicks; });

  Views().OpenView("LevelUpView");
  h.Click(100, 880);
  EXPECT_EQ(clicks, 0);
  Views().CloseView("LevelUpView");
  // The same click must land once the dialog is closed. This shows that the button can be reached,
  // and so that the dimmer was what stopped the first click.
  h.Click(100, 880);
  EXPECT_EQ(clicks, 1);
}

TEST(ViewsDump, AScriptClosesTheTopDialogAndChecksTheStack) {
  std::ostringstream out;
  mergefort::testing::TempDir save;
  mergefort::testing::LogGuard errors;
  mergefort::script::RunnerOptions options;
  options.logSink = errors.LogSink();
  Dialogs data;
  options.dataDir = data.str();
  options.saveDir = save.str();
  options.clockMs = 1772884800000;  // 2026-03-07T12:00:00Z
  options.out = &out;
  mergefort::script::ScriptRunner runner(std::move(options));
  // Parses and runs one piece of script on the shared runner, so the session lives on from one
  // call to the next. A script that does not parse gives exit code 2, which also fails the
  // caller's check.
  auto run = [&runner](const char* text) {
    auto script = mergefort::script::ParseScript(text);
    EXPECT_TRUE(script.ok()) << (script.ok() ? "" : script.error());
    return script.ok() ? runner.Run(script.value()) : mergefort::script::RunOutcome{2, ""};
  };

  // `start` runs on its own because the dialogs can only be prepared once the session and its
  // scene exist.
  ASSERT_EQ(run("start\n").exitCode, 0);
  PrepareDialogs(*runner.session());
  Views().OpenView("MainView");
  Views().OpenView("LevelUpView");
  Views().OpenView("RewardView");
  // The indexes follow the order of opening: 0 is MainView, 1 LevelUpView and 2 RewardView. The
  // script waits after closing RewardView, which is animated, but checks LevelUpView straight
  // after its tap.
  mergefort::script::RunOutcome outcome =
      run("wait 0.5\n"
          "expect /views/0/depth == 100\n"
          "expect /views/1/depth == 110\n"
          "expect /views/2/depth == 120\n"
          "tap RewardView/Content/btnClose\n"
          "wait 0.5\n"
          "expect /views/2 == {\"name\": \"RewardView\", \"active\": false, \"depth\": 100}\n"
          "expect /views/1/active == true\n"
          "tap LevelUpView/Content/btnClose\n"
          "expect /views/1/active == false\n"
          "expect /views/0/active == true\n"
          "expect /tips == []\n"
          "expect /log/errors == 0\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
}

}  // namespace
