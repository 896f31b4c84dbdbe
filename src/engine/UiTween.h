// UI tween components: each drives one value of its object (local position, local scale, alpha,
// local rotation) between `from` and `to`. A tweener advances itself every frame while it plays,
// forward (towards `to`) or in reverse (towards `from`), once, in a loop or ping-pong. Tweeners
// carry a group number so that a view can play all tweeners of one group at once.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

class UiTweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };
  enum class Trigger { Manual, OnEnable };  // OnEnable: plays forward from the start when shown

  float duration = 1;  // seconds for one pass from `from` to `to`
  float delay = 0;     // seconds between a play request and the first change
  Ease ease = Ease::Linear;
  AnimationCurve curve;  // when not empty, used instead of `ease`
  Style style = Style::Once;
  int tweenGroup = 0;  // for playing several tweeners together (PlayTweenGroup)
  Trigger trigger = Trigger::Manual;
  bool ignoreTimeScale = true;  // UI animations keep their pace when the game is slowed down
  // Run in order whenever a Once play reaches its end (either end, in reverse).
  std::vector<std::function<void()>> onFinished;

  void Play(bool forward);             // goes on from where it is, in that direction
  void PlayForward() { Play(true); }   // towards `to`
  void PlayReverse() { Play(false); }  // towards `from`
  // Plays from the start of the direction: `from` going forward, `to` in reverse.
  void PlayFromStart(bool forward);
  void ResetToBeginning();           // stops, and puts the value at `from`
  void Stop() { playing_ = false; }  // holds the value where it is
  // Runs once, when the current play finishes; dropped if the tweener is played or reset again
  // before that, so that an interrupted close never runs its completion.
  void AddOneShotFinished(std::function<void()> callback);

  bool isPlaying() const { return playing_; }
  bool isForward() const { return forward_; }
  float tweenFactor() const { return factor_; }  // 0 at `from`, 1 at `to`, before easing
  void Sample(float factor);                     // shows the value at a factor, no state change

  virtual void SetStartToCurrentValue() = 0;  // `from` = the value the object has now
  virtual void SetEndToCurrentValue() = 0;    // `to` = the value the object has now

  void OnEnable() override;  // plays from the start when the trigger is OnEnable
  void Update() override;    // advances by the frame's game or unscaled time

 protected:
  virtual void Apply(float eased) = 0;  // writes the value at an eased factor
  // The keys every tweener shares: "duration", "delay", "ease" ("linear", "inSine", "outSine",
  // "inOutSine", "inBack", "outBack", "inQuad", "outQuad", "inOutQuad"), "curve", "style"
  // ("once", "loop", "pingPong"), "tweenGroup", "trigger" ("manual", "onEnable"),
  // "ignoreTimeScale". Subclasses call it before reading `from` and `to`.
  void LoadTweenerFields(const nlohmann::json& fields, TemplateContext& context,
                         const char* component);

 private:
  void Advance(float dt);
  void Finish();
  float factor_ = 0;
  float delayLeft_ = 0;
  bool forward_ = true;
  bool playing_ = false;
  std::vector<std::function<void()>> oneShots_;
};

class TweenPosition : public UiTweener {  // local position
 public:
  Vec3 from{}, to{};
  void SetStartToCurrentValue() override;
  void SetEndToCurrentValue() override;
  // Keys: the tweener keys, "from" and "to".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 protected:
  void Apply(float eased) override;
};

class TweenScale : public UiTweener {  // local scale
 public:
  Vec3 from{1, 1, 1}, to{1, 1, 1};
  void SetStartToCurrentValue() override;
  void SetEndToCurrentValue() override;
  // Keys: the tweener keys, "from" and "to".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 protected:
  void Apply(float eased) override;
};

// The alpha of the object's panel when it has one, else of every widget on the object.
class TweenAlpha : public UiTweener {
 public:
  float from = 1, to = 1;
  void SetStartToCurrentValue() override;
  void SetEndToCurrentValue() override;
  // Keys: the tweener keys, "from" and "to".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 protected:
  void Apply(float eased) override;

 private:
  std::optional<float> CurrentAlpha() const;
};

class TweenRotation : public UiTweener {  // local rotation, as Euler angles in degrees
 public:
  Vec3 from{}, to{};
  void SetStartToCurrentValue() override;
  void SetEndToCurrentValue() override;
  // Keys: the tweener keys, "from" and "to".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 protected:
  void Apply(float eased) override;
};

// The tweeners of one group in the tree under `root` (root included, hidden objects too), in
// hierarchy order; with a trigger, only those of that trigger kind.
std::vector<UiTweener*> FindTweenGroup(const GameObject& root, int group,
                                       std::optional<UiTweener::Trigger> trigger = {});
// Plays every tweener of the group from its start, forward or in reverse. `onAllFinished` runs once
// when every one of them that plays once has finished (at once when there is none); looping ones
// don't hold it up.
void PlayTweenGroup(const GameObject& root, int group, bool forward,
                    std::function<void()> onAllFinished = {},
                    std::optional<UiTweener::Trigger> trigger = {});
// Stops every tweener of the group and puts it at its start.
void ResetTweenGroup(const GameObject& root, int group,
                     std::optional<UiTweener::Trigger> trigger = {});

}  // namespace engine
