// Process-wide state goes back to its start when the engine session that changed it ends.
#include "engine/SessionState.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::TestEngine;

// Lives at namespace scope, so it outlasts each engine the tests create. 4 is the value a
// session's end brings back.
engine::SessionState<int> testSetting{4};

TEST(SessionState, AWrittenValueLastsUntilTheSessionEnds) {
  {
    TestEngine engine;
    testSetting = 7;
    EXPECT_EQ(testSetting, 7);
  }
  EXPECT_EQ(testSetting, 4);
  testSetting = 8;  // no engine: kept until the next session ends
  {
    TestEngine engine;
    // Starting a session resets nothing; the 8 is dropped only when this engine goes away.
    EXPECT_EQ(testSetting, 8);
  }
  EXPECT_EQ(testSetting, 4);
}

// The inner braces are the vector, which starts with the single element 1.
engine::SessionState<std::vector<int>> testList{{1}};

TEST(SessionState, StateChangedInPlaceIsResetToo) {
  {
    TestEngine engine;
    // The change goes through Edit() and not through an assignment, and must be undone at the end
    // of the session all the same.
    testList.Edit().push_back(2);
    EXPECT_EQ(testList.Get(), (std::vector<int>{1, 2}));
  }
  EXPECT_EQ(testList.Get(), (std::vector<int>{1}));
}

struct Scene {
  int id = 0;
};
engine::SceneInstance<Scene> testInstance;

TEST(SceneInstance, IsSetWhenCreatedClearedByItsOwnerAndGoneAfterTheSession) {
  Scene first{1}, second{2};
  {
    TestEngine engine;
    testInstance.Set(&first);
    EXPECT_EQ(testInstance->id, 1);
    testInstance.Clear(&second);  // not the instance: nothing happens
    EXPECT_EQ(testInstance.Get(), &first);
    testInstance.Clear(&first);
    EXPECT_EQ(testInstance, nullptr);
    // Left set on purpose, so that only the end of the session can clear it.
    testInstance.Set(&second);
  }
  EXPECT_EQ(testInstance, nullptr) << "a session never sees the last one's object";
}

TEST(SessionReset, RunsOnceForEveryArmedSession) {
  // Declared before the reset, whose callback refers to it.
  int resets = 0;
  engine::SessionReset reset{[&resets] { ++resets; }};
  {
    TestEngine engine;
    reset.Arm();
    // Arming twice in one session still gives a single reset.
    reset.Arm();
  }
  EXPECT_EQ(resets, 1);
  { TestEngine engine; }
  EXPECT_EQ(resets, 1) << "not armed in that session";
  {
    TestEngine engine;
    reset.Arm();
  }
  EXPECT_EQ(resets, 2);
}

}  // namespace
