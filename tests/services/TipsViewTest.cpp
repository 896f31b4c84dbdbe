/*
 * Checks the tip banner in a running game: its text, its depth, its error sound and the one second
 * it stays up. Each test shows tips through the static ShowTips, moves game time with Wait and
 * reads the result from the banner or from the state dump, which keeps a record of tips and sounds
 * after the banner has gone.
 */
#include "services/tips/TipsView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Label.h"
#include "support/DialogFixture.h"
#include "support/Harness.h"
#include "ui/ViewManager.h"

namespace {

using mergefort::GameConfig;
using mergefort::Singleton;
using mergefort::TipsView;
using mergefort::ViewManager;
using mergefort::testing::Harness;

ViewManager& Views() {
  return Singleton<ViewManager>::GetSingleton();
}

// The game with its views hung below the scene's UI root, as the start-up does.
struct Game {
  explicit Game(mergefort::testing::HarnessOptions options = {}) : h(std::move(options)) {
    Views().SetRoot(h.session().scene()->Find("UI Root"));
  }
  TipsView* banner() { return Views().GetView<TipsView>("TipsView"); }
  // False both before a banner has been made and after it has been hidden. text() has no such
  // check and needs a banner that exists.
  bool bannerUp() { return banner() != nullptr && banner()->IsActive(); }
  std::string text() {
    return banner()->gameObject()->Find("Content/lblTips")->GetComponent<engine::Label>()->text;
  }
  Harness h;
};

TEST(TipsView, ShowsItsTextAboveAllWithTheErrorSoundForOneSecond) {
  Game game;
  TipsView::ShowTips(GameConfig::Tip_NoEnougthCoins);
  ASSERT_TRUE(game.bannerUp());
  EXPECT_EQ(game.text(), "No more coins.");
  EXPECT_EQ(game.banner()->depth(), 1000);
  EXPECT_EQ(game.h.Dump()["sounds"].back()["name"], "error_Tips");

  // Checked at 0.9 s and again at 1.1 s, on either side of the one second.
  game.h.Wait(0.9);
  EXPECT_TRUE(game.bannerUp());
  game.h.Wait(0.2);
  EXPECT_FALSE(game.bannerUp());
  // The raised depth of 1000 lasts only while the tip is up; hiding puts it back to 100.
  EXPECT_EQ(game.banner()->depth(), 100);
  const nlohmann::json tips = game.h.Dump()["tips"];
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0]["text"], "No more coins.");
  EXPECT_DOUBLE_EQ(tips[0]["time"].get<double>(), 0);
}

TEST(TipsView, ASecondTipWithinTheSecondReplacesTheTextAndRestartsTheSecond) {
  for (double gap : {0.1, 0.5, 0.9}) {
    SCOPED_TRACE(gap);
    Game game;
    TipsView::ShowTips("Max Times.");
    game.h.Wait(gap);
    TipsView::ShowTips("Locked!");
    EXPECT_EQ(game.text(), "Locked!");
    // With a gap of 0.1 this is 1.05 s after the first tip but 0.95 s after the second, so a first
    // timer left running would already have hidden the banner.
    game.h.Wait(0.95);  // past the first tip's second, within the second one's
    EXPECT_TRUE(game.bannerUp());
    EXPECT_EQ(game.text(), "Locked!");
    game.h.Wait(0.1);
    EXPECT_FALSE(game.bannerUp());

    const nlohmann::json dump = game.h.Dump();
    ASSERT_EQ(dump["tips"].size(), 2u);
    EXPECT_EQ(dump["tips"][1]["text"], "Locked!");
    EXPECT_NEAR(dump["tips"][1]["time"].get<double>() - dump["tips"][0]["time"].get<double>(), gap,
                1e-6);
    // Counted by name, as the dump may list other sounds too.
    int errorSounds = 0;
    for (const nlohmann::json& sound : dump["sounds"])
      errorSounds += sound["name"] == "error_Tips";
    EXPECT_EQ(errorSounds, 2);
  }
}

TEST(TipsView, ATipOverADialogLeavesItOpenAndItsTimerClearsTheDialogFlag) {
  // Declared before the game, so the copied data folder outlives it. The dialog's template is
  // added before the game boots on that folder, and its class is registered before the first open,
  // which needs it.
  mergefort::testing::DataWithDialogs data;
  data.AddDialog("RewardView");
  Game game({.dataDir = data.str()});
  mergefort::testing::RegisterTestDialog(game.h.engine().resources().components(), "RewardView");
  mergefort::ViewBase* dialog = Views().OpenView("RewardView");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(GameConfig::IsOpenView);

  TipsView::ShowTips(GameConfig::Tip_NoCell);
  EXPECT_GT(game.banner()->depth(), dialog->depth());
  game.h.Wait(1.1);
  EXPECT_FALSE(game.bannerUp());
  EXPECT_TRUE(dialog->IsActive());
  // The flag is a single value and not a count of open views, so the banner's close clears it
  // although the dialog is still active.
  EXPECT_FALSE(GameConfig::IsOpenView) << "the banner's close is a close like any other";
}

TEST(TipsView, WithSoundsOffATipStillShowsButStartsNoSound) {
  // The option is stored before the game boots, so the sound is off from the start.
  Game game({.prefs = {{"Option_Sound_", engine::PrefValue{0}}}});
  TipsView::ShowTips("Purchase Success");
  EXPECT_TRUE(game.bannerUp());
  EXPECT_TRUE(game.h.Dump()["sounds"].empty());
}

}  // namespace
