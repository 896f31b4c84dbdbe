// The treasure chest's flight away: moves its object to the local position `final` over `duration`
// seconds, then runs the action it was given. The object goes back to where it started each time
// it is shown again, so the next chest flies in from its place.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Tweens.h"

namespace mergefort {

class TweenTreasureFinal : public engine::Component {
 public:
  engine::Vec3 final{};
  float duration = 0.6f;
  engine::Ease ease = engine::Ease::InBack;

  void TweenMove(std::function<void()> action);

  void Awake() override;     // remembers the starting place
  void OnEnable() override;  // back to it
  // Keys "final" [x, y, z], "duration" (seconds), "ease" (as the UI tweens).
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  engine::Vec3 start_{};
  engine::TweenHandle move_;
};

}  // namespace mergefort
