// Replays some of its object's tweens in a loop while the object shows: every loop time it plays
// them again from their start. The tweens that join are those of its object in tween group
// `group`; the loop time is the sum of their delays. A loop time of 0 replays them once a frame.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routines.h"

namespace engine {
class UiTweener;
}

namespace mergefort {

class TweenLoop : public engine::Component {
 public:
  int group = 0;  // the tween group of its object's tweens that join the loop

  [[nodiscard]] float loopTime() const { return loopTime_; }

  void Awake() override;  // gathers the tweens and works out the loop time
  void OnEnable() override;
  void OnDisable() override;
  // Key "group".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  engine::Routine Loop();

  std::vector<engine::Ref<engine::UiTweener>> tweens_;
  float loopTime_ = 0;
  engine::RoutineHandle loop_;
};

}  // namespace mergefort
