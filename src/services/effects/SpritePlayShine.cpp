/*
 * Runs a routine that steps `value` through a sweep and a pause, while Update copies it to the
 * sprite every frame. Awake has to find the sprite and seed the generator before OnEnable draws
 * the pause and starts the routine.
 */
#include "services/effects/SpritePlayShine.h"

#include <functional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/UiFields.h"

namespace mergefort {

void SpritePlayShine::Awake() {
  target_ = sprite.empty() ? gameObject()->GetComponent<engine::Sprite>()
                           : gameObject()->FindComponent<engine::Sprite>(sprite);
  if (!target_)
    engine::Engine::Get().log().Error("SpritePlayShine on " + gameObject()->Path() +
                                      ": no sprite to shine on");
  random_.Seed(std::hash<std::string>{}(gameObject()->Path()));
}

void SpritePlayShine::OnEnable() {
  pauseSeconds = random_.Range(kMinPause, kMaxPause);
  sweeps_ = engine::Engine::Get().routines().Start(*this, Sweep());
}

void SpritePlayShine::OnDisable() {
  engine::Engine::Get().routines().Stop(sweeps_);
  value = -1;
  // Written here directly, because Update does not run while disabled and a half-finished sweep
  // would stay on the sprite.
  if (engine::Sprite* shined = target_.Get())
    shined->shineLocation = value;
}

engine::Routine SpritePlayShine::Sweep() {
  engine::Engine& e = engine::Engine::Get();
  for (;;) {
    const double start = e.time().time;
    value = 0;
    while (value < 1) {
      co_await engine::NextFrame();
      // Measured from the sweep's start, so frame lengths add no error: 0.25 seconds into a 1
      // second sweep gives 0.25. A duration of 0 avoids the division and ends the sweep after one
      // frame.
      value = shineDuration > 0 ? static_cast<float>((e.time().time - start) / shineDuration) : 1;
    }
    // Follows the loop without a wait between, so Update never sees the final value of 1 or more.
    value = -1;
    // The pause starts when the sweep ends: a 1 second sweep and a pause of 8 start about 9
    // seconds apart.
    co_await engine::WaitForSeconds(static_cast<float>(pauseSeconds));
  }
}

void SpritePlayShine::Update() {
  if (engine::Sprite* shined = target_.Get())
    shined->shineLocation = value;
}

void SpritePlayShine::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  using namespace engine::uifields;
  constexpr float kMaxSeconds = 60;
  const Source source{fields, context, "SpritePlayShine"};
  ReadString(source, "sprite", sprite);
  ReadFloatIn(source, "shineDuration", 0, kMaxSeconds, shineDuration);
}

}  // namespace mergefort
