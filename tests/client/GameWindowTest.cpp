/*
 * Opens a real game window on SDL's dummy video driver, feeds it made-up SDL events and frame
 * times, and checks what the running game, the save on disk and the drawn pixels show. The fixture
 * boots a small scene into a fresh save folder, and its tests then drive the window with Handle
 * for events and Frame for time. Clicks are looked at after a Frame, once the game has run. Prefs
 * are read back from the save folder, not from the engine, so a value counts as saved once it is
 * on disk. The last test does without the fixture, to see opening fail.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <sstream>
#include <vector>

#include "SdlEvents.h"
#include "app/SaveFile.h"
#include "app/client/GameWindow.h"
#include "engine/Prefs.h"
#include "support/TempDir.h"

namespace {

using engine::PointerEvent;
using mergefort::client::GameWindow;
using mergefort::client::GameWindowOptions;
using mergefort::testing::WindowEvent;

constexpr int64_t kClockMs = 1'772'884'800'000;  // 2026-03-07T12:00:00Z

// The window on SDL's display-less video driver: real window code, no screen needed.
class GameWindowTest : public ::testing::Test {
 protected:
  // SDL picks its video driver when video starts, so the variable is set before a test opens a
  // window; the 1 replaces a value already in the environment.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  // A failed ASSERT in here makes gtest skip the test body, so the tests can use window_ without
  // checking it for null.
  void SetUp() override {
    GameWindowOptions options;
    options.launch = {std::string(MERGEFORT_TEST_DIR) + "/client/fixture", save_.str(), 5,
                      kClockMs};
    options.sound = false;
    options.scene = mergefort::kGameScene;  // the fixture's scene, at once
    auto opened = GameWindow::Open(options, log_);
    ASSERT_TRUE(opened.ok()) << opened.error();
    window_ = std::move(opened.value());
    ASSERT_EQ(log_.str(), "") << "the fixture boots cleanly";
  }

  engine::Engine& engine() { return window_->session().engine(); }
  // Goes past the engine's copy in memory to the stored prefs; -1 means the key was not saved, so
  // the probes use positive numbers.
  int StoredInt(const char* key) {
    const nlohmann::json prefs = mergefort::ReadSave(save_.str()).prefs;
    return prefs.contains(key) ? prefs[key]["value"].get<int>() : -1;
  }

  mergefort::testing::TempDir save_;
  std::ostringstream log_;
  // Declared last and so destroyed first, while the save folder and the log stream given to Open
  // still exist.
  std::unique_ptr<GameWindow> window_;
};

TEST_F(GameWindowTest, ThePaceIsThePlayersElseTheGamesElseThirty) {
  mergefort::LaunchOptions launch;
  // With -1 the game names no rate and the default of 30 holds; the launch option, set last, then
  // beats the game's 45.
  engine().targetFrameRate = -1;
  EXPECT_EQ(mergefort::client::FramesPerSecond(launch, engine()), 30);
  engine().targetFrameRate = 45;
  EXPECT_EQ(mergefort::client::FramesPerSecond(launch, engine()), 45);
  launch.framesPerSecond = 120;
  EXPECT_EQ(mergefort::client::FramesPerSecond(launch, engine()), 120);
}

TEST_F(GameWindowTest, FramesAdvanceByTheTimeThatPassedButAtMostFiftyMilliseconds) {
  // A stall of 1.5 s moves the game by 0.05 s, and a negative elapsed time moves it by 0.
  const struct {
    double elapsed, advance;
  } cases[] = {{0.02, 0.02}, {0.05, 0.05}, {1.5, 0.05}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    const double before = engine().time().time;
    window_->Frame(c.elapsed);
    EXPECT_NEAR(engine().time().time - before, c.advance, 1e-6);
  }
}

TEST_F(GameWindowTest, MinimisingPausesAndSavesRestoringResumes) {
  engine().prefs().SetInt("probe", 1);
  window_->Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  ASSERT_TRUE(window_->session().paused());
  EXPECT_EQ(StoredInt("probe"), 1) << "the pause hook saved";
  const int64_t frames = engine().time().frameCount;
  window_->Frame(0.03);
  EXPECT_EQ(engine().time().frameCount, frames) << "a paused game runs no frames";
  window_->Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // already paused: nothing more
  // One restore ends the pause although two events came before it: pauses do not add up.
  window_->Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(window_->session().paused());
  window_->Frame(0.03);
  EXPECT_EQ(engine().time().frameCount, frames + 1);
}

TEST_F(GameWindowTest, ClosingTheWindowQuitsTheGameThroughItsQuitHook) {
  engine().prefs().SetInt("probe", 2);
  window_->Frame(0.02);
  window_->Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(window_->closed());
  EXPECT_EQ(StoredInt("probe"), 2);
  window_->Frame(0.02);  // nothing left to run or draw
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  window_->Handle(quit);
}

TEST_F(GameWindowTest, ClicksReachTheGameWhereTheScreenIsDrawn) {
  SDL_SetWindowSize(window_->window(), 1000, 960);  // the screen at 230..770, full height
  std::vector<PointerEvent> seen;
  engine().input().AddPointerHandler([&seen](const PointerEvent& e) { seen.push_back(e); });
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  // The left bar is (1000 - 540) / 2 = 230 wide, so x = 500 becomes 500 - 230 = 270; at scale 1
  // without a top bar, y stays 100.
  down.button.x = 500;
  down.button.y = 100;
  window_->Handle(down);
  window_->Frame(0.02);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, PointerEvent::Kind::Down);
  EXPECT_FLOAT_EQ(seen[0].position.x, 270);
  EXPECT_FLOAT_EQ(seen[0].position.y, 100);
  // Leaving the window lifts the finger, so the game sees the press end.
  window_->Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  window_->Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  window_->Frame(0.02);
  ASSERT_EQ(seen.size(), 2u);
  // No mouse-up event was sent, so this Up comes from losing the focus.
  EXPECT_EQ(seen[1].kind, PointerEvent::Kind::Up);
  EXPECT_FALSE(engine().input().GetMouseButton());
}

TEST_F(GameWindowTest, WindowShowsTheScreenScaledToFitBetweenBars) {
  SDL_SetWindowSize(window_->window(), 1080, 960);  // the screen at 270..810, full height
  window_->Frame(0.02);
  int w = 0, h = 0;
  SDL_Renderer* renderer = SDL_GetRenderer(window_->window());
  SDL_GetRendererOutputSize(renderer, &w, &h);
  // The buffer and the lookups below count on this size, so a mismatch ends the test before a
  // pixel is read.
  ASSERT_EQ(w, 1080);
  ASSERT_EQ(h, 960);
  // The display-less driver draws in software on the window's surface, which keeps the frame
  // after it is presented.
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  // RGBA32 names the order of bytes in memory, so bytes 0, 1 and 2 are red, green and blue on
  // either endianness; a row takes w * 4 bytes.
  ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4),
            0)
      << SDL_GetError();
  auto at = [&](int x, int y) {
    const auto* p = reinterpret_cast<const uint8_t*>(&pixels[static_cast<size_t>(y) * w + x]);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const std::array<int, 3> bar{0, 0, 0}, background{38, 46, 56}, paper{253, 246, 227};
  EXPECT_EQ(at(100, 480), bar);
  EXPECT_EQ(at(1000, 480), bar);
  EXPECT_EQ(at(280, 900), background);
  EXPECT_EQ(at(800, 900), background);
  EXPECT_EQ(at(270 + 450, 200), paper) << "the dialog, moved by the bar";
}

TEST(GameWindowOpenTest, ADataFolderWithoutTheSceneIsNamedAndNothingIsSaved) {
  // Set again because this test has no fixture and may be run alone.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  mergefort::testing::TempDir save, data;
  GameWindowOptions options;
  options.launch = {data.str(), save.str(), 1, kClockMs};
  options.sound = false;
  std::ostringstream log;
  auto opened = GameWindow::Open(options, log);
  ASSERT_FALSE(opened.ok());
  EXPECT_NE(opened.error().find("Scenes/Loading"), std::string::npos) << opened.error();
  EXPECT_FALSE(std::filesystem::exists(save.path() / "prefs.dat"));
}

}  // namespace
