// A session played in the window (SDL's display-less driver, real window code) and recorded
// replays headless, through `mergefort run`'s runner, to the same state and the same save.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/PointerLookup.h"
#include "app/SaveFile.h"
#include "app/StateDump.h"
#include "app/client/GameWindow.h"
#include "app/script/ScriptFile.h"
#include "app/script/ScriptRunner.h"
#include "support/TempDir.h"

namespace {

using mergefort::client::GameWindow;
using mergefort::testing::TempDir;

constexpr int64_t kClockMs = 1'772'884'800'000;  // 2026-03-07T12:00:00Z

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Mouse(Uint32 type, engine::Vec2 at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<int>(at.x);
    e.motion.y = static_cast<int>(at.y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
  }
  return e;
}

SDL_Event EscapeKey() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  return e;
}

// The state as the replay must match it; the log counts what the window's renderer said too.
nlohmann::json Comparable(mergefort::GameSession& session) {
  nlohmann::json state = mergefort::DumpState(session, {.ui = true});
  state.erase("log");
  return state;
}

class RecordReplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  // Real frames of the window: the game advances in whole frames out of them.
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.04)
      window_->Frame(0.04);
  }
  engine::Vec2 At(const mergefort::PointerTarget& target) {
    auto point = mergefort::ResolvePointerTarget(window_->session(), target);
    EXPECT_TRUE(point.ok()) << point.error();
    return point.ok() ? point.value() : engine::Vec2{};
  }
  // The way a hand does it: several window events a frame, the moves faster than the frames.
  void Tap(engine::Vec2 at) {
    window_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, at));
    Play(0.1);
    window_->Handle(Mouse(SDL_MOUSEBUTTONUP, at));
    Play(0.3);
  }
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    window_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, from));
    for (int i = 1; i <= 12; ++i) {
      window_->Handle(Mouse(SDL_MOUSEMOTION, from + (to - from) * (i / 12.0f)));
      if (i % 3 == 0)
        window_->Frame(0.04);
    }
    window_->Handle(Mouse(SDL_MOUSEBUTTONUP, to));
    Play(1);
  }

  TempDir dir_;
  std::string recording_ = dir_ / "session.mfs";
  std::unique_ptr<GameWindow> window_;
};

TEST_F(RecordReplayTest, ASessionRecordedInTheWindowReplaysHeadlessToTheSameState) {
  mergefort::client::GameWindowOptions options;
  options.launch = {MERGEFORT_BUILD_DATA_DIR, dir_ / "played", 11, kClockMs};
  options.sound = false;
  options.recordPath = recording_;
  std::ostringstream log;
  auto opened = GameWindow::Open(options, log);
  ASSERT_TRUE(opened.ok()) << opened.error();
  window_ = std::move(opened.value());
  SDL_SetWindowSize(window_->window(), 540, 960);  // window pixels are screen pixels

  Play(3);
  Tap(At(mergefort::PathTarget{"MainView/GroupBottom/BtnQuickBuy"}));  // the guide: buy
  Tap(At(mergefort::PathTarget{"MainView/GroupBottom/BtnQuickBuy"}));
  Play(2);
  Drag(At(mergefort::CellTarget{5}), At(mergefort::CellTarget{6}));  // the guide: merge
  Play(2);
  window_->Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  window_->Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  Play(1);
  window_->Handle(EscapeKey());  // the quit dialog
  Play(1);
  window_->Handle(EscapeKey());
  Play(5);
  const nlohmann::json played = Comparable(window_->session());
  ASSERT_EQ(played["guide"]["played"], (nlohmann::json{1, 2})) << "the session bought and merged";
  window_->Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  ASSERT_TRUE(window_->closed());
  ASSERT_TRUE(window_->FinishRecording().ok());
  window_.reset();

  std::ifstream file(recording_);
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  for (const char* line :
       {"\nseed 11\n", "\nclock 1772884800\n", "\nplatform-screens on\n", "\nrequire-empty-save\n",
        "\nmessaging on\n", "\nstart loading\n", "\npress ", "\nmove ", "\nrelease ", "\npause\n",
        "\naway 0.0", "\nresume\n", "\nkey escape\n", "\nquit\n"})
    EXPECT_NE(text.find(line), std::string::npos) << "no \"" << line << "\" in:\n" << text;

  // The replay, stopped where the window was closed, shows the same game.
  auto script = mergefort::script::LoadScriptFile(recording_);
  ASSERT_TRUE(script.ok()) << script.error();
  auto& statements = script.value().statements;
  ASSERT_TRUE(std::holds_alternative<mergefort::script::Quit>(statements.back().command));
  statements.pop_back();
  mergefort::script::RunnerOptions runner;
  runner.dataDir = MERGEFORT_BUILD_DATA_DIR;
  runner.saveDir = dir_ / "replayed";
  mergefort::script::ScriptRunner replay(runner);
  const auto outcome = replay.Run(script.value());
  ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
  ASSERT_NE(replay.session(), nullptr);
  EXPECT_EQ(Comparable(*replay.session()), played);
  replay.Finish();
  EXPECT_EQ(mergefort::ReadSave(dir_ / "replayed").prefs,
            mergefort::ReadSave(dir_ / "played").prefs)
      << "the same save";

  // A recording starts from the save it wrote down, so it replays only into an empty one.
  runner.saveDir = dir_ / "played";
  mergefort::script::ScriptRunner again(runner);
  const auto refused = again.Run(script.value());
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.message.find("require-empty-save: the save in " + (dir_ / "played") +
                                 " is not empty"),
            std::string::npos)
      << refused.message;
}

}  // namespace
