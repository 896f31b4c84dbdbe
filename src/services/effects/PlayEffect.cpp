/*
 * Makes copies of effect templates and lets each one run and end by itself. Both Play overloads
 * build a detached copy, place it and pass it to Show, which adds it to the scene. When a
 * PlayEffect starts, it plays the tweens and sounds under its object and books the delayed call
 * that destroys it.
 */
#include "services/effects/PlayEffect.h"

#include "engine/AudioSource.h"
#include "engine/DelayedCalls.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UiFields.h"
#include "engine/UiTween.h"

namespace mergefort {

namespace {

constexpr const char* kEndCall = "PlayEffect.End";

// The copy belongs to no scene yet, so the caller can still place it unseen. A missing template
// gives null, which both Play overloads return to their caller.
std::shared_ptr<engine::GameObject> Build(std::string_view effectTemplate) {
  engine::Engine& e = engine::Engine::Get();
  std::shared_ptr<const engine::Template> tmpl = e.resources().LoadTemplate(effectTemplate);
  if (tmpl == nullptr) {
    e.log().Error("PlayEffect: no effect template " + std::string(effectTemplate));
    return nullptr;
  }
  return e.resources().BuildDetached(*tmpl);
}

// Placed before it joins the scene, so that it wakes where it belongs; then shown.
engine::GameObject* Show(std::shared_ptr<engine::GameObject> effect, engine::GameObject* parent) {
  effect->SetParent(parent != nullptr ? parent : &engine::Engine::Get().root());
  effect->SetActive(true);
  // The plain pointer gives the caller no ownership: an effect with a PlayEffect destroys itself
  // after its lifeTime, so the pointer must not be used beyond that.
  return effect.get();
}

}  // namespace

engine::GameObject* PlayEffect::Play(std::string_view effectTemplate, engine::Transform& at) {
  std::shared_ptr<engine::GameObject> effect = Build(effectTemplate);
  if (effect == nullptr)
    return nullptr;
  // The flag is read from the copy itself, so the copy has to be built before its parent can be
  // chosen. A copy without a PlayEffect on its top object is placed under the scene's root.
  const PlayEffect* play = effect->GetComponent<PlayEffect>();
  if (play != nullptr && play->isSpawnRelateToParent) {
    // Zero offset and no turn relative to the parent: the effect sits exactly on `at` and moves
    // with it.
    effect->transform().SetLocalPosition({});
    effect->transform().SetLocalRotation(engine::Quat::Identity());
    return Show(std::move(effect), &at.gameObject());
  }
  // World values go into the local setters because the parent will be the scene's root; the two
  // agree as long as the root itself is not moved, turned or scaled.
  effect->transform().SetLocalPosition(at.position());
  effect->transform().SetLocalRotation(at.rotation());
  return Show(std::move(effect), nullptr);
}

engine::GameObject* PlayEffect::Play(std::string_view effectTemplate, engine::Vec3 position,
                                     engine::Quat rotation) {
  std::shared_ptr<engine::GameObject> effect = Build(effectTemplate);
  if (effect == nullptr)
    return nullptr;
  effect->transform().SetLocalPosition(position);
  effect->transform().SetLocalRotation(rotation);
  return Show(std::move(effect), nullptr);
}

void PlayEffect::Start() {
  for (engine::UiTweener* tween : gameObject()->GetComponentsInChildren<engine::UiTweener>())
    tween->PlayFromStart(true);
  for (engine::AudioSource* sound : gameObject()->GetComponentsInChildren<engine::AudioSource>())
    sound->Play();
  // The time counts from here, not from Play. The whole object goes at the end, children included,
  // so lifeTime has to cover the longest tween or sound that should be heard or seen to its end.
  engine::Engine::Get().delayed().Invoke(*this, kEndCall, lifeTime,
                                         [this] { gameObject()->Destroy(); });
}

void PlayEffect::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  using namespace engine::uifields;
  constexpr float kMaxSeconds = 1e6f;
  const Source source{fields, context, "PlayEffect"};
  ReadFloatIn(source, "lifeTime", 0, kMaxSeconds, lifeTime);
  ReadBool(source, "isSpawnRelateToParent", isSpawnRelateToParent);
}

}  // namespace mergefort
