/*
 * Restarts a group of tweens on its own object again and again while enabled. Awake collects the
 * tweens and works out the loop time once, so `group` has to be loaded before it, and later
 * changes to the delays do not alter the time.
 */
#include "services/effects/TweenLoop.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/UiTween.h"

namespace mergefort {

void TweenLoop::Awake() {
  for (const std::shared_ptr<engine::Component>& component : gameObject()->components()) {
    auto* tween = dynamic_cast<engine::UiTweener*>(component.get());
    if (tween == nullptr || tween->tweenGroup != group)
      continue;
    tweens_.emplace_back(tween);
    // Only the delays are summed, not the durations: tweens delayed by 0.5 and 1 second restart
    // every 1.5 seconds.
    loopTime_ += tween->delay;
  }
}

void TweenLoop::OnEnable() {
  // Each enabling begins a new loop, which restarts the tweens at once.
  loop_ = engine::Engine::Get().routines().Start(*this, Loop());
}

void TweenLoop::OnDisable() {
  engine::Engine::Get().routines().Stop(loop_);
}

engine::Routine TweenLoop::Loop() {
  for (;;) {
    for (const engine::Ref<engine::UiTweener>& tween : tweens_) {
      if (tween)
        tween->PlayFromStart(true);
    }
    // Without delays the loop time is 0: wait a frame all the same, or the loop never lets go.
    if (loopTime_ > 0)
      co_await engine::WaitForSeconds(loopTime_);
    else
      co_await engine::NextFrame();
  }
}

void TweenLoop::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadInt(fields, "group", &group, context);
}

}  // namespace mergefort
