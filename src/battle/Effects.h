// The short-lived pieces of the battle's look: effects that go back to their pool after a time,
// the physics-driven gold piece, the floating gold texts, the trigger at the gold counter and the
// trail follower.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routines.h"

namespace mergefort {

// Gives its effect back to the effect pool `time` seconds after each time it is shown.
class DeSpawnEffect : public engine::Component {
 public:
  float time = 1;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Destroy();
  // Field: "time".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  double due_ = -1;
};

// A gold piece thrown up by physics that then flies to `movetoTarget`.
class FlyGetGold : public engine::Component {
 public:
  engine::Ref<engine::GameObject> movetoTarget;
  std::function<void()> onFinished;

  void Init(engine::GameObject* target);
  [[nodiscard]] static engine::Vec3 GetForce();
  [[nodiscard]] static engine::Vec3 GetTorque();
  void Start() override;

 private:
  engine::Routine Move();
};

// A floating gold text; every animation below it replays each time it is shown, and the longest
// one's end gives it back to the effect pool. The 2D one shows in the UI, the 3D one on the road.
class AddGoldPrompt : public engine::Component {
 public:
  std::string lblText;  // the text shown, also on the TextMesh of the child "lblText" if any
  void Awake() override;
  void OnEnable() override;
  void Close();
  void SetText(std::string text);
};

class AddGoldPrompt3D : public AddGoldPrompt {};

// At the gold counter: a flying coin tagged "GoldTweenEnd" arriving posts OnGoldTweenPlay.
class GoldItemTrigger : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// Follows a target's x and y at z = -1, with a tint parsed from hexadecimal text.
class Trailing : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Color tintColor;
  void Update() override;
  void SetRendererColor(const std::string& color);
};

}  // namespace mergefort
