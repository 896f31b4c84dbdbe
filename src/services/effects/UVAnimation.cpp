/*
 * Two components drive the origin of a sprite's UV rectangle every frame and leave its size alone:
 * one adds a rate times the frame time, the other overwrites the origin with a field. Both look
 * the sprite up once, in Awake, and their Update does nothing while there is none.
 */
#include "services/effects/UVAnimation.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/TemplateFields.h"

namespace mergefort {

namespace {

engine::Sprite* SpriteOf(const engine::Component& component, const char* name) {
  auto* sprite = component.gameObject()->GetComponent<engine::Sprite>();
  // Reported at lookup, because Update passes over a missing sprite silently.
  if (sprite == nullptr)
    engine::Engine::Get().log().Error(std::string(name) + " on " + component.gameObject()->Path() +
                                      ": no sprite to scroll");
  return sprite;
}

// The origin stays within one texture size: a repeating texture looks the same, and a long run
// does not lose precision.
float Wrap(float v) {
  // floor rounds towards minus infinity, so scrolling backwards wraps too: 1.25 gives 0.25 and
  // -0.25 gives 0.75.
  return v - std::floor(v);
}

}  // namespace

void UVAnimation::Awake() {
  target_ = SpriteOf(*this, "UVAnimation");
}

void UVAnimation::Update() {
  engine::Sprite* sprite = target_.Get();
  if (sprite == nullptr)
    return;
  const float dt = engine::Engine::Get().time().deltaTime;
  sprite->uvRect.x = Wrap(sprite->uvRect.x + animRate.x * dt);
  sprite->uvRect.y = Wrap(sprite->uvRect.y + animRate.y * dt);
}

void UVAnimation::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadVec2(fields, "animRate", &animRate, context);
}

void UVRoad::Awake() {
  target_ = SpriteOf(*this, "UVRoad");
}

void UVRoad::Update() {
  if (engine::Sprite* sprite = target_.Get()) {
    // Assigned as it is, without Wrap, so uvXY may leave the range 0 to 1.
    sprite->uvRect.x = uvXY.x;
    sprite->uvRect.y = uvXY.y;
  }
}

void UVRoad::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadVec2(fields, "uvXY", &uvXY, context);
}

}  // namespace mergefort
