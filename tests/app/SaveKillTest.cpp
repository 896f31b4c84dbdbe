// The save survives a kill at any moment. A child process plays an autoplayed session on a save
// folder while this process kills it with SIGKILL at a random moment; after each kill the save
// loads whole, is one of the states the game wrote (the last one it finished or the one it was
// writing, never an older one), and holds everything played up to a second before the kill. The
// next child plays on from that save, so the runs grow long.
//
// The suite kills a few dozen times; scripts/killtest N kills N times
// (MERGEFORT_KILLS=N, MERGEFORT_KILL_SEED=S choose the count and the random moments).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/GameSession.h"
#include "app/sim/Simulation.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "player/PlayerPrefsTool.h"
#include "support/TempDir.h"

namespace {

using engine::PrefMap;

constexpr size_t kRing = 8192;  // frames and writes remembered: minutes of play, far past 1 s
constexpr int64_t kStartMs = 1'772'884'800'000;  // 2026-03-07T12:00:00Z

uint32_t Digest(const PrefMap& values) {
  return engine::Crc32(engine::EncodePrefs(values));
}

// What the child tells the parent, in memory they share: each frame's state as it ended, and
// each write as it begins and ends. Every record is complete before the count that shows it.
struct Shared {
  struct Frame {
    uint32_t digest;
    double unscaledTime;
  };
  struct Write {
    uint32_t digest;
    int64_t frame;  // the frame whose end it writes
  };
  std::atomic<int64_t> framesDone;
  std::atomic<int64_t> clockMs;  // the game's clock at the last frame done
  std::atomic<int64_t> writesBegun;
  std::atomic<int64_t> writesDone;
  Frame frames[kRing];
  Write writes[kRing];
};

[[noreturn]] void PlayUntilKilled(Shared* shared, const std::string& save, uint64_t seed,
                                  int64_t clockMs) {
  mergefort::sim::SimSetup setup{MERGEFORT_BUILD_DATA_DIR, save, seed, clockMs};
  // The guarantee is the device's: a second of play, counted as the game counts it. The child
  // plays hundreds of game seconds a wall second, so its writes come thick and fast.
  setup.autosave = engine::AutosaveClock::GameTime;
  setup.beforeBoot = [shared](mergefort::GameSession& session) {
    engine::Prefs& prefs = session.engine().prefs();
    prefs.onWriteBegin = [shared](const PrefMap& values) {
      const int64_t n = shared->writesBegun.load();
      shared->writes[n % kRing] = {Digest(values), shared->framesDone.load()};
      shared->writesBegun.store(n + 1);
    };
    prefs.onWriteEnd = [shared](bool ok) {
      if (!ok)
        ::_exit(4);  // a failed write is not what this test is about; the parent says so
      shared->writesDone.store(shared->writesBegun.load());
    };
    session.onFrame = [shared, &session, &prefs] {
      const int64_t n = shared->framesDone.load();
      shared->frames[n % kRing] = {Digest(prefs.entries()), session.engine().time().unscaledTime};
      shared->clockMs.store(session.engine().clock().NowMs());
      shared->framesDone.store(n + 1);
    };
  };
  std::ostringstream progress;
  (void)mergefort::sim::Simulate(setup, 1e6, progress);
  ::_exit(3);
}

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : fallback;
}

struct Totals {
  int kills = 0;
  int savesChecked = 0;
  int64_t writes = 0;
  int writesCut = 0;    // kills that came while a write was under way
  int killsInBoot = 0;  // kills before the first frame
  double mostLost = 0;  // seconds of play not in the save at a kill
};

TEST(SaveKill, AfterAKillAtAnyMomentTheSaveIsAWrittenStateAtMostASecondOld) {
  const int kills = FromEnvironment("MERGEFORT_KILLS", 30);
  std::mt19937_64 random(static_cast<uint64_t>(FromEnvironment("MERGEFORT_KILL_SEED", 15)));
  mergefort::testing::TempDir dir;
  const std::string save = dir / "save";
  auto* shared = static_cast<Shared*>(
      ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(shared, MAP_FAILED);

  Totals totals;
  uint32_t saved = Digest({});  // what the folder holds: nothing yet
  bool everWritten = false;
  int64_t clockMs = kStartMs;
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    new (shared) Shared{};
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
      PlayUntilKilled(shared, save, 1000 + static_cast<uint64_t>(round), clockMs);
    // A moment anywhere in the child's life: booting, playing, writing.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 400'000));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself: " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ++totals.kills;

    engine::Log log;
    engine::PrefsFile file(save, log);
    const PrefMap values = file.Read();
    for (const engine::LogLine& line : log.lines())
      EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    if (everWritten || file.loaded() != engine::PrefsFile::Loaded::Nothing) {
      EXPECT_EQ(file.loaded(), engine::PrefsFile::Loaded::Main);  // not the backup: whole
    }
    const uint32_t loaded = Digest(values);
    ++totals.savesChecked;

    const int64_t frames = shared->framesDone.load();
    const int64_t begun = shared->writesBegun.load(), done = shared->writesDone.load();
    totals.writes += begun;
    totals.writesCut += begun > done ? 1 : 0;
    totals.killsInBoot += frames == 0 ? 1 : 0;
    // The state written last, and the one under way when the kill came.
    const uint32_t last = done > 0 ? shared->writes[(done - 1) % kRing].digest : saved;
    const std::optional<uint32_t> underWay =
        begun > done ? std::optional(shared->writes[done % kRing].digest) : std::nullopt;
    EXPECT_TRUE(loaded == last || loaded == underWay)
        << "the save is not the last state written, nor the one being written";
    if (loaded != underWay && frames > 0) {
      // The frames since the save's state last held in memory were played and not saved.
      int64_t firstUnsaved = frames;
      for (int64_t f = frames - 1; f >= std::max<int64_t>(0, frames - int64_t{kRing}); --f) {
        if (shared->frames[f % kRing].digest == loaded)
          break;
        firstUnsaved = f;
      }
      if (firstUnsaved < frames) {
        ASSERT_TRUE(firstUnsaved > 0 || frames < int64_t{kRing}) << "no frame held the save";
        const double changedAt =
            firstUnsaved > 0 ? shared->frames[(firstUnsaved - 1) % kRing].unscaledTime : 0;
        const double lastFrame = shared->frames[(frames - 1) % kRing].unscaledTime;
        const double frameTime = static_cast<double>(mergefort::kFrameSeconds);
        const double lost = lastFrame + frameTime - changedAt;
        EXPECT_LT(lastFrame - changedAt, engine::Prefs::kAutosaveDelay + 1e-9)
            << "a change stayed unsaved for more than a second";
        totals.mostLost = std::max(totals.mostLost, lost);
      }
    }
    if (!values.empty()) {
      EXPECT_TRUE(values.contains(std::string(mergefort::PlayerPrefsTool::PlayerInfo_ID_)))
          << "a save without a player: the game was reset";
    }
    everWritten = everWritten || !values.empty();
    saved = loaded;
    clockMs = std::max(clockMs, shared->clockMs.load()) + 1000;
    if (::testing::Test::HasFailure())
      break;
  }
  ::munmap(shared, sizeof(Shared));
  std::cout << "kill test: " << totals.kills << " kills, " << totals.savesChecked
            << " saves loaded and checked, " << totals.writes << " writes, " << totals.writesCut
            << " kills during a write, " << totals.killsInBoot << " during start-up; at most "
            << std::fixed << std::setprecision(3) << totals.mostLost << " s of play lost\n";
  RecordProperty("kills", totals.kills);
  RecordProperty("writes", static_cast<int>(totals.writes));
}

}  // namespace
