/*
 * Exercises a session from boot to end: stepping time, passing lifecycle hooks to components,
 * closing on request, and setting up and clearing process-wide state. Most tests drive it through
 * the harness; those for platform state and failed boot construct the session directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Version.h"
#include "core/Singleton.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

using mergefort::GameSession;
using mergefort::GameSessionOptions;
using mergefort::testing::Harness;
using mergefort::testing::HarnessOptions;

HarnessOptions Bare() {
  return {.scene = ""};
}

// Records the app lifecycle hooks it receives.
class LifecycleProbe : public engine::Component {
 public:
  // The journal is borrowed and must outlive every hook call. The tests declare it after the
  // harness, so it is destroyed first, and they end the session before returning.
  explicit LifecycleProbe(std::vector<std::string>* journal) : journal_(journal) {}
  void OnApplicationPause(bool pause) override { journal_->push_back(pause ? "pause" : "resume"); }
  void OnApplicationQuit() override { journal_->push_back("quit"); }

 private:
  std::vector<std::string>* journal_;
};

// Asks the app to close in its first frame, as the quit dialog's "yes" does.
class QuitAsker : public engine::Component {
 public:
  void Update() override { engine::Engine::Get().quitRequested = true; }
};

struct Counter {
  int value = 0;
};

TEST(GameSession, StepSecondsRunsWholeFramesAndAShorterLastOne) {
  const struct {
    double seconds;
    int64_t frames;
  } cases[] = {{0, 0}, {1.0 / 30, 1}, {0.5, 15}, {0.7, 21}, {1, 30}, {0.01, 1}, {1.01, 31}};
  for (const auto& c : cases) {
    Harness h(Bare());
    h.Wait(c.seconds);
    EXPECT_EQ(h.engine().time().frameCount, c.frames) << c.seconds << " s";
    EXPECT_NEAR(h.Dump()["time"]["gameSeconds"].get<double>(), c.seconds, 1e-6) << c.seconds;
  }
}

TEST(GameSession, PauseResumeAndQuitReachTheComponents) {
  Harness h(Bare());
  std::vector<std::string> journal;
  engine::GameObject::Create("probe")->AddComponent<LifecycleProbe>(&journal);
  h.Step();
  h.Pause();
  EXPECT_TRUE(h.session().paused());
  h.Resume();
  // Read before quitting: the recorded end must equal it, so quitting may not move the clock.
  const int64_t nowMs = h.engine().clock().NowMs();
  h.session().Quit();
  EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(h.session().ended());
  EXPECT_EQ(h.session().endedAtUtcMs(), nowMs);
  h.session().Quit();  // a second quit is nothing
  EXPECT_EQ(journal.size(), 3u);
}

TEST(GameSession, EndingASessionResetsProcessWideInstances) {
  Harness h(Bare());
  mergefort::Singleton<Counter>::GetSingleton().value = 5;
  bool reset = false;
  engine::Engine::OnSessionEnd([&reset] { reset = true; });
  h.Restart();
  EXPECT_TRUE(reset);
  // Has to come before the next check, because GetSingleton creates a new instance.
  EXPECT_FALSE(mergefort::Singleton<Counter>::Exists());
  EXPECT_EQ(mergefort::Singleton<Counter>::GetSingleton().value, 0);
}

TEST(GameSession, TheGameCanCloseItself) {
  Harness h(Bare());
  std::vector<std::string> journal;
  engine::GameObject* probe = engine::GameObject::Create("probe");
  probe->AddComponent<LifecycleProbe>(&journal);
  probe->AddComponent<QuitAsker>();
  // The flag is raised in the first frame, so the session ends although ten were asked for. The
  // journal shows that no pause precedes such a quit.
  h.session().StepFrames(10);
  EXPECT_TRUE(h.session().ended());
  EXPECT_EQ(journal, (std::vector<std::string>{"quit"}));
}

TEST(GameSession, InstallsTheHostsPlatformStateWhileItRuns) {
  // Declared outside the block because the session points to this object instead of copying it.
  mergefort::PlatformState host;
  // Differs from the default, so the last check can tell that the host's state is no longer
  // installed.
  host.adsAvailable = false;
  {
    mergefort::testing::LogGuard errors;
    GameSession session({.scene = "", .platform = &host, .logSink = errors.LogSink()});
    EXPECT_EQ(&mergefort::PlatformState::Current(), &host);
    EXPECT_EQ(&session.platform(), &host);
  }
  EXPECT_NE(&mergefort::PlatformState::Current(), &host);
  EXPECT_TRUE(mergefort::PlatformState::Current().adsAvailable);
}

TEST(GameSession, BootFailsWithoutTheGameScene) {
  mergefort::testing::TempDir data;
  mergefort::testing::LogGuard errors;
  GameSession session({.dataDir = data.str(), .logSink = errors.LogSink()});
  // The data folder is empty, so booting reports an error through its status and leaves no scene
  // behind.
  mergefort::Status booted = session.Boot();
  ASSERT_FALSE(booted.ok());
  EXPECT_EQ(booted.error(), "the scene \"Scenes/Game\" could not be loaded from " + data.str());
  EXPECT_EQ(session.scene(), nullptr);
}

TEST(GameSession, SeedAndClockComeFromTheOptions) {
  Harness h({.clock = "2026-03-07T12:00:00Z", .seed = 99, .scene = ""});
  // Noon UTC on 7 March 2026, in milliseconds since 1970.
  EXPECT_EQ(h.engine().clock().NowMs(), 1772884800000);
  EXPECT_TRUE(h.engine().clock().IsFake());
  engine::Random expected(99);
  // Comparing first draws also requires that nothing took a number from the engine's generator
  // during startup.
  EXPECT_EQ(h.engine().random().NextU64(), expected.NextU64());
  EXPECT_EQ(h.engine().version(), mergefort::Version());
}

}  // namespace
