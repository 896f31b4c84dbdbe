// The guard every test's log runs under, on a bare log and on an engine (the harness's own tests
// are in tests/app/HarnessTest.cpp).
#include "support/LogGuard.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::ExpectErrors;
using mergefort::testing::TestEngine;
using mergefort::testing::TestLog;

// Writes an error to the engine log when it is destroyed, as a part shutting down may.
class ComplainsOnDestroy : public engine::Component {
 public:
  void OnDestroy() override { engine::Engine::Get().log().Error("left in a bad state"); }
};

TEST(LogGuard, AnUndeclaredErrorOnALogFailsTheTestAndAWarningDoesNot) {
  EXPECT_NONFATAL_FAILURE(
      {
        TestLog log;
        log.Warning("a warning is no failure");
        log.Error("the clip table is broken");
      },
      "unexpected error in the engine log: the clip table is broken");
}

TEST(LogGuard, AnErrorWrittenWhileTheEngineShutsDownIsGuardedToo) {
  EXPECT_NONFATAL_FAILURE(
      {
        TestEngine engine;
        engine::GameObject::Create("part")->AddComponent<ComplainsOnDestroy>();
      },
      "unexpected error in the engine log: left in a bad state");
}

TEST(LogGuard, DeclaredErrorsPassAndAreCountedWhileTheDeclarationLives) {
  TestEngine engine;
  {
    ExpectErrors expected(engine, "broken");
    engine.log().Error("the clip table is broken");
    engine.log().Error("and another");
    EXPECT_EQ(expected.count(), 2);
  }
  ExpectErrors later(engine);
  EXPECT_EQ(later.count(), 0) << "lines declared before do not count again";
}

TEST(LogGuard, AnExpectedErrorThatNeverCameFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        TestLog log;
        ExpectErrors expected(log, "is broken");
        log.Error("something else");
      },
      "expected an error containing \"is broken\"");
}

}  // namespace
