#include "analytics/AnalyticsEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsPointName.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/RecordingAnalyticsService.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::TestEngine;

using engine::GameObject;
using mergefort::AnalyticsCall;
using mergefort::AnalyticsCallKind;
using mergefort::AnalyticsEvent;
using mergefort::AnalyticsResourceCurrency;
using mergefort::AnalyticsResourceItemId;
using mergefort::AnalyticsResourceItemType;
using mergefort::EventValues;
using mergefort::RecordingAnalyticsService;
namespace AnalyticsPointName = mergefort::AnalyticsPointName;

// Writes "<service>:<event>" into a journal shared by several services, to show their order.
class JournalService final : public mergefort::AnalyticsService {
 public:
  // The journal is borrowed, not owned: it must be alive whenever SendEvent runs. Nothing else
  // here touches it, so it may be destroyed before the service that points to it.
  JournalService(std::string name, std::vector<std::string>* journal)
      : name_(std::move(name)), journal_(journal) {}
  std::string_view ServiceName() const override { return name_; }
  void SendEvent(std::string_view eventName, const EventValues& /*eventValues*/) override {
    journal_->push_back(name_ + ":" + std::string(eventName));
  }

 private:
  std::string name_;
  std::vector<std::string>* journal_;
};

// A cast to a reference throws std::bad_cast on a mismatch, so a test that has installed some
// other service fails here instead of reading the wrong type.
const RecordingAnalyticsService& StandIn(const mergefort::AnalyticsService& service) {
  return dynamic_cast<const RecordingAnalyticsService&>(service);
}

class AnalyticsEventTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so this engine starts before the test body and
  // ends after it, which keeps one test's services and record out of the next.
  TestEngine engine_;
};

TEST_F(AnalyticsEventTest, NamedEventReachesAttributionThenUsageStatsOnce) {
  std::vector<std::string> journal;
  // Both services write into one journal, because two separate lists could show that the event
  // arrived but not which service had it first.
  AnalyticsEvent::UseServices(std::make_unique<JournalService>("attribution", &journal),
                              std::make_unique<JournalService>("usageStats", &journal));
  AnalyticsEvent::SendEvent(AnalyticsPointName::Cannon_Merge);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"attribution:Cannon_Merge", "usageStats:Cannon_Merge"}));
  // One send to two services is one entry in the record; the entry lists the services it reached,
  // in order.
  ASSERT_EQ(AnalyticsEvent::RecordedCalls().size(), 1u);
  const AnalyticsCall& call = AnalyticsEvent::RecordedCalls().front();
  EXPECT_EQ(call.kind, AnalyticsCallKind::Event);
  EXPECT_EQ(call.name, "Cannon_Merge");
  EXPECT_EQ(call.services, (std::vector<std::string>{"attribution", "usageStats"}));
}

TEST_F(AnalyticsEventTest, StandInsKeepWhatReachedThem) {
  const EventValues values{{"stage", "12"}};
  AnalyticsEvent::SendEvent("Level12_Pass", values);
  AnalyticsEvent::SendEvent(AnalyticsPointName::Tap_Cannon);
  for (const auto* service :
       {&AnalyticsEvent::attributionService(), &AnalyticsEvent::usageStatsService()}) {
    SCOPED_TRACE(std::string(service->ServiceName()));
    // Two events were sent, so the count is 2 for either service, while the name kept is that of
    // the newest.
    EXPECT_EQ(StandIn(*service).receivedCount(), 2);
    EXPECT_EQ(StandIn(*service).lastEventName(), "Tap_Cannon");
  }
  // The front of the record is the older call, Level12_Pass, the one sent with values; Tap_Cannon,
  // sent without, is at the back.
  EXPECT_EQ(AnalyticsEvent::RecordedCalls().front().parameters, values);
  EXPECT_EQ(AnalyticsEvent::RecordedCalls().front().services,
            (std::vector<std::string>{"attribution", "usageStats"}));
}

// One row of the table below: the call to make, then the record expected from it. An empty value
// or parameter list means that the call is expected to leave that part of the record empty.
struct QuietCase {
  const char* label;
  std::function<void()> call;
  AnalyticsCallKind kind;
  std::string name;
  std::string value;
  EventValues parameters;
};

TEST_F(AnalyticsEventTest, ByIdLevelAndResourceEventsAreRecordedButReachNoService) {
  const std::vector<QuietCase> cases{
      {"by id",
       [] { AnalyticsEvent::SendEventByID(AnalyticsPointName::After_Logo); },
       AnalyticsCallKind::EventById,
       "After_Logo",
       "",
       {}},
      {"by id with value",
       [] { AnalyticsEvent::SendEventByID(AnalyticsPointName::Player_Level, "7"); },
       AnalyticsCallKind::EventById,
       "Player_Level",
       "7",
       {}},
      {"level start",
       [] { AnalyticsEvent::LevelStartEvent("Level3"); },
       AnalyticsCallKind::LevelStart,
       "Level3",
       "",
       {}},
      {"level start by progression",
       [] { AnalyticsEvent::LevelStartEvent("Map1", "Stage3", "Boss"); },
       AnalyticsCallKind::LevelStart,
       "Map1:Stage3:Boss",
       "",
       {}},
      {"level complete",
       [] { AnalyticsEvent::LevelCompleteEvent("Level3"); },
       AnalyticsCallKind::LevelComplete,
       "Level3",
       "",
       {}},
      {"level complete by progression",
       [] { AnalyticsEvent::LevelCompleteEvent("Map1", "Stage3", "Boss"); },
       AnalyticsCallKind::LevelComplete,
       "Map1:Stage3:Boss",
       "",
       {}},
      {"level fail",
       [] { AnalyticsEvent::LevelFailEvent("Level3", 120); },
       AnalyticsCallKind::LevelFail,
       "Level3",
       "120",
       {}},
      {"level fail by progression",
       [] { AnalyticsEvent::LevelFailEvent("Map1", "Stage3", "Boss", -4); },
       AnalyticsCallKind::LevelFail,
       "Map1:Stage3:Boss",
       "-4",
       {}},
      {"resource add",
       [] {
         // The enumerators must be recorded under their own spelling: the currency becomes the
         // name, the amount becomes the value as text, and the item type and id go into the
         // parameters. The overload taking strings has to give a record of the same shape.
         AnalyticsEvent::ResourceAddEvent(AnalyticsResourceCurrency::diamond, 25,
                                          AnalyticsResourceItemType::sign_in,
                                          AnalyticsResourceItemId::video);
       },
       AnalyticsCallKind::ResourceAdd,
       "diamond",
       "25",
       {{"itemType", "sign_in"}, {"itemId", "video"}}},
      {"resource add by names",
       [] { AnalyticsEvent::ResourceAddEvent("coin", 0.5f, "offline", "common"); },
       AnalyticsCallKind::ResourceAdd,
       "coin",
       "0.5",
       {{"itemType", "offline"}, {"itemId", "common"}}},
      {"resource subtract",
       [] {
         // The amount is a float written in short general form, so 1.25e9 is expected as
         // "1.25e+09" and not as ten digits, just as 0.5 above stays "0.5".
         AnalyticsEvent::ResourceSubtractEvent(AnalyticsResourceCurrency::coin, 1.25e9f,
                                               AnalyticsResourceItemType::airdrop,
                                               AnalyticsResourceItemId::common);
       },
       AnalyticsCallKind::ResourceSubtract,
       "coin",
       "1.25e+09",
       {{"itemType", "airdrop"}, {"itemId", "common"}}},
      {"resource subtract by names",
       [] { AnalyticsEvent::ResourceSubtractEvent("diamond", 10, "buy_gun", "common"); },
       AnalyticsCallKind::ResourceSubtract,
       "diamond",
       "10",
       {{"itemType", "buy_gun"}, {"itemId", "common"}}},
  };
  for (const QuietCase& c : cases) {
    SCOPED_TRACE(c.label);
    c.call();
    // The newest call is at the back, so this reads the record that the row's own call has just
    // added.
    const AnalyticsCall& call = AnalyticsEvent::RecordedCalls().back();
    EXPECT_EQ(call.kind, c.kind);
    EXPECT_EQ(call.name, c.name);
    EXPECT_EQ(call.value, c.value);
    EXPECT_EQ(call.parameters, c.parameters);
    EXPECT_TRUE(call.services.empty());
  }
  // Looking only at the back would miss a call that recorded itself twice; the total shows that
  // the twelve rows left twelve records.
  EXPECT_EQ(AnalyticsEvent::RecordedCalls().size(), cases.size());
  EXPECT_EQ(StandIn(AnalyticsEvent::attributionService()).receivedCount(), 0);
  EXPECT_EQ(StandIn(AnalyticsEvent::usageStatsService()).receivedCount(), 0);
}

// The record is bounded while the counter is not. The calls carry their index as value: with 5
// more than the limit, the calls "0" to "4" are dropped and the front one is "5", yet CallCount
// still includes the dropped ones.
TEST_F(AnalyticsEventTest, RecordKeepsTheMostRecentCallsAndCountsAll) {
  const size_t extra = 5;
  for (size_t i = 0; i < AnalyticsEvent::kMaxRecordedCalls + extra; ++i)
    AnalyticsEvent::SendEventByID(AnalyticsPointName::Mission_Complished, std::to_string(i));
  EXPECT_EQ(AnalyticsEvent::RecordedCalls().size(), AnalyticsEvent::kMaxRecordedCalls);
  EXPECT_EQ(AnalyticsEvent::RecordedCalls().front().value, std::to_string(extra));
  EXPECT_EQ(AnalyticsEvent::CallCount(),
            static_cast<int64_t>(AnalyticsEvent::kMaxRecordedCalls + extra));
}

TEST(AnalyticsEvent, SecondCopyDestroysItsObject) {
  TestEngine engine;
  GameObject* first = GameObject::Create("Analytics");
  AnalyticsEvent* instance = first->AddComponent<AnalyticsEvent>();
  EXPECT_EQ(AnalyticsEvent::Instance, instance);
  GameObject* second = GameObject::Create("Analytics (copy)");
  second->AddComponent<AnalyticsEvent>();
  // The duplicate is marked destroyed within AddComponent, with no frame stepped in between.
  EXPECT_TRUE(second->destroyed());
  // The duplicate's end must not clear Instance, which still belongs to the first copy; only the
  // end of the holder itself, below, sets it to null.
  EXPECT_EQ(AnalyticsEvent::Instance, instance);
  first->Destroy();
  EXPECT_EQ(AnalyticsEvent::Instance, nullptr);
}

// The inner block is the first session: its engine is destroyed at the closing brace, and the
// checks after it look at what remains.
TEST(AnalyticsEvent, SessionEndClearsInstanceRecordAndServices) {
  {
    TestEngine engine;
    std::vector<std::string> journal;
    AnalyticsEvent::UseServices(std::make_unique<JournalService>("a", &journal), nullptr);
    GameObject::Create("Analytics")->AddComponent<AnalyticsEvent>();
    AnalyticsEvent::SendEvent(AnalyticsPointName::Sum_Reward);
    ASSERT_EQ(AnalyticsEvent::CallCount(), 1);
    EXPECT_EQ(AnalyticsEvent::RecordedCalls().back().services,
              (std::vector<std::string>{"a", "usageStats"}));
  }
  // Checked before the second engine exists, so it is the end of the first session that must have
  // cleared Instance.
  EXPECT_EQ(AnalyticsEvent::Instance, nullptr);
  TestEngine engine;
  EXPECT_TRUE(AnalyticsEvent::RecordedCalls().empty());
  EXPECT_EQ(AnalyticsEvent::CallCount(), 0);
  // The name is "attribution" and not "a": the replaced service did not carry over into the new
  // session.
  EXPECT_EQ(AnalyticsEvent::attributionService().ServiceName(), "attribution");
}

}  // namespace
