// A game hook that throws is caught by the engine phase that ran it, logged with the object's
// path, and the frame goes on: the other components of the phase and the later phases still run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Routines.h"
#include "support/TestEngine.h"
#include "support/UiInput.h"

namespace {

using engine::GameObject;
using mergefort::testing::ExpectErrors;
using mergefort::testing::TestEngine;

// Throws from the hooks the test switches on, and notes every hook it finishes.
class Thrower : public engine::Component {
 public:
  // Each switch makes one hook fail. The journal starts as null and has to be set before any hook
  // that finishes, as Run writes through it unchecked.
  bool throwInStart = false;
  bool throwInUpdate = false;
  bool throwOnContact = false;
  std::vector<std::string>* journal = nullptr;

  void Start() override { Run("start", throwInStart); }
  void Update() override { Run("update", throwInUpdate); }
  void OnTriggerEnter(engine::Collider&) override { Run("contact", throwOnContact); }

 private:
  // Throws before the note is written, so a failed hook leaves its trace only in the log, as for
  // example "start boom".
  void Run(const std::string& hook, bool fail) {
    if (fail)
      throw std::runtime_error(hook + " boom");
    journal->push_back(gameObject()->name() + " " + hook);
  }
};

// Keeps log order and drops lines of other levels, so tests can compare the complete list of
// errors.
std::vector<std::string> Errors(engine::Engine& engine) {
  std::vector<std::string> errors;
  for (const engine::LogLine& line : engine.log().lines()) {
    if (line.level == engine::LogLevel::Error)
      errors.push_back(line.text);
  }
  return errors;
}

TEST(GuardedHooks, AThrowingStartOrUpdateIsLoggedAndTheFrameGoesOn) {
  TestEngine engine;
  ExpectErrors expected(engine, "ended by an exception");
  std::vector<std::string> journal;
  GameObject* parent = GameObject::Create("Parent");
  auto* bad = GameObject::Create("Bad", parent)->AddComponent<Thrower>();
  // Failing in both hooks shows that a Start that threw does not keep Update from running, and is
  // not tried again in the second step.
  bad->throwInStart = bad->throwInUpdate = true;
  bad->journal = &journal;
  auto* good = GameObject::Create("Good")->AddComponent<Thrower>();
  good->journal = &journal;
  bool routineRan = false;
  // The flag is passed as a parameter because parameters are kept in the coroutine's own frame. A
  // capture would belong to the temporary lambda, which is gone once this statement ends.
  engine.routines().Start(*good, [](bool* ran) -> engine::Routine {
    *ran = true;
    co_return;
  }(&routineRan));

  engine.Step(1 / 30.0f);
  // The second step tells hooks that run once from those that run each frame: one Start error, but
  // two from Update.
  engine.Step(1 / 30.0f);

  EXPECT_EQ(journal, (std::vector<std::string>{"Good start", "Good update", "Good update"}));
  EXPECT_TRUE(routineRan) << "the routines phase still ran";
  EXPECT_EQ(Errors(engine), (std::vector<std::string>{
                                "Start on 'Parent/Bad' ended by an exception: start boom",
                                "Update on 'Parent/Bad' ended by an exception: update boom",
                                "Update on 'Parent/Bad' ended by an exception: update boom",
                            }));
}

TEST(GuardedHooks, AThrowingContactHookIsLoggedAndTheOtherSideStillHearsOfIt) {
  TestEngine engine;
  ExpectErrors expected(engine, "ended by an exception");
  std::vector<std::string> journal;
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  auto* zoneHook = zone->AddComponent<Thrower>();
  zoneHook->throwOnContact = true;
  zoneHook->journal = &journal;
  GameObject* brick = GameObject::Create("Brick");
  // Starts 5 units away, so the first step finds no overlap and the move onto the zone before the
  // second step counts as an entry.
  brick->transform().SetLocalPosition({0, 0, 5});
  brick->AddComponent<engine::BoxCollider>();
  brick->AddComponent<engine::Rigidbody>()->isKinematic = true;
  brick->AddComponent<Thrower>()->journal = &journal;

  // Each step is as long as the fixed physics interval, to give physics a full interval to run in.
  engine.Step(engine::Physics::kFixedDeltaTime);
  brick->transform().SetLocalPosition({0, 0, 0});
  engine.Step(engine::Physics::kFixedDeltaTime);

  // Both components also note Start and Update, so everything but contacts is removed. The zone
  // threw before its note, which leaves just the brick's.
  std::erase_if(journal, [](const std::string& e) { return !e.ends_with("contact"); });
  EXPECT_EQ(journal, (std::vector<std::string>{"Brick contact"}));
  EXPECT_EQ(
      Errors(engine),
      (std::vector<std::string>{"OnTriggerEnter on 'Zone' ended by an exception: contact boom"}));
}

TEST(GuardedHooks, AThrowingClickHandlerIsLoggedAndTheButtonStillWorks) {
  TestEngine engine;
  ExpectErrors expected(engine, "ended by an exception");
  GameObject* panel = GameObject::Create("Panel");
  auto* button =
      mergefort::testing::AddWidget<engine::Button>("Button", panel, {200, 200}, 100, 60);
  int clicks = 0;
  button->onClick.push_back([&clicks] {
    // Counts before throwing, so the failed click is included and the second one, with the counter
    // at 2, runs through.
    if (++clicks == 1)
      throw std::runtime_error("click boom");
  });

  mergefort::testing::Tap(engine, {200, 200});
  mergefort::testing::Tap(engine, {200, 200});

  // The second tap reached the same handler, so the exception neither removed it nor left the
  // button stuck in its pressed state.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(
      Errors(engine),
      (std::vector<std::string>{"click on 'Panel/Button' ended by an exception: click boom"}));
}

}  // namespace
