// The new-user guide overlay: one step at a time, a text, a finger moving between two points, a
// spotlight ring closing in on the place to touch and a touch blocker that dims and swallows every
// touch except in its opening. The steps come from the template (field "listGuide"); each is shown
// at most once per install and ends when the player does what it asks (CloseGuide), which posts
// OnGuideData with its id.
//
// The overlay is a scene object of its own, drawn above the views and below the tip banner. Its
// parts: "Group" (shown while a step is on screen) holding "Text" (with "lblName" and the button
// "btnNext"), "Mask/picMask", "Finger" (the finger sprite with its TweenPosition),
// "Blocker" (whose position and scale give the opening) and the four dimming panes "PaneTop",
// "PaneBottom", "PaneLeft", "PaneRight" laid around it. Positions are offsets from "Group", which
// sits at the screen centre.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SessionState.h"
#include "engine/UiTween.h"
#include "services/guide/UserGuide.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Widget;
}  // namespace engine

namespace mergefort {

class NewUserGuideView : public engine::Component {
 public:
  static inline engine::SceneInstance<NewUserGuideView> Instance;
  // Which step is on screen; 0 when none. Other code reads it through the instance's NowGuideID.
  static constexpr float kMaskSize = 100;     // UI pixels of the spotlight ring at scale 1
  static constexpr float kOpeningSize = 100;  // UI pixels of the blocker's opening at scale 1
  static constexpr float kMaskStartScale = 3.5f;
  static constexpr float kMaskShrinkStep = 0.1f;  // per frame

  std::vector<UserGuide> listGuide;  // in id order 1 to 8
  int NowGuideID = 0;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;  // closes the spotlight in, one step a frame

  // Finds the overlay's parts and binds the button; safe to call again.
  void InitView();
  void StartGuide(int id);
  void CloseGuide(int id);
  [[nodiscard]] UserGuide* GetUserGuide(int id);
  // Shows the button under the text; a press runs `callback` once.
  void ActivButton(std::function<void()> callback);
  void OnBtnClick();

  // Whether that step has been played; false for an id with no step.
  [[nodiscard]] bool IsPlayed(int id);
  // The blocker's opening on the screen while a step is on screen.
  [[nodiscard]] engine::Rect OpeningRect() const;
  [[nodiscard]] bool IsShowing() const;

  // Key "listGuide": an array of steps (see UserGuide::Load).
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  struct Factors {
    float v = 1, h = 1;
  };
  [[nodiscard]] static Factors ScaleFactors(int id, float cameraSize);
  void Show(const UserGuide& guide, Factors f, float s);
  void PlayFinger(const UserGuide& guide, Factors f);
  void LayoutBlocker();
  void SetShown(bool shown);

  engine::Ref<engine::GameObject> group;
  engine::Ref<engine::GameObject> textGroup;
  engine::Ref<engine::Label> lblName;
  engine::Ref<engine::Button> btnNext;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> finger;
  engine::Ref<engine::TweenPosition> fingerTween;
  engine::Ref<engine::GameObject> blocker;
  engine::Ref<engine::Widget> paneTop, paneBottom, paneLeft, paneRight;
  std::function<void()> btnCallback;
  engine::Vec3 targetMaskScale{1, 1, 1};
  engine::UiTweener::Style fingerStyle = engine::UiTweener::Style::Once;
  bool initialised = false;
};

}  // namespace mergefort
