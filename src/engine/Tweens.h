// Tweens: values driven from a start to an end over a duration by getter and setter, with delay,
// easing, loops and callbacks.
//
//   engine.tweens().ScaleTo(transform(), {1.15f, 1.15f, 1}, 0.12f)
//       .From(Vec3{0, 0, 0}).SetEase(Ease::InOutSine).OnComplete([this] { Settle(); });
//
// Timing: a tween's clock starts when it is made. It waits its delay, then reads its start value
// (the getter, unless From gave one) and moves for its duration; in each tween phase it sets the
// value for the time passed, so a 0.3 s tween made in frame N at 1/30 s per frame reaches its end
// in frame N + 9. A tween made during the tween phase takes its first step in the next one. On
// its last step it sets the end value exactly, calls OnUpdate, then OnComplete, once.
// Game (scaled) time by default; SetUnscaledTime for tweens that must run while the game is
// paused. A tween with a target (a component or object) dies silently once the target is
// destroyed: no more steps, no completion. An exception from a getter, setter or callback is
// logged as an error and kills that tween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class Transform;
class Tweens;

namespace detail {
struct Tween;  // one tween's settings and progress
}

enum class LoopType { Restart, Yoyo };  // each loop from the start, or back and forth

struct TweenHandle {  // names a tween; empty when none was made
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Sets up a tween that Tweens just made. Meant for the statement that made it; once the tween is
// gone its setters do nothing.
class TweenBuilder {
 public:
  TweenBuilder& SetDelay(float seconds);                                 // before it starts moving
  TweenBuilder& SetEase(Ease ease);                                      // default Ease::OutQuad
  TweenBuilder& SetEase(AnimationCurve curve);                           // a curve over 0..1
  TweenBuilder& SetLoops(int count, LoopType type = LoopType::Restart);  // -1: for ever
  TweenBuilder& SetUnscaledTime(bool unscaled = true);  // real time, ignoring timeScale
  TweenBuilder& SetTarget(Component& target);           // the tween dies with it
  TweenBuilder& SetTarget(GameObject& target);          // the tween dies with it
  TweenBuilder& From(float start);  // a fixed start value instead of the getter's
  TweenBuilder& From(Vec3 start);   // a fixed start value instead of the getter's
  TweenBuilder& OnUpdate(std::function<void()> call);    // after every step that set the value
  TweenBuilder& OnComplete(std::function<void()> call);  // once, after the end value is set

  TweenHandle handle() const { return handle_; }
  operator TweenHandle() const { return handle_; }  // NOLINT: reads as the handle it makes

 private:
  friend class Tweens;
  TweenBuilder(Tweens& tweens, TweenHandle handle) : tweens_(tweens), handle_(handle) {}
  detail::Tween* Find() const;
  Tweens& tweens_;
  TweenHandle handle_;
};

class Tweens {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // A tween of a value read by `getter` and written by `setter`, to `end` over `duration` s.
  // Without a getter or a setter nothing is made (an error is logged) and the handle is empty.
  TweenBuilder To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
  TweenBuilder To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                  float duration);
  // Transform tweens, targeting the transform's object.
  TweenBuilder MoveTo(Transform& transform, Vec3 end, float duration);       // world position
  TweenBuilder LocalMoveTo(Transform& transform, Vec3 end, float duration);  // local position
  TweenBuilder ScaleTo(Transform& transform, Vec3 end, float duration);      // local scale
  TweenBuilder LocalRotateTo(Transform& transform, Vec3 endEuler, float duration);  // degrees

  // Stops a tween; with `complete` it first sets its end value and runs its completion (not when
  // its target is gone). None, or a tween already ended, is fine.
  void Kill(TweenHandle handle, bool complete = false);
  [[nodiscard]] bool IsPlaying(TweenHandle handle) const;  // made, not yet ended (delay included)
  [[nodiscard]] size_t playingCount() const { return byId_.size(); }
  void Tick();  // frame phase 7

 private:
  friend class TweenBuilder;
  TweenBuilder Add(std::unique_ptr<detail::Tween> tween);
  void Step(detail::Tween& tween);
  void Complete(detail::Tween& tween);
  void End(detail::Tween& tween);
  template <class F>
  bool Guarded(detail::Tween& tween, F&& call);

  Engine& engine_;
  uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<detail::Tween>> tweens_;  // in the order they were made
  std::unordered_map<uint64_t, detail::Tween*> byId_;   // the playing ones, lookup only
};

}  // namespace engine
