/*
 * Tests calls that are asked for with an owner, a name and a delay, and run later as the engine
 * steps its frames. Most tests record a name and frame number when a call runs, step some frames,
 * and compare the record. Calls run after the Update hooks of a frame, by due time and then in
 * asking order. They can be cancelled by owner and name and go away with their owner. The steps
 * are a thirtieth of a second, so a delay of 0.1 s asked before the first frame comes due in frame
 * 3.
 */
#include "engine/DelayedCalls.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/HookComponent.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::ExpectErrors;
using mergefort::testing::TestEngine;

using engine::Component;
using engine::GameObject;

using mergefort::testing::kFrame;

using mergefort::testing::Hook;

class DelayedCallsTest : public ::testing::Test {
 protected:
  void Steps(int frames) { engine.Steps(frames); }
  int64_t Frame() { return engine.time().frameCount; }
  engine::DelayedCalls& delayed() { return engine.delayed(); }
  // A call that notes its name and the frame it ran in.
  std::function<void()> Note(std::string name) {
    // The frame is read when the call runs, not when the note is made. The closure holds the
    // fixture's address, so it must not outlive the test.
    return [this, name] { lines.push_back(name + "@" + std::to_string(Frame())); };
  }

  // Declaration order matters: object and owner are created in an engine that must already exist,
  // and lines is destroyed after the engine whose pending calls may refer to it.
  std::vector<std::string> lines;
  TestEngine engine;
  GameObject* object = GameObject::Create("owner");
  Hook* owner = object->AddComponent<Hook>();
};

TEST_F(DelayedCallsTest, DueTogetherRunByDueTimeThenAskingOrder) {
  delayed().Invoke(*owner, "a", 0.5f, Note("a 0.5"));
  delayed().Invoke(*owner, "b", 0.2f, Note("b 0.2"));
  delayed().Invoke(*owner, "c", 0.2f, Note("c 0.2"));
  delayed().Invoke(*owner, "d", 0.0f, Note("d 0"));
  engine.Step(1.0f);
  EXPECT_EQ(lines, (std::vector<std::string>{"d 0@1", "b 0.2@1", "c 0.2@1", "a 0.5@1"}));
  EXPECT_EQ(delayed().pendingCount(), 0u);
}

TEST_F(DelayedCallsTest, CallRunsInTheFrameItsDelayIsReached) {
  // Nine steps of a thirtieth must count as 0.3 s in spite of float rounding, while 0.04 s is not
  // reached by one step of 0.033 and so takes two.
  struct Case {
    const char* name;
    float delay;
    int frames;  // from the frame it is asked for in an Update hook
  };
  const Case cases[] = {
      {"0.3 s at 30 fps", 0.3f, 9},        {"a second", 1.0f, 30},
      {"slightly over a frame", 0.04f, 2}, {"zero: this frame", 0, 0},
      {"negative: this frame", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    int64_t asked = 0;
    owner->onUpdate = [&] {
      // Asks once per case; frame numbers seen in Update start at 1, so 0 can stand for not asked
      // yet.
      if (asked != 0)
        return;
      asked = Frame();
      delayed().Invoke(*owner, "call", c.delay, Note("call"));
    };
    // The three extra frames would reveal a call that runs late or twice.
    Steps(c.frames + 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"call@" + std::to_string(asked + c.frames)}));
    // The hook refers to locals of this loop round and must be gone before they are.
    owner->onUpdate = nullptr;
  }
}

TEST_F(DelayedCallsTest, ZeroDelayAskedOutsideTheFrameOrFromACallRunsNextFrame) {
  Steps(2);
  delayed().Invoke(*owner, "between frames", 0, Note("between frames"));
  // A call asked for by a running call waits for the next frame even with no delay, so one that
  // keeps asking again cannot hold up a frame forever.
  delayed().Invoke(*owner, "outer", 0, [this] {
    Note("outer")();
    delayed().Invoke(*owner, "inner", 0, Note("inner"));
  });
  Steps(3);
  EXPECT_EQ(lines, (std::vector<std::string>{"between frames@3", "outer@3", "inner@4"}));
}

TEST_F(DelayedCallsTest, CancelTakesEveryCallOfThatNameOnThatOwnerOnly) {
  Hook* other = GameObject::Create("other")->AddComponent<Hook>();
  delayed().Invoke(*owner, "x", 0.1f, Note("owner x 1"));
  delayed().Invoke(*owner, "x", 0.2f, Note("owner x 2"));
  delayed().Invoke(*owner, "y", 0.1f, Note("owner y"));
  delayed().Invoke(*other, "x", 0.1f, Note("other x"));
  delayed().Cancel(*owner, "x");
  // Cancelling a name that nobody asked for does nothing.
  delayed().Cancel(*owner, "missing");
  EXPECT_FALSE(delayed().IsInvoking(*owner, "x"));
  EXPECT_TRUE(delayed().IsInvoking(*owner, "y"));
  EXPECT_TRUE(delayed().IsInvoking(*other, "x"));
  Steps(10);
  EXPECT_EQ(lines, (std::vector<std::string>{"owner y@3", "other x@3"}));
  EXPECT_FALSE(delayed().IsInvoking(*owner, "y"));
}

TEST_F(DelayedCallsTest, CallMayCancelAndInvokeOthers) {
  // Both are due in frame 3 and first was asked for earlier, so it runs before second and can
  // still stop it.
  delayed().Invoke(*owner, "first", 0.1f, [this] {
    Note("first")();
    delayed().Cancel(*owner, "second");  // due in this same phase
    delayed().Invoke(*owner, "third", 0, Note("third"));
  });
  delayed().Invoke(*owner, "second", 0.1f, Note("second"));
  Steps(6);
  EXPECT_EQ(lines, (std::vector<std::string>{"first@3", "third@4"}));
}

// The pattern of a banner that hides a second after its last show: cancel, then ask again.
TEST_F(DelayedCallsTest, AskingAgainAfterCancelRestartsTheDelay) {
  const auto show = [this] {
    delayed().Cancel(*owner, "hide");
    delayed().Invoke(*owner, "hide", 1.0f, Note("hide"));
  };
  show();
  Steps(15);
  show();
  // The first request would have come due in frame 30. The steps run on to 55, so it would show up
  // beside the one from frame 15, due at 15 + 30 = 45.
  Steps(40);
  EXPECT_EQ(lines, (std::vector<std::string>{"hide@45"}));
}

TEST_F(DelayedCallsTest, CallIsNoLongerPendingWhileItRuns) {
  // Starts as true, so the check below also fails if the call never runs.
  bool invokingInside = true;
  delayed().Invoke(*owner, "repeat", 0.1f, [&] {
    invokingInside = delayed().IsInvoking(*owner, "repeat");
    Note("repeat")();
    if (lines.size() < 3)
      delayed().Invoke(*owner, "repeat", 0.1f, Note("repeat"));
  });
  Steps(12);
  EXPECT_FALSE(invokingInside);
  EXPECT_EQ(lines, (std::vector<std::string>{"repeat@3", "repeat@6"}));
}

TEST_F(DelayedCallsTest, DestroyedOwnerTakesItsCallsDeactivatedOwnerKeepsThem) {
  GameObject* gone = GameObject::Create("gone");
  Hook* goneOwner = gone->AddComponent<Hook>();
  GameObject* sleeping = GameObject::Create("sleeping");
  Hook* sleepingOwner = sleeping->AddComponent<Hook>();
  delayed().Invoke(*goneOwner, "call", 0.1f, Note("gone"));
  delayed().Invoke(*sleepingOwner, "call", 0.1f, Note("sleeping"));
  gone->Destroy();
  sleeping->SetActive(false);
  // Checked before any step: Destroy drops the calls at once, while deactivating leaves them
  // pending and they run on time.
  EXPECT_EQ(delayed().pendingCount(), 1u);
  delayed().Invoke(*goneOwner, "late", 0, Note("late"));  // refused: already destroyed
  Steps(5);
  EXPECT_EQ(lines, (std::vector<std::string>{"sleeping@3"}));
  EXPECT_EQ(engine.log().lines().back().level, engine::LogLevel::Warning);
}

TEST_F(DelayedCallsTest, CallDestroyingTheOwnerOfALaterCall) {
  GameObject* victim = GameObject::Create("victim");
  Hook* victimOwner = victim->AddComponent<Hook>();
  // Both calls are due in the same phase; the later one is dropped although its time had already
  // come.
  delayed().Invoke(*owner, "killer", 0.1f, [victim] { victim->Destroy(); });
  delayed().Invoke(*victimOwner, "victim", 0.1f, Note("victim"));
  Steps(5);
  EXPECT_TRUE(lines.empty());
}

TEST_F(DelayedCallsTest, ThrowingCallIsLoggedAndTheOthersRun) {
  ExpectErrors expected(engine);
  // An exception ends just the call that threw it: it is logged as one error with the call's name,
  // and the next call still runs in the same frame.
  delayed().Invoke(*owner, "throws", 0.1f, [] { throw std::runtime_error("bad"); });
  delayed().Invoke(*owner, "after", 0.1f, Note("after"));
  Steps(4);
  EXPECT_EQ(lines, (std::vector<std::string>{"after@3"}));
  EXPECT_EQ(engine.log().lines().back().text, "delayed call 'throws' ended by an exception: bad");
  EXPECT_EQ(expected.count(), 1);
}

TEST_F(DelayedCallsTest, DelaysAreGameTime) {
  // Frames go on being counted at scale 0, but game time stands still. The delay starts to run
  // down after frame 10 and takes three more frames.
  engine.time().timeScale = 0;
  delayed().Invoke(*owner, "call", 0.1f, Note("call"));
  Steps(10);
  EXPECT_TRUE(lines.empty());
  engine.time().timeScale = 1;
  Steps(4);
  EXPECT_EQ(lines, (std::vector<std::string>{"call@13"}));
}

TEST_F(DelayedCallsTest, ManyCancelledCallsLeaveTheRestOnTime) {
  // 100 calls are kept and 200 dropped, yet all of them would note "kept", so a cancelled call
  // that still ran would make the record longer than 100.
  for (int i = 0; i < 300; ++i)
    delayed().Invoke(*owner, i % 3 == 0 ? "kept" : "dropped", 0.1f, Note("kept"));
  delayed().Cancel(*owner, "dropped");
  Steps(3);
  EXPECT_EQ(lines, std::vector<std::string>(100, "kept@3"));
  EXPECT_EQ(delayed().pendingCount(), 0u);
}

}  // namespace
