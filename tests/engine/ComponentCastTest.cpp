/*
 * Compares ComponentCast with dynamic_cast over plain, derived, interface-bearing and engine
 * components. One object carries them all, and the same questions are put to each in two rounds.
 * The end checks that the component lookups of GameObject follow the same type rules.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Collider.h"
#include "engine/ComponentCast.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "support/TestEngine.h"

namespace {

using engine::Component;
using engine::ComponentCast;
using engine::GameObject;

// Not a Component, but polymorphic through its destructor, so dynamic_cast can reach it sideways
// from a Component pointer.
class Interface {
 public:
  virtual ~Interface() = default;
};
class Plain : public Component {};
class Derived : public Plain {};
// The second base lies at another address than the first, so a right cast must shift the pointer
// as well as say yes.
class WithInterface : public Component, public Interface {};

// Every question gives what dynamic_cast gives, asked in any order and again: the first answer
// for a pair of types is kept, so a wrong one would stay wrong for every later component.
TEST(ComponentCast, AnswersAsDynamicCastForEveryPairOfTypes) {
  mergefort::testing::TestEngine engine;
  GameObject* o = GameObject::Create("o");
  Component* components[] = {
      o->AddComponent<Plain>(),          o->AddComponent<Derived>(),
      o->AddComponent<WithInterface>(),  o->AddComponent<engine::Sprite>(),
      o->AddComponent<engine::Widget>(), o->AddComponent<engine::BoxCollider>(),
  };
  // The second round asks when the answers are already kept.
  for (int round = 0; round < 2; ++round) {
    for (Component* c : components) {
      SCOPED_TRACE(std::string(typeid(*c).name()) + " round " + std::to_string(round));
      EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c));
      EXPECT_EQ(ComponentCast<Derived>(c), dynamic_cast<Derived*>(c));
      EXPECT_EQ(ComponentCast<Interface>(c), dynamic_cast<Interface*>(c));
      EXPECT_EQ(ComponentCast<engine::Widget>(c), dynamic_cast<engine::Widget*>(c));
      EXPECT_EQ(ComponentCast<engine::Sprite>(c), dynamic_cast<engine::Sprite*>(c));
      EXPECT_EQ(ComponentCast<engine::Collider>(c), dynamic_cast<engine::Collider*>(c));
      const Component* constant = c;
      EXPECT_EQ(ComponentCast<engine::Widget>(constant), dynamic_cast<const engine::Widget*>(c));
      EXPECT_EQ(ComponentCast<Component>(c), c);
    }
  }
  EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
  EXPECT_EQ(o->GetComponent<Derived>(), components[1]);
  EXPECT_EQ(o->GetComponent<Interface>(), dynamic_cast<Interface*>(components[2]));
  // Plain itself and Derived, which counts as a Plain.
  EXPECT_EQ(o->GetComponentsInChildren<Plain>().size(), 2u);
}

}  // namespace
