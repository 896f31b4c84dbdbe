/*
 * Small independent components for effects and flying gold: a timed return, a gold piece that is
 * thrown and then flies to a target, a text prompt, a trigger that raises an event, and a
 * follower. The first three end by giving their object back to the pool. A gold piece needs its
 * target from Init by the time the flight begins, 2.5 seconds after its routine starts.
 */
#include "battle/Effects.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "battle/PoolManager.h"
#include "config/GameConfig.h"
#include "core/EventDispatcher.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Rigidbody.h"
#include "engine/TemplateFields.h"
#include "engine/TextMesh.h"
#include "engine/Tweens.h"
#include "engine/UiTween.h"
#include "ui/ViewTools.h"

namespace mergefort {

void DeSpawnEffect::OnEnable() {
  // Set on each enable, so an object taken again gets its full time.
  due_ = engine::Engine::Get().time().time + time;
}

void DeSpawnEffect::OnDisable() {
  // Drops the pending return when something else hides the object first.
  due_ = -1;
}

void DeSpawnEffect::Update() {
  if (due_ >= 0 && engine::Engine::Get().time().time + 1e-6 >= due_)
    Destroy();
}

void DeSpawnEffect::Destroy() {
  due_ = -1;
  ReturnToPool(*gameObject());
}

void DeSpawnEffect::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadFloat(fields, "time", &time, context);
}

void FlyGetGold::Init(engine::GameObject* target) {
  movetoTarget = target;
}

engine::Vec3 FlyGetGold::GetForce() {
  engine::Random& r = engine::Engine::Get().random();
  const auto x = static_cast<float>(r.Range(-10, 10));
  // The upward part is the largest, while x and z fall on either side of zero. Start multiplies
  // the force by 5, so y comes to between 100 and 150.
  const auto y = static_cast<float>(r.Range(20, 30));
  const auto z = static_cast<float>(r.Range(-2, 2));
  return {x, y, z};
}

engine::Vec3 FlyGetGold::GetTorque() {
  engine::Random& r = engine::Engine::Get().random();
  const auto x = static_cast<float>(r.Range(-20, 20));
  const auto z = static_cast<float>(r.Range(-20, 20));
  return {x, 10, z};
}

void FlyGetGold::Start() {
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) {
    body->AddForce(GetForce() * 5);
    body->AddTorque(GetTorque() * 5);
  }
  engine::Engine::Get().routines().Start(*this, Move());
}

// Physics moves the piece for 2 seconds, it hangs still for half a second, then a tween of 1
// second carries it to the target.
engine::Routine FlyGetGold::Move() {
  co_await engine::WaitForSeconds(2);
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) {
    // Takes the body away from physics, which would otherwise pull the piece down during the pause
    // and work against the tween.
    body->useGravity = false;
    body->isKinematic = true;
  }
  co_await engine::WaitForSeconds(0.5f);
  engine::GameObject* to = movetoTarget.Get();
  if (to == nullptr)
    co_return;
  // Shared, because the tween may outlive this routine when the piece is hidden mid-flight.
  auto arrived = std::make_shared<bool>(false);
  // The flight aims at where the target stands now, after the waits, not where it stood when the
  // piece was thrown.
  engine::Engine::Get()
      .tweens()
      .MoveTo(transform(), to->transform().position(), 1.0f)
      .OnComplete([arrived] { *arrived = true; });
  co_await engine::WaitUntil([arrived] { return *arrived; });
  // Called before the return, while the piece is still out of the pool.
  if (onFinished)
    onFinished();
  ReturnToPool(*gameObject());
}

void AddGoldPrompt::Awake() {
  // Looks for the tween that ends last, counting its delay: 0.5 + 0.3 seconds outlasts 0 + 0.7.
  // Closing on any other would cut the animation short.
  engine::UiTweener* longest = nullptr;
  for (engine::UiTweener* tween : gameObject()->GetComponentsInChildren<engine::UiTweener>(true)) {
    if (longest == nullptr || tween->delay + tween->duration > longest->delay + longest->duration)
      longest = tween;
  }
  if (longest != nullptr)
    longest->onFinished.push_back([this] { Close(); });
}

void AddGoldPrompt::OnEnable() {
  for (engine::UiTweener* tween : gameObject()->GetComponentsInChildren<engine::UiTweener>(true)) {
    // A reused prompt has tweens that already ran to their end, so they are rewound before
    // playing.
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void AddGoldPrompt::Close() {
  ReturnToPool(*gameObject());
}

void AddGoldPrompt::SetText(std::string text) {
  lblText = std::move(text);
  // The text shows on the child "lblText": world text for the road's prompt, a label in the UI.
  engine::GameObject* shown = gameObject()->Find("lblText");
  // The text is kept in lblText even when there is no child to show it.
  if (shown == nullptr)
    return;
  if (auto* mesh = shown->GetComponent<engine::TextMesh>())
    mesh->text = lblText;
  if (auto* label = shown->GetComponent<engine::Label>())
    label->text = lblText;
}

void GoldItemTrigger::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject* o = other.gameObject();
  // Other colliders are ignored; only one with the end tag raises the event.
  if (o != nullptr && o->CompareTag(GameConfig::GoldTweenEnd))
    EventDispatcher::Instance().InvokeTrigger(EventNameList::OnGoldTweenPlay);
}

void Trailing::Update() {
  const engine::GameObject* to = target.Get();
  if (to == nullptr)
    return;
  const engine::Vec3 at = to->transform().position();
  // Follows in x and y only; z stays at -1 whatever the target's depth.
  transform().SetPosition({at.x, at.y, -1});
}

void Trailing::SetRendererColor(const std::string& color) {
  tintColor = ViewTools::HexToColor(color);
}

}  // namespace mergefort
