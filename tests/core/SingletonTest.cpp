/*
 * Checks the lifetime of lazily made singletons, the sorted key registry and the debug log switch.
 * A TestEngine in an inner scope stands for one session: singletons made inside it must be gone
 * when it closes, and switches must be back at their defaults. Without an engine, an instance
 * lives until it is reset by hand.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DebugTool.h"
#include "core/RegisterAble.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace mergefort {
namespace {

using mergefort::testing::TestEngine;

struct Counted {
  Counted() { ++constructed; }
  static inline int constructed = 0;
  int value = 0;
};

TEST(Singleton, MadeOnceOnFirstUseAndFreshAfterTheSessionEnds) {
  // The count is static and outlives the test, so a repeated run in the same process would
  // otherwise start from 2.
  Counted::constructed = 0;
  {
    TestEngine engine;
    EXPECT_FALSE(Singleton<Counted>::Exists());
    Counted& first = Singleton<Counted>::GetSingleton();
    first.value = 5;
    EXPECT_EQ(&Singleton<Counted>::GetSingleton(), &first);
    EXPECT_EQ(Counted::constructed, 1);
  }
  EXPECT_FALSE(Singleton<Counted>::Exists());
  TestEngine engine;
  EXPECT_EQ(Singleton<Counted>::GetSingleton().value, 0);
  EXPECT_EQ(Counted::constructed, 2);
}

TEST(Singleton, WithoutAnEngineLivesUntilReset) {
  struct Plain {
    int value = 0;
  };
  Singleton<Plain>::GetSingleton().value = 3;
  EXPECT_EQ(Singleton<Plain>::GetSingleton().value, 3);
  Singleton<Plain>::Reset();
  EXPECT_FALSE(Singleton<Plain>::Exists());
  EXPECT_EQ(Singleton<Plain>::GetSingleton().value, 0);
  // No engine will clean up here, so the instance is removed by hand to keep it from outliving the
  // test.
  Singleton<Plain>::Reset();
}

// Made after Early, so reset before it; Early's destructor then makes it again.
struct Late {
  int value = 0;
};
struct Early {
  ~Early() { Singleton<Late>::GetSingleton().value = 9; }
};

// The session's end resets Late, then Early, whose destructor makes Late anew. A single pass over
// the instances known at the start would leave that second Late behind, so the clean-up must go on
// until none remain.
TEST(Singleton, InstanceRemadeWhileTheSessionEndsIsResetToo) {
  {
    TestEngine engine;
    Singleton<Early>::GetSingleton();
    Singleton<Late>::GetSingleton();
  }
  EXPECT_FALSE(Singleton<Early>::Exists());
  EXPECT_FALSE(Singleton<Late>::Exists());
}

TEST(RegisterAble, RegisterReplacesAndMissingKeysGiveNone) {
  RegisterAble<std::string, const int*> registry;
  const int one = 1, two = 2;
  registry.Register("b", &one);
  registry.Register("a", &one);
  registry.Register("b", &two);
  EXPECT_EQ(registry.GetByKey("b"), &two);
  EXPECT_EQ(registry.GetByKey("missing"), nullptr);
  // Keys come back sorted, not in order of registration, and "b" appears once although it was
  // registered twice.
  EXPECT_EQ(registry.GetAllKeys(), (std::vector<std::string>{"a", "b"}));
  registry.UnRegister("missing");
  registry.UnRegister("a");
  EXPECT_EQ(registry.GetAllKeys(), (std::vector<std::string>{"b"}));
}

TEST(DebugTool, LogsToTheEngineLogWhileSwitchedOn) {
  {
    TestEngine engine;
    DebugTool::Log("first");
    DebugTool::useLog = false;
    DebugTool::Log("second");
    ASSERT_EQ(engine.log().lines().size(), 1u);
    EXPECT_EQ(engine.log().lines()[0].text, "first");
    EXPECT_EQ(engine.log().lines()[0].level, engine::LogLevel::Info);
  }
  // The switch was turned off inside the session, so finding it on again shows that it is reset at
  // the session's end.
  EXPECT_TRUE(DebugTool::useLog);
  DebugTool::Log("no engine: goes nowhere, and does not fail");
}

}  // namespace
}  // namespace mergefort
