// A process killed while it saves must leave a complete save behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/LogGuard.h"
#include "support/StorePrefValues.h"
#include "support/TempDir.h"

namespace {

using mergefort::testing::TempDir;
using mergefort::testing::TestLog;

using engine::PrefMap;

// Version v of a large store: a few hundred KB whose every value depends on v, so that a file
// mixing two versions cannot pass for either.
PrefMap Version(int v) {
  PrefMap values{{"version", v}, {"half", static_cast<float>(v) * 0.5f}};
  for (int i = 0; i < 6; ++i) {
    values["blob" + std::to_string(i)] =
        std::string(40000 + (v * 131 + i) % 997, static_cast<char>('a' + (v + i) % 26));
  }
  return values;
}

// The version that `values` is, or -1.
int WhichVersion(const PrefMap& values) {
  auto it = values.find("version");
  if (it == values.end() || !std::holds_alternative<int>(it->second))
    return -1;
  const int v = std::get<int>(it->second);
  return values == Version(v) ? v : -1;
}

[[noreturn]] void SaveForever(const std::string& dir, int progress) {
  TestLog log;
  engine::Prefs prefs(dir, log);
  for (int v = 1;; ++v) {
    mergefort::testing::StorePrefValues(prefs, Version(v));
    prefs.Flush();
    const char done = 1;
    if (::write(progress, &done, 1) != 1)
      ::_exit(2);
  }
}

TEST(PrefsCrash, AKillDuringWritesLeavesTheLastCompleteVersionOrALaterOne) {
  std::mt19937 random(20240601);
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    {
      TestLog log;
      ASSERT_TRUE(engine::PrefsFile(dir.path(), log).Write(Version(0)));
    }
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SaveForever(dir.path(), pipeFds[1]);
    }
    ::close(pipeFds[1]);
    // Let a few writes complete, then kill at a random moment of a later one.
    const int completed = 1 + static_cast<int>(random() % 4);
    for (int seen = 0; seen < completed;) {
      char c;
      const ssize_t n = ::read(pipeFds[0], &c, 1);
      if (n < 0 && errno == EINTR)
        continue;
      ASSERT_EQ(n, 1);
      ++seen;
    }
    ::usleep(static_cast<useconds_t>(random() % 4000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    TestLog log;
    const int loaded = WhichVersion(engine::PrefsFile(dir.path(), log).Read());
    EXPECT_GE(loaded, completed);
    for (const auto& line : log.lines())
      EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;  // the main file is whole
    std::vector<uint8_t> backup = mergefort::testing::ReadFileBytes(dir / "prefs.dat.bak");
    PrefMap previous;
    std::string error;
    ASSERT_TRUE(engine::DecodePrefs(backup, &previous, &error)) << error;
    EXPECT_GE(WhichVersion(previous), 0);
  }
}

}  // namespace
