/*
 * One handle and one starting position carry the state: Awake records the position, TweenMove
 * starts the flight and keeps its handle, and OnEnable ends any flight left over before it puts
 * the object back.
 */
#include "services/effects/TweenTreasureFinal.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiFields.h"

namespace mergefort {

void TweenTreasureFinal::Awake() {
  start_ = transform().localPosition();
}

void TweenTreasureFinal::OnEnable() {
  // Killed before the reset, since a flight still running would pull the object off its start
  // again.
  engine::Engine::Get().tweens().Kill(move_);
  transform().SetLocalPosition(start_);
}

void TweenTreasureFinal::TweenMove(std::function<void()> action) {
  engine::Tweens& tweens = engine::Engine::Get().tweens();
  tweens.Kill(move_);
  move_ = tweens.LocalMoveTo(transform(), final, duration)
              .SetEase(ease)
              .OnComplete([action = std::move(action)] {
                // Calling an empty std::function throws, so a flight without an action ends here.
                if (action)
                  action();
              });
}

void TweenTreasureFinal::LoadFields(const nlohmann::json& fields,
                                    engine::TemplateContext& context) {
  using namespace engine::uifields;
  constexpr float kMaxSeconds = 1e6f;
  const Source source{fields, context, "TweenTreasureFinal"};
  ReadVec3(source, "final", final);
  ReadFloatIn(source, "duration", 0, kMaxSeconds, duration);
  ReadEase(source, "ease", ease);
}

}  // namespace mergefort
