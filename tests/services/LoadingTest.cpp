// The loading scene: its bar, its percentage, its calls, and the game scene taking its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analytics/AnalyticsEvent.h"
#include "app/Version.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "services/screens/LoadingView.h"
#include "support/FixtureTables.h"
#include "support/Harness.h"

namespace mergefort {
namespace {

using testing::Harness;

TEST(LoadingView, ThePercentageIsTheProgressRoundedHalfToEven) {
  struct Case {
    float progress;
    const char* text;
  };
  // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: one goes down to 12 and
  // the other up to 38, to the even neighbour both times. Rounding halves up would give 13.
  for (const Case& c : {Case{0, "0%"}, Case{0.9f, "90%"}, Case{0.125f, "12%"}, Case{0.375f, "38%"},
                        Case{0.3f, "30%"}, Case{0.45f, "45%"}, Case{1, "100%"}})
    EXPECT_EQ(LoadingView::ProgressText(c.progress), c.text) << c.progress;
}

TEST(LoadingView, FillsItsBarThenHandsOverToTheGameAtNinetyPercent) {
  Harness h({.scene = kLoadingScene});
  engine::GameObject* loading = h.session().scene();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->name(), "Loading");
  auto* view = loading->Find("UI Root/LoadingView");
  ASSERT_NE(view, nullptr);
  const auto* bar = view->FindComponent<engine::Sprite>("picBar");
  const auto* label = view->FindComponent<engine::Label>("lblProgress");

  std::vector<std::string> shown;
  std::vector<float> fills;
  // The limit of 60 frames makes a load that stalls fail the checks below instead of hanging the
  // test.
  for (int frame = 0; frame < 60 && h.session().scene() == loading; ++frame) {
    h.Step();
    // The step may have replaced the scene, and the bar and label belong to the old one, so they
    // must not be read after that.
    if (h.session().scene() != loading)
      break;
    shown.push_back(label->text);
    fills.push_back(bar->fillAmount);
    EXPECT_EQ(h.engine().targetFrameRate, LoadingView::kTargetFrameRate);
    EXPECT_TRUE(h.engine().neverSleep);
    EXPECT_EQ(view->FindComponent<engine::Label>("lblVersion")->text, Version());
  }
  ASSERT_NE(h.session().scene(), loading) << "the game scene took over";
  EXPECT_EQ(h.session().scene()->name(), "Game");
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.front(), "0%");
  // The loading screen does not show 100%: the game scene takes over while the text still stands
  // at 90%.
  EXPECT_EQ(shown.back(), "90%") << "while the scene waits for its activation";
  for (size_t i = 1; i < fills.size(); ++i)
    EXPECT_GE(fills[i], fills[i - 1]);
  EXPECT_NEAR(fills.back(), 0.9f, 1e-6);

  std::vector<std::string> calls;
  for (const AnalyticsCall& call : AnalyticsEvent::RecordedCalls())
    calls.push_back(call.name);
  ASSERT_GE(calls.size(), 3u);
  // Only the first three names are compared, since the record may go on with calls made once the
  // game has started.
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
            (std::vector<std::string>{"After_Logo", "Start_Loading", "After_Loading"}));
  EXPECT_EQ(AnalyticsEvent::RecordedCalls().front().kind, AnalyticsCallKind::EventById);

  // The game then starts as it does without the loading scene.
  h.Wait(2);
  EXPECT_EQ(h.Dump()["views"][0]["name"], "MainView");
}

TEST(LoadingView, AGameSceneThatCannotBeLoadedIsNamedAndTheLoadingScreenStays) {
  // Works on a copy, so that the scene can be removed without touching the shipped data and
  // everything else still loads. The directory is declared before the harness and therefore
  // outlives it.
  testing::TempDir data;
  std::filesystem::copy(testing::kShippedData, data.path(),
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove(data.path() / "Scenes/Game.json");
  Harness h({.dataDir = data.str(), .scene = kLoadingScene});
  {
    testing::ExpectErrors expected(h, "scene \"Scenes/Game\" could not be loaded");
    h.Wait(1);
  }
  // A failed load must leave the current scene in place instead of ending with none.
  EXPECT_EQ(h.session().scene()->name(), "Loading");
}

}  // namespace
}  // namespace mergefort
