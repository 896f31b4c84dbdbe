// Plays a tween of its object from the start whenever the object is shown (a button that pops in,
// a badge that swells). Its tween is the first tweener on its object unless InitTween gives
// another. Following the player pause (AddPlayerPause, or the template field "followPause") it
// stops the tween while the game's player is paused and plays it on when it resumes.
#pragma once

#include "core/EventData.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class UiTweener;
}

namespace mergefort {

class TweenOpen : public engine::Component {
 public:
  bool followPause = false;  // AddPlayerPause when created

  void InitTween(engine::UiTweener* tween);   // keeps it and plays it from the start
  void AddPlayerPause();                      // follows e_PausePlayer from now on
  void e_PausePlayer(const EventData& data);  // true stops the tween, false plays it forward

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  // Key "followPause".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  engine::Ref<engine::UiTweener> tween_;
  bool listening_ = false;
};

}  // namespace mergefort
