// The evolution dialog: the crystals an evolution would give now, and the start that gives them
// and resets the run. The start pays the crystals, stores the cooldown's start and resets the run
// in one step, so a quit at any later moment neither repeats nor loses any of it; then the
// 5-second effect plays with the UI input, the music and vibration off, and the dialog closes into
// the main screen's crystal fly-in.
//
// Template: "picBg" (its TweenAlpha fades the dialog in and out), "Content/GroupUI" with
// "btnStart", "btnClose", "lblCrystal" and "lblDes", and the effect "Content/GroupVfx".
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "engine/Routines.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class GameObject;
class Label;
class TweenAlpha;
}  // namespace engine

namespace mergefort {

class EvolutionView : public ViewBase {
 public:
  static constexpr float kEffectSeconds = 5;

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  void OnOpen() override;
  void OnClose() override;

  // The crystals an evolution gives now: the gold by the unlocked level and every board cannon's
  // crystal value, those in locked cells too.
  [[nodiscard]] static int GetCrystalCount();
  void OnBtnStartClick();

 private:
  engine::Routine EvolutionSequence();
  void PlayBackground(bool forward);

  engine::Ref<engine::GameObject> groupUI, groupVfx;
  engine::Ref<engine::Button> btnStart, btnClose;
  engine::Ref<engine::Label> lblCrystal;
  engine::Ref<engine::TweenAlpha> bgTween;
  engine::RoutineHandle sequence_;
};

}  // namespace mergefort
