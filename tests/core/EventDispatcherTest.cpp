/*
 * Exercises the event bus: listeners are added by channel and event name, a post calls them in
 * order with a payload, and removal goes by handler equality. The first tests run without an
 * engine and record calls as strings in a journal, which the assertions then compare. Further
 * tests change the listener lists from inside running posts, post from within a post, or throw.
 * The last group brings up an engine to check logging, the end of a session and a listener whose
 * component has been freed.
 */
#include "core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace mergefort {
namespace {

using mergefort::testing::TestEngine;

using E = EventNameList;
using engine::Engine;

// Listeners that write what they receive into a shared journal.
class Listener {
 public:
  // The journal is borrowed and must outlive the listener. Sharing one journal between listeners
  // is what makes the order of their calls visible.
  Listener(std::vector<std::string>* journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  void OnA(const EventData&) { journal_->push_back(name_ + ".A"); }
  void OnB(const EventData&) { journal_->push_back(name_ + ".B"); }
  // As<int> throws EventDataError when the payload is of another type or empty, and it does so
  // before anything is written to the journal.
  void OnInt(const EventData& data) {
    journal_->push_back(name_ + ".int " + std::to_string(data.As<int>()));
  }
  // Each call builds a new handler. Handlers for the same object and method compare equal, so a
  // second A() can remove what an earlier A() added.
  EventHandler A() { return EventHandler::Bind(this, &Listener::OnA); }
  EventHandler B() { return EventHandler::Bind(this, &Listener::OnB); }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

// No engine here: the test drops the dispatcher itself, before and after.
class EventDispatcherTest : public ::testing::Test {
 protected:
  // The reset comes first, because a reference taken before it would belong to the dropped
  // dispatcher.
  static EventDispatcher& FreshBus() {
    EventDispatcher::ResetInstance();
    return EventDispatcher::Instance();
  }
  void TearDown() override { EventDispatcher::ResetInstance(); }

  // Valid until TearDown drops the dispatcher, or until a test resets it itself.
  EventDispatcher& bus = FreshBus();
  // Declared ahead of x and y, so it is built before and destroyed after the listeners that keep
  // its address.
  std::vector<std::string> journal;
  Listener x{&journal, "x"};
  Listener y{&journal, "y"};
};

TEST_F(EventDispatcherTest, PostWithoutListenersReturnsFalseAndCreatesNoEntry) {
  // The result tells whether the event had listeners. A post without any must not leave an empty
  // list behind, which the next line checks.
  EXPECT_FALSE(bus.InvokeEvent(RSEventType::eTriggerEvent, E::OnGoldChange, 5));
  EXPECT_FALSE(bus.HasListeners(RSEventType::eTriggerEvent, E::OnGoldChange));
  bus.RemoveListenerTrigger(E::OnGoldChange, x.A());  // nothing to remove: harmless
  bus.RemoveListenerTriggerAll(E::OnGoldChange);
  EXPECT_FALSE(bus.HasListeners(RSEventType::eTriggerEvent, E::OnGoldChange));
}

TEST_F(EventDispatcherTest, PostCallsListenersInOrderAddedWithThePayload) {
  // y is added first, so that an order by name, which would put x first, fails the journal
  // comparison below.
  bus.AddListenerTrigger(E::GameTimer, EventHandler::Bind(&y, &Listener::OnInt));
  bus.AddListenerTrigger(E::GameTimer, EventHandler::Bind(&x, &Listener::OnInt));
  bus.AddListenerTrigger(E::OnGoldChange, x.A());
  EXPECT_TRUE(bus.InvokeEvent(RSEventType::eTriggerEvent, E::GameTimer, 7));
  EXPECT_EQ(journal, (std::vector<std::string>{"y.int 7", "x.int 7"}));
}

TEST_F(EventDispatcherTest, DuplicateHandlerRunsPerCopyAndOneRemoveTakesOneCopy) {
  // Adding does not filter duplicates: two adds give two calls a post. The first removal leaves
  // one copy, and the second empties the list, so the post returns false again.
  bus.AddListenerTrigger(E::OnGoldChange, x.A());
  bus.AddListenerTrigger(E::OnGoldChange, x.A());
  bus.InvokeTrigger(E::OnGoldChange);
  EXPECT_EQ(journal.size(), 2u);

  bus.RemoveListenerTrigger(E::OnGoldChange, x.A());
  journal.clear();
  bus.InvokeTrigger(E::OnGoldChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"x.A"}));

  bus.RemoveListenerTrigger(E::OnGoldChange, x.A());
  EXPECT_FALSE(bus.HasListeners(RSEventType::eTriggerEvent, E::OnGoldChange));
  EXPECT_FALSE(bus.InvokeEvent(RSEventType::eTriggerEvent, E::OnGoldChange));
}

TEST_F(EventDispatcherTest, RemoveTakesTheLastEqualHandler) {
  bus.AddListenerTrigger(E::OnGoldChange, x.A());
  bus.AddListenerTrigger(E::OnGoldChange, y.B());
  bus.AddListenerTrigger(E::OnGoldChange, x.A());
  bus.RemoveListenerTrigger(E::OnGoldChange, x.A());
  bus.InvokeTrigger(E::OnGoldChange);
  // Had the first copy gone, y.B would run first.
  EXPECT_EQ(journal, (std::vector<std::string>{"x.A", "y.B"}));
}

TEST_F(EventDispatcherTest, RemovingAHandlerNotInTheListKeepsTheList) {
  bus.AddListenerTrigger(E::OnGoldChange, x.A());
  // x.B shares only the object with the listed x.A, and y.A only the method. Both must match for a
  // removal.
  bus.RemoveListenerTrigger(E::OnGoldChange, x.B());
  bus.RemoveListenerTrigger(E::OnGoldChange, y.A());
  EXPECT_EQ(bus.ListenerCount(RSEventType::eTriggerEvent, E::OnGoldChange), 1);
}

TEST_F(EventDispatcherTest, RemoveAllDropsTheNameOnItsChannelOnly) {
  bus.AddListenerTrigger(E::OnGoldChange, x.A());
  bus.AddListenerTrigger(E::OnGoldChange, y.A());
  // The same name on the other channel, and below it another name on the same channel: both must
  // survive the removal, which is keyed by the pair.
  bus.AddListenerUI(E::OnGoldChange, x.B());
  bus.AddListenerTrigger(E::OnDiamondsChange, x.B());
  bus.RemoveListenerTriggerAll(E::OnGoldChange);
  EXPECT_FALSE(bus.HasListeners(RSEventType::eTriggerEvent, E::OnGoldChange));
  EXPECT_TRUE(bus.HasListeners(RSEventType::eUIEvent, E::OnGoldChange));
  EXPECT_TRUE(bus.HasListeners(RSEventType::eTriggerEvent, E::OnDiamondsChange));
}

TEST_F(EventDispatcherTest, ChannelsKeepSeparateListeners) {
  bus.AddListenerUI(E::OnGoldChange, x.A());
  EXPECT_FALSE(bus.InvokeEvent(RSEventType::eTriggerEvent, E::OnGoldChange));
  EXPECT_TRUE(journal.empty());
  bus.InvokeUI(E::OnGoldChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"x.A"}));
}

TEST_F(EventDispatcherTest, DisabledChannelPostsNothing) {
  struct Case {
    RSEventType channel;
    // A pointer to a bool member, so that one loop body can switch either flag through d.*c.flag.
    bool EventDispatcher::*flag;
  };
  for (const Case& c : {Case{RSEventType::eUIEvent, &EventDispatcher::EnableEventUI},
                        Case{RSEventType::eTriggerEvent, &EventDispatcher::EnableEventTrigger}}) {
    SCOPED_TRACE(static_cast<int>(c.channel));
    // Each case starts with a new dispatcher. From here the fixture's bus refers to a dropped one,
    // so the body must use d.
    EventDispatcher::ResetInstance();
    EventDispatcher& d = EventDispatcher::Instance();
    journal.clear();
    d.AddEventListener(c.channel, E::OnGoldChange, x.A());
    auto post = [&] {
      if (c.channel == RSEventType::eUIEvent)
        d.InvokeUI(E::OnGoldChange);
      else
        d.InvokeTrigger(E::OnGoldChange);
    };
    d.*c.flag = false;
    post();
    EXPECT_TRUE(journal.empty());
    // The listener stayed in the list while the channel was off, so it needs no second add. One
    // journal line, not two, shows that the suppressed post was dropped and not kept for later.
    d.*c.flag = true;
    post();
    EXPECT_EQ(journal.size(), 1u);
  }
}

// A listener that runs an action on the bus when called, then notes itself.
class Actor {
 public:
  Actor(std::vector<std::string>* journal, std::string name, std::function<void()> action = {})
      : action_(std::move(action)), journal_(journal), name_(std::move(name)) {}
  // The name is written before the action runs, so whatever the action causes to be journaled
  // comes after it. An empty action is skipped.
  void On(const EventData&) {
    journal_->push_back(name_);
    if (action_)
      action_();
  }
  EventHandler H() { return EventHandler::Bind(this, &Actor::On); }
  // Public so that a test can set it after construction, as when an action must refer to its own
  // actor, or clear it between posts.
  std::function<void()> action_;  // what it does on the bus when called

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

TEST_F(EventDispatcherTest, ListenerRemovingItselfDuringAPostLeavesThatPostWhole) {
  Actor first{&journal, "first"};
  Actor last{&journal, "last"};
  first.action_ = [&] { bus.RemoveListenerTrigger(E::GameTimer, first.H()); };
  bus.AddListenerTrigger(E::GameTimer, first.H());
  bus.AddListenerTrigger(E::GameTimer, last.H());
  bus.InvokeTrigger(E::GameTimer);
  bus.InvokeTrigger(E::GameTimer);
  // The first post gives "first", "last" and the second only "last". If the removal shifted the
  // list under the running loop, "last" could be skipped in the first post.
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "last", "last"}));
}

TEST_F(EventDispatcherTest, ListenerRemovingALaterOneDuringAPostChangesOnlyLaterPosts) {
  Actor later{&journal, "later"};
  Actor remover{&journal, "remover", [&] { bus.RemoveListenerTrigger(E::GameTimer, later.H()); }};
  bus.AddListenerTrigger(E::GameTimer, remover.H());
  bus.AddListenerTrigger(E::GameTimer, later.H());
  // The post works through the list as it stood at its start, so the removed listener still gets
  // this one call.
  EXPECT_TRUE(bus.InvokeEvent(RSEventType::eTriggerEvent, E::GameTimer));
  EXPECT_EQ(journal, (std::vector<std::string>{"remover", "later"}));
  journal.clear();
  bus.InvokeTrigger(E::GameTimer);
  EXPECT_EQ(journal, (std::vector<std::string>{"remover"}));
}

TEST_F(EventDispatcherTest, ListenerAddedDuringAPostRunsFromTheNextPost) {
  Actor added{&journal, "added"};
  Actor adder{&journal, "adder", [&] { bus.AddListenerTrigger(E::GameTimer, added.H()); }};
  bus.AddListenerTrigger(E::GameTimer, adder.H());
  bus.InvokeTrigger(E::GameTimer);
  EXPECT_EQ(journal, (std::vector<std::string>{"adder"}));
  // Without this the second post would put another copy of the added listener into the list.
  adder.action_ = nullptr;
  journal.clear();
  bus.InvokeTrigger(E::GameTimer);
  EXPECT_EQ(journal, (std::vector<std::string>{"adder", "added"}));
}

TEST_F(EventDispatcherTest, ListenerEmptyingTheListDuringAPostRemovesTheEntryAfterIt) {
  Actor clearer{&journal, "clearer", [&] { bus.RemoveListenerTriggerAll(E::GameTimer); }};
  Actor other{&journal, "other"};
  bus.AddListenerTrigger(E::GameTimer, clearer.H());
  bus.AddListenerTrigger(E::GameTimer, other.H());
  // True although the list is empty by the time the post returns: it had listeners when it
  // started. The post after it finds none and returns false.
  EXPECT_TRUE(bus.InvokeEvent(RSEventType::eTriggerEvent, E::GameTimer));
  EXPECT_EQ(journal, (std::vector<std::string>{"clearer", "other"}));
  EXPECT_FALSE(bus.InvokeEvent(RSEventType::eTriggerEvent, E::GameTimer));
}

// A list is changed in place only while no post holds it: a post running below another one
// still calls the list it started with, and a change once every post is over holds from then on.
TEST_F(EventDispatcherTest, AChangeMadeInANestedPostSparesTheOuterPostAndLaterChangesHold) {
  Actor added{&journal, "added"};
  Actor tail{&journal, "tail"};
  // Runs in the NoTouchEvent post, yet adds to the GameTimer list, whose own post is still under
  // way one level up.
  Actor inner{&journal, "inner", [&] { bus.AddListenerTrigger(E::GameTimer, added.H()); }};
  Actor outer{&journal, "outer", [&] { bus.InvokeTrigger(E::NoTouchEvent); }};
  bus.AddListenerTrigger(E::GameTimer, outer.H());
  bus.AddListenerTrigger(E::GameTimer, tail.H());
  bus.AddListenerTrigger(E::NoTouchEvent, inner.H());
  bus.InvokeTrigger(E::GameTimer);
  EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner", "tail"}));
  outer.action_ = nullptr;
  // The list is now outer, tail, added. Taking tail out and adding it back gives outer, added,
  // tail, and dropping outer leaves added, tail.
  bus.RemoveListenerTrigger(E::GameTimer, tail.H());
  bus.AddListenerTrigger(E::GameTimer, tail.H());
  bus.RemoveListenerTrigger(E::GameTimer, outer.H());
  journal.clear();
  bus.InvokeTrigger(E::GameTimer);
  EXPECT_EQ(journal, (std::vector<std::string>{"added", "tail"}));
  EXPECT_EQ(bus.ListenerCount(RSEventType::eTriggerEvent, E::GameTimer), 2);
}

TEST_F(EventDispatcherTest, NestedPostRunsToCompletionInsideTheOuterOne) {
  Actor inner{&journal, "inner"};
  Actor outer{&journal, "outer", [&] { bus.InvokeTrigger(E::OnDiamondsChange); }};
  Actor after{&journal, "after"};
  bus.AddListenerTrigger(E::OnGoldChange, outer.H());
  bus.AddListenerTrigger(E::OnGoldChange, after.H());
  bus.AddListenerTrigger(E::OnDiamondsChange, inner.H());
  bus.InvokeTrigger(E::OnGoldChange);
  // "inner" stands between the two because a nested post is a direct call, not one queued until
  // the outer post ends.
  EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner", "after"}));
}

TEST_F(EventDispatcherTest, ThrowingListenerStopsThePostAndReachesThePoster) {
  Actor before{&journal, "before"};
  Actor thrower{&journal, "thrower", [] { throw std::runtime_error("listener failed"); }};
  Actor after{&journal, "after"};
  for (Actor* a : {&before, &thrower, &after})
    bus.AddListenerTrigger(E::OnGoldChange, a->H());
  // The exception passes out through the post uncaught, so the listener behind the thrower is not
  // called and is missing from the journal.
  EXPECT_THROW(bus.InvokeTrigger(E::OnGoldChange), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"before", "thrower"}));
  // The list is untouched: the next post reaches the same listeners.
  EXPECT_EQ(bus.ListenerCount(RSEventType::eTriggerEvent, E::OnGoldChange), 3);
}

TEST_F(EventDispatcherTest, ListenerUnboxingTheWrongTypeFailsThePost) {
  bus.AddListenerTrigger(E::GameTimer, EventHandler::Bind(&x, &Listener::OnInt));
  // 1.5 is boxed as a double and is not converted to int; the post below carries no payload at
  // all. Both errors arise in OnInt and reach the poster.
  EXPECT_THROW(bus.InvokeTrigger(E::GameTimer, 1.5), EventDataError);
  EXPECT_THROW(bus.InvokeTrigger(E::GameTimer), EventDataError);
}

TEST_F(EventDispatcherTest, FreeFunctionListenersAddAndRemoveByFunction) {
  // A free function has no object to keep state in, hence the static. It is set to zero separately
  // because a static is initialised only once, even if the test is repeated in one process.
  static int calls = 0;
  calls = 0;
  struct Counter {
    static void Count(const EventData&) { ++calls; }
  };
  bus.AddListenerTrigger(E::OnGoldChange, EventHandler::Bind(&Counter::Count));
  bus.InvokeTrigger(E::OnGoldChange);
  bus.RemoveListenerTrigger(E::OnGoldChange, EventHandler::Bind(&Counter::Count));
  bus.InvokeTrigger(E::OnGoldChange);
  EXPECT_EQ(calls, 1);
}

// ---- With an engine: logging, session end, freed listeners ------------------------------------

bool HasLine(const Engine& e, const std::string& text) {
  // The const is cast away only to reach log(); the loop just reads the lines, and the text must
  // match in full.
  for (const auto& line : const_cast<Engine&>(e).log().lines()) {
    if (line.text == text)
      return true;
  }
  return false;
}

TEST(EventDispatcherSession, EnableLogWritesTheOutcomeOfEveryPost) {
  TestEngine engine;
  std::vector<std::string> journal;
  Listener x{&journal, "x"};
  EventDispatcher& bus = EventDispatcher::Instance();
  bus.InvokeTrigger(E::OnGoldChange);
  EXPECT_TRUE(engine.log().lines().empty());  // off by default
  bus.AddListenerTrigger(E::OnDiamondsChange, x.A());
  EXPECT_FALSE(bus.IsHeard(RSEventType::eTriggerEvent, E::OnGoldChange));
  EXPECT_TRUE(bus.IsHeard(RSEventType::eTriggerEvent, E::OnDiamondsChange));

  EventDispatcher::EnableLog = true;
  // IsHeard holds when the name has listeners or when logging is on. OnGoldChange has no listener,
  // so the switch alone turns the answer from false to true.
  EXPECT_TRUE(bus.IsHeard(RSEventType::eTriggerEvent, E::OnGoldChange)) << "its post is logged";
  bus.InvokeTrigger(E::OnGoldChange);
  bus.InvokeTrigger(E::OnDiamondsChange);
  EXPECT_TRUE(HasLine(engine, "DispatchEvent Failed:OnGoldChange"));
  EXPECT_TRUE(HasLine(engine, "DispatchEvent Success:OnDiamondsChange"));
}

TEST(EventDispatcherSession, SessionEndDropsListenersAndTheLogSwitch) {
  std::vector<std::string> journal;
  // Outlives the first engine, so its listener is dropped because the session ended and not
  // because x died.
  Listener x{&journal, "x"};
  {
    TestEngine engine;
    // A static switch, while EnableEventTrigger below belongs to the dispatcher instance. Both
    // must be back at their defaults in the next session.
    EventDispatcher::EnableLog = true;
    EventDispatcher::Instance().AddListenerTrigger(E::OnGoldChange, x.A());
    EventDispatcher::Instance().EnableEventTrigger = false;
  }
  TestEngine next;
  EXPECT_FALSE(EventDispatcher::EnableLog);
  EventDispatcher& bus = EventDispatcher::Instance();
  EXPECT_TRUE(bus.EnableEventTrigger);
  EXPECT_FALSE(bus.HasListeners(RSEventType::eTriggerEvent, E::OnGoldChange));
}

// A scene component that listens from Awake and never removes itself.
class ForgetfulListener : public engine::Component {
 public:
  // The counter belongs to the test, so it can still be read after the component has been freed.
  explicit ForgetfulListener(int* calls) : calls_(calls) {}
  void Awake() override {
    EventDispatcher::Instance().AddListenerTrigger(
        E::OnGoldChange, EventHandler::Bind(this, &ForgetfulListener::OnGold));
  }
  void OnGold(const EventData&) { ++*calls_; }

 private:
  int* calls_;
};

TEST(EventDispatcherSession, ListenerOfAFreedComponentIsDroppedNotCalled) {
  TestEngine engine;
  int calls = 0;
  engine::GameObject* o = engine::GameObject::Create("forgetful");
  // Adding the component is enough to make it listen: no frame is stepped before the first post.
  o->AddComponent<ForgetfulListener>(&calls);
  EventDispatcher& bus = EventDispatcher::Instance();
  o->Destroy();
  bus.InvokeTrigger(E::OnGoldChange);  // memory still there this frame: it runs
  EXPECT_EQ(calls, 1);

  engine.Step(1 / 30.0f);  // now it is freed
  // Still true, because the list had an entry when the post began. The freed listener is skipped,
  // so calls stays at 1; it is also taken off the list, and a warning is logged.
  EXPECT_TRUE(bus.InvokeEvent(RSEventType::eTriggerEvent, E::OnGoldChange));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(bus.HasListeners(RSEventType::eTriggerEvent, E::OnGoldChange));
  ASSERT_FALSE(engine.log().lines().empty());
  EXPECT_EQ(engine.log().lines().back().level, engine::LogLevel::Warning);
}

}  // namespace
}  // namespace mergefort
