/*
 * Drives coroutine routines through simulated frames and checks when each resumes, in what order,
 * and what ends it. A test starts a routine on a host component, advances the engine with Steps
 * and compares the journal, whose lines pair a note with its frame number. Within a frame the
 * component updates run first and the waiting routines resume after them, which several tests rely
 * on. FrameGuard, as a local of a routine, shows when its coroutine frame is destroyed, and
 * IsRunning and runningCount show what the scheduler still holds.
 */
#include "engine/Routines.h"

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
using engine::Engine;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitForSeconds;
using engine::WaitUntil;

using mergefort::testing::kFrame;

using mergefort::testing::Hook;

// What the routines did, with the frame they did it in.
struct Journal {
  std::vector<std::string> lines;
  void Note(const std::string& what) {
    // The count is 0 before the first step, so a note made by Start in a fresh engine ends in @0.
    lines.push_back(what + "@" + std::to_string(Engine::Get().time().frameCount));
  }
};

// Counts the destruction of the routine frame it lives in.
struct FrameGuard {
  // Points outside the coroutine frame, as it is used while that frame goes away. The guard exists
  // only once the body has begun, so a routine that was not started adds nothing.
  int* destroyed;
  ~FrameGuard() { ++*destroyed; }
};

class RoutinesTest : public ::testing::Test {
 protected:
  void Steps(int frames) { engine.Steps(frames); }
  int64_t Frame() { return engine.time().frameCount; }
  engine::Routines& routines() { return engine.routines(); }

  // Declared before the engine: frames still waiting when a test ends are destroyed with it.
  Journal journal;
  int destroyed = 0;  // frames gone, counted by FrameGuard
  TestEngine engine;
  GameObject* object = GameObject::Create("host");
  Hook* host = object->AddComponent<Hook>();
};

// Coroutine parameters are copied into the frame, so the awaiter outlives the call that made it;
// the journal is only pointed to and must outlive the frame.
Routine NoteAround(engine::SecondsAwaiter wait, Journal* j) {
  j->Note("begin");
  co_await wait;
  j->Note("end");
}

Routine NoteAroundFrame(Journal* j) {
  j->Note("begin");
  co_await NextFrame();
  j->Note("end");
}

// ---- timing ---------------------------------------------------------------------------------

struct TimingCase {
  const char* name;
  float seconds;  // < 0: NextFrame
  float timeScale;
  int frames;  // from the frame it starts in to the frame it resumes in
};

TEST_F(RoutinesTest, WaitsEndInTheFrameTheirTimeIsReached) {
  // A wait ends in the first later frame whose scaled time reaches it. At 30 frames a second 0.3 s
  // takes 9 frames and 0.31 s takes 10; at half speed 0.3 s takes 18. Zero and negative waits
  // still take one frame.
  const TimingCase cases[] = {
      {"0.3 s at 30 fps", 0.3f, 1, 9},
      {"one frame's worth", kFrame, 1, 1},
      {"0.1 s", 0.1f, 1, 3},
      {"a second", 1.0f, 1, 30},
      {"zero seconds", 0.0f, 1, 1},
      {"negative seconds", -1.0f, 1, 1},
      {"NextFrame", -2.0f, 1, 1},
      {"half speed doubles it", 0.3f, 0.5f, 18},
      {"slightly over 0.3 s", 0.31f, 1, 10},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine.time().timeScale = c.timeScale;
    Steps(3);
    int64_t startFrame = 0;
    // Starting from an update puts the start inside a frame. The count is past 0 by now, so a
    // startFrame of 0 means not started yet.
    host->onUpdate = [&] {
      if (startFrame != 0)
        return;
      startFrame = Frame();
      journal.lines.clear();
      // Exactly -2 selects NextFrame; the -1 case goes on to WaitForSeconds as a negative time.
      if (c.seconds == -2.0f)
        (void)routines().Start(*host, NoteAroundFrame(&journal));
      else
        (void)routines().Start(*host, NoteAround(WaitForSeconds(c.seconds), &journal));
    };
    // The first step starts the routine and c.frames more resume it; the four left over let a late
    // resume show its frame number.
    Steps(c.frames + 5);
    const int64_t end = startFrame + c.frames;
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"begin@" + std::to_string(startFrame),
                                                       "end@" + std::to_string(end)}));
    // The lambda refers to startFrame, which ends with this pass, so it must go before the next
    // Steps.
    host->onUpdate = nullptr;
  }
}

TEST_F(RoutinesTest, StartedBetweenFramesCountsFromTheLastFrame) {
  Steps(4);
  (void)routines().Start(*host, NoteAround(WaitForSeconds(0.3f), &journal));
  Steps(20);
  // The start counts as frame 4, the last one run, and 0.3 s adds nine frames.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"begin@4", "end@13"}));
}

Routine StartsAnotherOnResume(Component* host, Journal* j, bool secondsZero) {
  // Moves the rest of the body into the resume phase, so Start is called while the scheduler is
  // working through its waiting routines.
  co_await NextFrame();
  if (secondsZero)
    (void)engine::Engine::Get().routines().Start(*host, NoteAround(WaitForSeconds(0), j));
  else
    (void)engine::Engine::Get().routines().Start(*host, NoteAroundFrame(j));
}

TEST_F(RoutinesTest, RoutineStartedDuringThePhaseWaitsForTheNextOne) {
  for (bool secondsZero : {false, true}) {
    journal.lines.clear();
    const int64_t f = Frame();
    (void)routines().Start(*host, StartsAnotherOnResume(host, &journal, secondsZero));
    Steps(3);
    // The new routine begins at once but is not resumed in the same pass, even for zero seconds.
    // Otherwise a routine looping on zero waits could keep the phase from ending.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"begin@" + std::to_string(f + 1),
                                                       "end@" + std::to_string(f + 2)}));
  }
}

Routine NoteAfter(float seconds, Journal* j, std::string name) {
  // The name is passed by value and so lives in the coroutine frame; a reference would dangle
  // after this wait, when the caller's temporary is gone.
  co_await WaitForSeconds(seconds);
  j->Note(name);
}

Routine NoteAfterFrame(Journal* j, std::string name) {
  co_await NextFrame();
  j->Note(name);
}

TEST_F(RoutinesTest, DueTogetherResumeByDueTimeThenStartOrder) {
  (void)routines().Start(*host, NoteAfterFrame(&journal, "frame"));
  (void)routines().Start(*host, NoteAfter(0.5f, &journal, "a 0.5"));
  (void)routines().Start(*host, NoteAfter(0.2f, &journal, "b 0.2"));
  (void)routines().Start(*host, NoteAfter(0.2f, &journal, "c 0.2"));
  (void)routines().Start(*host, NoteAfterFrame(&journal, "frame 2"));
  // One step a second long makes all five due together. Timed waits go first by due time, b and c
  // at 0.2 before a at 0.5, and the NextFrame ones follow in start order, although "frame" was
  // started first.
  engine.Step(1.0f);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"b 0.2@1", "c 0.2@1", "a 0.5@1", "frame@1", "frame 2@1"}));
}

// ---- WaitUntil ------------------------------------------------------------------------------

Routine NoteWhen(std::function<bool()> condition, Journal* j) {
  j->Note("begin");
  co_await WaitUntil(std::move(condition));
  j->Note("end");
}

TEST_F(RoutinesTest, WaitUntilChecksAtOnceThenOncePerFrame) {
  int checks = 0;
  bool open = false;
  auto condition = [&] {
    ++checks;
    return open;
  };
  (void)routines().Start(*host, NoteWhen(condition, &journal));
  EXPECT_EQ(checks, 1);
  Steps(4);
  EXPECT_EQ(checks, 5);
  host->onUpdate = [&] { open = Frame() == 6; };
  Steps(4);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"begin@0", "end@6"}));
  // Start makes the first check and frames 1 to 4 bring it to five. Frame 5 fails, frame 6 finds
  // open set by that frame's update and makes seven; frames 7 and 8 check nothing.
  EXPECT_EQ(checks, 7);
}

TEST_F(RoutinesTest, WaitUntilAlreadyTrueDoesNotWait) {
  (void)routines().Start(*host, NoteWhen([] { return true; }, &journal));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"begin@0", "end@0"}));
  EXPECT_EQ(routines().runningCount(), 0u);
}

Routine StopsHostInCondition(GameObject* object, Journal* j, int* destroyed) {
  FrameGuard guard{destroyed};
  co_await WaitUntil([object] {
    // The host goes while its routine's own condition is being evaluated. The stop takes
    // precedence over the true that follows, so the body does not resume.
    object->Destroy();
    return true;
  });
  j->Note("resumed");
}

TEST_F(RoutinesTest, ConditionThatDestroysTheHostEndsTheRoutine) {
  (void)routines().Start(*host, StopsHostInCondition(object, &journal, &destroyed));
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(routines().runningCount(), 0u);
}

// ---- nesting --------------------------------------------------------------------------------

Routine Child(Journal* j, int* destroyed) {
  FrameGuard guard{destroyed};
  j->Note("child begin");
  co_await WaitForSeconds(0.1f);
  j->Note("child middle");
  co_await NextFrame();
  j->Note("child end");
}

Routine Parent(Journal* j, int* destroyed) {
  FrameGuard guard{destroyed};
  j->Note("parent begin");
  co_await Child(j, destroyed);
  j->Note("parent after child");
  co_await Child(j, destroyed);
  j->Note("parent end");
}

TEST_F(RoutinesTest, NestedRoutineRunsInlineWithItsWaits) {
  RoutineHandle h = routines().Start(*host, Parent(&journal, &destroyed));
  Steps(10);
  // An awaited child runs inline, and its end continues the parent in the same frame. Each child
  // takes 3 frames for 0.1 s and 1 for NextFrame, so they run from 0 to 4 and from 4 to 8. The
  // three destroyed frames are the parent and both children.
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"parent begin@0", "child begin@0", "child middle@3",
                                      "child end@4", "parent after child@4", "child begin@4",
                                      "child middle@7", "child end@8", "parent end@8"}));
  EXPECT_EQ(destroyed, 3);
  EXPECT_FALSE(routines().IsRunning(h));
}

TEST_F(RoutinesTest, StoppingTheOuterRoutineDestroysTheNestedFrames) {
  RoutineHandle h = routines().Start(*host, Parent(&journal, &destroyed));
  Steps(2);
  EXPECT_TRUE(routines().IsRunning(h));
  routines().Stop(h);
  // The parent and its first child, both gone inside Stop without another step.
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(routines().IsRunning(h));
  Steps(10);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"parent begin@0", "child begin@0"}));
}

Routine Throws() {
  co_await NextFrame();
  throw std::runtime_error("boom");
}

Routine CatchesChild(Journal* j) {
  try {
    co_await Throws();
  } catch (const std::runtime_error& e) {
    j->Note(std::string("caught ") + e.what());
  }
  // Stands outside the handler because C++ does not allow co_await inside a catch block.
  co_await NextFrame();
  j->Note("went on");
}

TEST_F(RoutinesTest, ExceptionOfNestedRoutineIsRethrownAtItsAwait) {
  (void)routines().Start(*host, CatchesChild(&journal));
  Steps(3);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"caught boom@1", "went on@2"}));
}

TEST_F(RoutinesTest, ExceptionEndingAStartedRoutineIsLoggedAndTheOthersRunOn) {
  ExpectErrors expected(engine);
  RoutineHandle thrower = routines().Start(*host, Throws());
  (void)routines().Start(*host, NoteAfterFrame(&journal, "other"));
  Steps(2);
  EXPECT_FALSE(routines().IsRunning(thrower));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"other@1"}));
  ASSERT_FALSE(engine.log().lines().empty());
  EXPECT_EQ(engine.log().lines().back().text, "routine on 'host' ended by an exception: boom");
  EXPECT_EQ(expected.count(), 1);
}

// ---- stopping -------------------------------------------------------------------------------

Routine Ticker(Journal* j, std::string name, int* destroyed) {
  FrameGuard guard{destroyed};
  for (;;) {
    co_await NextFrame();
    j->Note(name);
  }
}

TEST_F(RoutinesTest, StopOneAndStopAllOfAHost) {
  Hook* other = GameObject::Create("other")->AddComponent<Hook>();
  RoutineHandle a = routines().Start(*host, Ticker(&journal, "a", &destroyed));
  RoutineHandle b = routines().Start(*host, Ticker(&journal, "b", &destroyed));
  RoutineHandle c = routines().Start(*other, Ticker(&journal, "c", &destroyed));
  Steps(1);
  routines().Stop(a);
  routines().Stop(a);  // twice is fine
  EXPECT_EQ(destroyed, 1);
  Steps(1);
  // Ends b alone: a is gone already, and c belongs to the other host and ticks on in frame 3.
  routines().StopAllOf(*host);
  Steps(1);
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(routines().IsRunning(a));
  EXPECT_FALSE(routines().IsRunning(b));
  EXPECT_TRUE(routines().IsRunning(c));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a@1", "b@1", "c@1", "b@2", "c@2", "c@3"}));
  routines().Stop(RoutineHandle{});  // none is fine
}

TEST_F(RoutinesTest, DestroyingOrDeactivatingTheHostWhileWaitingStopsAtOnce) {
  // The third way leaves the object's own flag alone and deactivates its parent, which must stop
  // the routine just the same.
  const std::function<void(GameObject*)> ends[] = {
      [](GameObject* o) { o->Destroy(); },
      [](GameObject* o) { o->SetActive(false); },
      [](GameObject* o) { o->parent()->SetActive(false); },
      [](GameObject* o) { o->RemoveComponent(o->GetComponent<Hook>()); },
  };
  for (const auto& end : ends) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* o = GameObject::Create("o", parent);
    Hook* h = o->AddComponent<Hook>();
    destroyed = 0;
    journal.lines.clear();
    RoutineHandle r = routines().Start(*h, Ticker(&journal, "tick", &destroyed));
    Steps(1);
    end(o);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(routines().IsRunning(r));
    Steps(3);
    EXPECT_EQ(journal.lines.size(), 1u);
    parent->SetActive(true);
    // After Destroy the pointer o must not be used, so the object is looked up again through its
    // parent.
    if (engine::Ref<GameObject> alive(parent->Find("o")); alive)
      alive->SetActive(true);
    Steps(2);
    EXPECT_EQ(journal.lines.size(), 1u);  // coming back does not bring the routine back
    parent->Destroy();
  }
}

TEST_F(RoutinesTest, DisablingTheHostComponentKeepsItsRoutines) {
  RoutineHandle r = routines().Start(*host, Ticker(&journal, "tick", &destroyed));
  host->SetEnabled(false);
  Steps(2);
  EXPECT_TRUE(routines().IsRunning(r));
  EXPECT_EQ(journal.lines.size(), 2u);
}

Routine EndsItsHost(std::function<void()> end, Journal* j, int* destroyed, bool* runningAfter) {
  FrameGuard guard{destroyed};
  co_await NextFrame();
  // A coroutine frame cannot be destroyed while its body is executing. The routine therefore stops
  // counting as running at once, but the body goes on to its next co_await, and the frame is
  // destroyed there.
  end();
  *runningAfter = engine::Engine::Get().routines().runningCount() != 0;
  j->Note("after the end, to the next await");
  co_await NextFrame();
  j->Note("never");
}

TEST_F(RoutinesTest, HostEndedFromInsideTheBodyEndsTheRoutineAtItsNextAwait) {
  RoutineHandle self;
  // The lambdas read object, host and self when called, so they act on the current round's values.
  // self is assigned by then, as the body reaches end() a frame after Start has returned.
  const std::function<void()> ends[] = {
      [&] { object->Destroy(); },
      [&] { object->SetActive(false); },
      [&] { routines().Stop(self); },
      [&] { routines().StopAllOf(*host); },
  };
  for (const auto& end : ends) {
    object = GameObject::Create("host");
    host = object->AddComponent<Hook>();
    journal.lines.clear();
    destroyed = 0;
    bool runningAfter = true;
    self = routines().Start(*host, EndsItsHost(end, &journal, &destroyed, &runningAfter));
    Steps(1);
    EXPECT_FALSE(runningAfter);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(routines().IsRunning(self));
    const std::string expected = "after the end, to the next await@" + std::to_string(Frame());
    Steps(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{expected}));
  }
}

Routine EndsHostThenAwaitsChild(GameObject* object, Journal* j, int* destroyed) {
  co_await NextFrame();
  object->Destroy();
  // Calling Child makes its frame, but the await finds the routine stopped and does not begin the
  // body, so no guard is built.
  co_await Child(j, destroyed);
  j->Note("never");
}

TEST_F(RoutinesTest, StoppedRoutineDoesNotStartItsNestedRoutine) {
  (void)routines().Start(*host, EndsHostThenAwaitsChild(object, &journal, &destroyed));
  Steps(2);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(destroyed, 0);  // the child frame was made, never started, and freed
  EXPECT_EQ(routines().runningCount(), 0u);
}

TEST_F(RoutinesTest, HostDestroyedByAnotherComponentBeforeTheRoutineIsDue) {
  RoutineHandle r = routines().Start(*host, Ticker(&journal, "tick", &destroyed));
  Hook* killer = GameObject::Create("killer")->AddComponent<Hook>();
  killer->onUpdate = [&] {
    // Updates come before the resume phase, so in frame 3 the host is gone before the tick would
    // be made.
    if (Frame() == 3)
      object->Destroy();
  };
  Steps(5);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"tick@1", "tick@2"}));
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(routines().IsRunning(r));
}

Routine StopsOther(RoutineHandle* other, Journal* j) {
  co_await NextFrame();
  engine::Engine::Get().routines().Stop(*other);
  j->Note("stopped the other");
}

TEST_F(RoutinesTest, RoutineStoppingAnotherDueInTheSamePhase) {
  RoutineHandle other;
  (void)routines().Start(*host, StopsOther(&other, &journal));
  // The first routine reads other through a pointer when it resumes, after this assignment. Being
  // started first, it also resumes first in frame 1 and stops the ticker due in the same pass.
  other = routines().Start(*host, Ticker(&journal, "other", &destroyed));
  Steps(2);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"stopped the other@1"}));
  EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutinesTest, HostThatCannotRunRoutinesGetsNone) {
  auto detached = GameObject::CreateDetached("detached");
  Hook* loose = detached->AddComponent<Hook>();
  object->SetActive(false);
  for (Component* c : {static_cast<Component*>(host), static_cast<Component*>(loose)}) {
    // Refused for the inactive and the detached object alike: the handle is empty and the ticker
    // makes no note.
    RoutineHandle r = routines().Start(*c, Ticker(&journal, "tick", &destroyed));
    EXPECT_FALSE(r);
  }
  EXPECT_EQ(routines().runningCount(), 0u);
  Steps(2);
  EXPECT_TRUE(journal.lines.empty());
  ASSERT_GE(engine.log().lines().size(), 2u);
  EXPECT_EQ(engine.log().lines().back().level, engine::LogLevel::Warning);
}

TEST_F(RoutinesTest, EndingEngineDestroysWaitingFrames) {
  {
    TestEngine local;
    Hook* h = GameObject::Create("h")->AddComponent<Hook>();
    (void)local.routines().Start(*h, Ticker(&journal, "tick", &destroyed));
    (void)local.routines().Start(*h, Child(&journal, &destroyed));
  }
  EXPECT_EQ(destroyed, 2);
}

// Starts a routine as it goes: a routine's end may start the next one from its frame's locals.
struct StartOnDestroy {
  Component* host;
  Journal* j;
  ~StartOnDestroy() { (void)Engine::Get().routines().Start(*host, NoteAroundFrame(j)); }
};

Routine EndsStartingAnother(Component* host, Journal* j) {
  // Destroyed when the body ends, so its destructor calls Start while the scheduler is still busy
  // with this routine.
  StartOnDestroy starter{host, j};
  co_await NextFrame();
}

Routine WaitsOnACondition(Journal* j) {
  // The journal stays far below 100 lines here, so a later routine that took over this condition
  // would hang.
  co_await WaitUntil([j] { return j->lines.size() > 100; });
  j->Note("condition");
}

// Ended routines' states and frames serve the routines started after them: nothing of an ended
// one (its wait, its condition, its handle) may reach a new one.
TEST_F(RoutinesTest, EndedRoutinesLeaveNothingToTheRoutinesStartedAfterThem) {
  const RoutineHandle waiting = routines().Start(*host, WaitsOnACondition(&journal));
  const RoutineHandle timed = routines().Start(*host, NoteAfter(0.05f, &journal, "timed"));
  (void)routines().Start(*host, EndsStartingAnother(host, &journal));
  routines().Stop(waiting);
  routines().Stop(timed);
  const RoutineHandle next = routines().Start(*host, NoteAfterFrame(&journal, "next"));
  const RoutineHandle later = routines().Start(*host, NoteAfter(0.05f, &journal, "later"));
  // Even if a later routine takes over the state of an ended one, the old handle must not match
  // it.
  EXPECT_FALSE(routines().IsRunning(waiting));
  EXPECT_FALSE(routines().IsRunning(timed));
  EXPECT_TRUE(routines().IsRunning(next));
  Steps(3);
  // In frame 1 EndsStartingAnother ends before next resumes, and its local starts NoteAroundFrame,
  // hence begin first. 0.05 s is 1.5 frames, so later falls in frame 2, where timed waits go ahead
  // of NextFrame ones.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"begin@1", "next@1", "later@2", "end@2"}));
  EXPECT_FALSE(routines().IsRunning(next));
  EXPECT_FALSE(routines().IsRunning(later));
  EXPECT_EQ(routines().runningCount(), 0u);
}

// Most of these stop while waiting, which leaves stale entries in the timed queue for it to drop;
// the rest must still resume on time.
TEST_F(RoutinesTest, TimedWaitsOutliveTheStoppedOnesAroundThem) {
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 400; ++i) {
    // The delays run from 0.094 to 0.1 s, more than 2 frames and at most 3, so they all fall due
    // in frame 3. Cycles of seven and four spread the 100 kept routines over all the delays, among
    // the stopped ones.
    handles.push_back(
        routines().Start(*host, NoteAfter(0.1f - 0.001f * static_cast<float>(i % 7), &journal,
                                          i % 4 == 0 ? "kept" : "stopped")));
  }
  for (size_t i = 0; i < handles.size(); ++i) {
    if (i % 4 != 0)
      routines().Stop(handles[i]);
  }
  Steps(3);
  EXPECT_EQ(journal.lines, std::vector<std::string>(100, "kept@3"));
  EXPECT_EQ(routines().runningCount(), 0u);
}

}  // namespace
