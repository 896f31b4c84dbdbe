/*
 * Drives a trigger element by calling its enter hook directly with made-up bodies, and watches
 * which colliders come out on the event it is set to. The filter by tag and name, the dispatcher's
 * switch and the loading of fields from JSON are covered in turn. The dispatcher is shared, so
 * listeners from one case must be cleared before the next.
 */
#include "core/TriggerElement.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "support/LogGuard.h"
#include "support/TestEngine.h"

namespace mergefort {
namespace {

using mergefort::testing::ExpectErrors;

using mergefort::testing::TestEngine;
using mergefort::testing::TestLog;

using engine::Collider;
using engine::GameObject;

// Keeps every collider posted on one event.
class Catcher {
 public:
  // The dispatcher keeps a pointer to this object and nothing here removes it again, so a catcher
  // has to stay in place until the last post of its test or until the dispatcher is reset.
  explicit Catcher(EventNameList name) {
    EventDispatcher::Instance().AddListenerTrigger(name, EventHandler::Bind(this, &Catcher::On));
  }
  void On(const EventData& data) { posted.push_back(data.As<Collider*>()); }
  std::vector<Collider*> posted;
};

class TriggerElementTest : public ::testing::Test {
 protected:
  Collider* MakeBody(const std::string& name, const std::string& tag) {
    GameObject* o = GameObject::Create(name);
    o->SetTag(tag);
    return o->AddComponent<engine::BoxCollider>();
  }

  TestEngine engine;
  // Declared after the engine because creating an object needs a running one. The scene owns the
  // component, so the fixture does not delete it.
  TriggerElement* trigger = GameObject::Create("road end")->AddComponent<TriggerElement>();
};

TEST_F(TriggerElementTest, ModeDecidesWhichBodiesPost) {
  struct Case {
    RSTriggerMode mode;
    const char* name;
    const char* tag;
    bool posts;
  };
  // In each mode that filters, at least one row matches on the ignored property or fails on the
  // checked one, so a mode that looks at the wrong field is caught. TagAndName needs both to
  // match.
  const Case cases[] = {
      {RSTriggerMode::None, "other", "Other", true},
      {RSTriggerMode::OnlyTag, "other", "GoldTweenEnd", true},
      {RSTriggerMode::OnlyTag, "gold", "Other", false},
      {RSTriggerMode::OnlyName, "gold", "Other", true},
      {RSTriggerMode::OnlyName, "other", "GoldTweenEnd", false},
      {RSTriggerMode::TagAndName, "gold", "GoldTweenEnd", true},
      {RSTriggerMode::TagAndName, "gold", "Other", false},
      {RSTriggerMode::TagAndName, "other", "GoldTweenEnd", false},
  };
  trigger->eventID = EventNameList::OnGoldTweenPlay;
  trigger->TagLimit = "GoldTweenEnd";
  trigger->NameLimit = "gold";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.tag + " mode " +
                 std::to_string(static_cast<int>(c.mode)));
    // Drops the listener of the previous round's catcher, which is already destroyed; posting to
    // it would use a dead object.
    EventDispatcher::ResetInstance();
    Catcher catcher(EventNameList::OnGoldTweenPlay);
    trigger->triggerMode = c.mode;
    Collider* body = MakeBody(c.name, c.tag);
    trigger->OnTriggerEnter(*body);
    EXPECT_EQ(catcher.posted, c.posts ? std::vector<Collider*>{body} : std::vector<Collider*>{});
  }
}

// A limit that was never set is still compared as text and does not mean "no limit", so of the two
// bodies just one posts.
TEST_F(TriggerElementTest, EmptyLimitsMatchOnlyEmptyTagsAndNames) {
  Catcher catcher(EventNameList::OnGoldTweenPlay);
  trigger->eventID = EventNameList::OnGoldTweenPlay;
  trigger->triggerMode = RSTriggerMode::OnlyName;
  trigger->OnTriggerEnter(*MakeBody("gold", "Untagged"));
  trigger->OnTriggerEnter(*MakeBody("", "Untagged"));
  EXPECT_EQ(catcher.posted.size(), 1u);
}

TEST_F(TriggerElementTest, PostsThroughTheTriggerChannelSwitch) {
  Catcher catcher(EventNameList::OnGoldTweenPlay);
  trigger->eventID = EventNameList::OnGoldTweenPlay;
  // The mode lets the body through; it is the dispatcher that holds the post back, so the element
  // must go through that channel and not call listeners itself.
  EventDispatcher::Instance().EnableEventTrigger = false;
  trigger->OnTriggerEnter(*MakeBody("gold", "GoldTweenEnd"));
  EXPECT_TRUE(catcher.posted.empty());
}

TEST_F(TriggerElementTest, LoadsFieldsByNameOrNumber) {
  TestLog log;
  engine::TemplateContext context("Prefab/Map/Map1", log);
  trigger->LoadFields(nlohmann::json::parse(R"({"triggerMode": "TagAndName",
      "eventID": "OnGoldTweenPlay", "TagLimit": "GoldTweenEnd", "NameLimit": "gold"})"),
                      context);
  EXPECT_EQ(trigger->triggerMode, RSTriggerMode::TagAndName);
  EXPECT_EQ(trigger->eventID, EventNameList::OnGoldTweenPlay);
  EXPECT_EQ(trigger->TagLimit, "GoldTweenEnd");
  EXPECT_EQ(trigger->NameLimit, "gold");
  // Numbers are taken as the enum's own values: 1 is OnlyTag and 49 is OnDragMoveCell. The same
  // context serves both loads, so its error count covers the two together.
  trigger->LoadFields(nlohmann::json::parse(R"({"triggerMode": 1, "eventID": 49})"), context);
  EXPECT_EQ(trigger->triggerMode, RSTriggerMode::OnlyTag);
  EXPECT_EQ(trigger->eventID, EventNameList::OnDragMoveCell);
  EXPECT_EQ(context.errors, 0);
}

TEST_F(TriggerElementTest, RejectsFieldsThatNameNothingAndKeepsTheOldValues) {
  // Each entry spoils one field, hence exactly one error a round. Event 31 is refused although 49
  // above is accepted, so a check against an upper bound is not enough: the number must belong to
  // a named event.
  const char* bad[] = {
      R"({"triggerMode": 4})",    R"({"triggerMode": "Tag"})", R"({"eventID": 31})",
      R"({"eventID": "OnGold"})", R"({"eventID": -1})",        R"({"TagLimit": 3})",
      R"({"NameLimit": null})",   R"({"eventID": 7.5})",
  };
  // The values are set once and the same element goes through each round, so a bad value that
  // slipped in would also show up in the rounds after it.
  trigger->triggerMode = RSTriggerMode::OnlyName;
  trigger->eventID = EventNameList::OnGoldTweenPlay;
  trigger->TagLimit = "kept";
  trigger->NameLimit = "kept";
  for (const char* fields : bad) {
    SCOPED_TRACE(fields);
    TestLog log;
    ExpectErrors expected(log);
    engine::TemplateContext context("Prefab/Map/Map1", log);
    trigger->LoadFields(nlohmann::json::parse(fields), context);
    EXPECT_EQ(context.errors, 1);
    EXPECT_EQ(trigger->triggerMode, RSTriggerMode::OnlyName);
    EXPECT_EQ(trigger->eventID, EventNameList::OnGoldTweenPlay);
    EXPECT_EQ(trigger->TagLimit, "kept");
    EXPECT_EQ(trigger->NameLimit, "kept");
  }
}

}  // namespace
}  // namespace mergefort
