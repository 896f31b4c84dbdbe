// Tween bookkeeping. Tweens step in the order they were made. An ended tween (completed, killed,
// target gone) leaves the lookup at once but stays in the list until the end of the next tween
// phase: its callbacks may be on the stack when it ends (a tween killing itself from OnUpdate),
// so their captures must live until control is back here.
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Guarded.h"

namespace engine {

namespace {
// Float frame steps accumulate slightly below the exact sum; this keeps a tween from taking an
// extra frame to end because of it.
constexpr double kTimeTolerance = 1e-6;

// The value side of a tween: start, end and how to read and write it.
class Track {
 public:
  virtual ~Track() = default;
  virtual void Begin() = 0;                  // takes the start value unless one was given
  virtual void Apply(float progress) = 0;    // eased progress, 0 = start, 1 = end
  virtual void ApplyLast(bool atStart) = 0;  // the exact final value
};

template <class T>
class ValueTrack final : public Track {
 public:
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  void SetFrom(T start) {
    start_ = start;
    fixedStart_ = true;
  }
  void Begin() override {
    if (!fixedStart_)
      start_ = getter_();
  }
  void Apply(float progress) override { setter_(Lerp(start_, end_, progress)); }
  void ApplyLast(bool atStart) override { setter_(atStart ? start_ : end_); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
  bool fixedStart_ = false;
};
}  // namespace

namespace detail {
struct Tween {
  uint64_t id = 0;
  double madeAtGameTime = 0;
  double madeAtUnscaledTime = 0;
  float delay = 0;
  float duration = 0;
  Ease ease = Ease::OutQuad;
  AnimationCurve curve;
  bool useCurve = false;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool begun = false;
  bool ended = false;
  bool hasTarget = false;
  Ref<Component> targetComponent;
  Ref<GameObject> targetObject;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::unique_ptr<Track> track;

  bool TargetGone() const { return hasTarget && !targetComponent && !targetObject; }
  bool Endless() const { return loops < 0 && duration > 0; }
  int LoopCount() const { return duration > 0 ? std::max(loops, 1) : 1; }
  bool EndsAtStart() const { return loopType == LoopType::Yoyo && LoopCount() % 2 == 0; }
};
}  // namespace detail

using detail::Tween;

// ---- TweenBuilder ---------------------------------------------------------------------------

Tween* TweenBuilder::Find() const {
  auto it = tweens_.byId_.find(handle_.id);
  return it != tweens_.byId_.end() ? it->second : nullptr;
}

TweenBuilder& TweenBuilder::SetDelay(float seconds) {
  if (Tween* t = Find())
    t->delay = seconds > 0 ? seconds : 0;  // NaN too
  return *this;
}

TweenBuilder& TweenBuilder::SetEase(Ease ease) {
  if (Tween* t = Find()) {
    t->ease = ease;
    t->useCurve = false;
  }
  return *this;
}

TweenBuilder& TweenBuilder::SetEase(AnimationCurve curve) {
  if (Tween* t = Find()) {
    t->curve = std::move(curve);
    t->useCurve = true;
  }
  return *this;
}

TweenBuilder& TweenBuilder::SetLoops(int count, LoopType type) {
  if (Tween* t = Find()) {
    t->loops = count < 0 ? -1 : std::max(count, 1);
    t->loopType = type;
  }
  return *this;
}

TweenBuilder& TweenBuilder::SetUnscaledTime(bool unscaled) {
  if (Tween* t = Find())
    t->unscaled = unscaled;
  return *this;
}

TweenBuilder& TweenBuilder::SetTarget(Component& target) {
  if (Tween* t = Find()) {
    t->hasTarget = true;
    t->targetComponent = &target;
    t->targetObject.Reset();
  }
  return *this;
}

TweenBuilder& TweenBuilder::SetTarget(GameObject& target) {
  if (Tween* t = Find()) {
    t->hasTarget = true;
    t->targetObject = &target;
    t->targetComponent.Reset();
  }
  return *this;
}

TweenBuilder& TweenBuilder::From(float start) {
  if (Tween* t = Find()) {
    if (auto* track = dynamic_cast<ValueTrack<float>*>(t->track.get()))
      track->SetFrom(start);
    else
      tweens_.engine_.log().Error("tween From: a float start for a tween of another type");
  }
  return *this;
}

TweenBuilder& TweenBuilder::From(Vec3 start) {
  if (Tween* t = Find()) {
    if (auto* track = dynamic_cast<ValueTrack<Vec3>*>(t->track.get()))
      track->SetFrom(start);
    else
      tweens_.engine_.log().Error("tween From: a vector start for a tween of another type");
  }
  return *this;
}

TweenBuilder& TweenBuilder::OnUpdate(std::function<void()> call) {
  if (Tween* t = Find())
    t->onUpdate = std::move(call);
  return *this;
}

TweenBuilder& TweenBuilder::OnComplete(std::function<void()> call) {
  if (Tween* t = Find())
    t->onComplete = std::move(call);
  return *this;
}

// ---- Tweens ---------------------------------------------------------------------------------

Tweens::Tweens(Engine& engine) : engine_(engine) {}

Tweens::~Tweens() = default;

TweenBuilder Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                        float duration) {
  if (!getter || !setter) {
    engine_.log().Error("tween not made: it needs both a getter and a setter");
    return TweenBuilder(*this, {});
  }
  auto tween = std::make_unique<Tween>();
  tween->duration = duration;
  tween->track = std::make_unique<ValueTrack<float>>(std::move(getter), std::move(setter), end);
  return Add(std::move(tween));
}

TweenBuilder Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                        float duration) {
  if (!getter || !setter) {
    engine_.log().Error("tween not made: it needs both a getter and a setter");
    return TweenBuilder(*this, {});
  }
  auto tween = std::make_unique<Tween>();
  tween->duration = duration;
  tween->track = std::make_unique<ValueTrack<Vec3>>(std::move(getter), std::move(setter), end);
  return Add(std::move(tween));
}

// The transform's memory lasts as long as its object's, and the tween stops with the object, so
// the setters may hold the transform by pointer.
TweenBuilder Tweens::MoveTo(Transform& transform, Vec3 end, float duration) {
  Transform* t = &transform;
  return To([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration)
      .SetTarget(transform.gameObject());
}

TweenBuilder Tweens::LocalMoveTo(Transform& transform, Vec3 end, float duration) {
  Transform* t = &transform;
  return To([t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end,
            duration)
      .SetTarget(transform.gameObject());
}

TweenBuilder Tweens::ScaleTo(Transform& transform, Vec3 end, float duration) {
  Transform* t = &transform;
  return To([t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration)
      .SetTarget(transform.gameObject());
}

TweenBuilder Tweens::LocalRotateTo(Transform& transform, Vec3 endEuler, float duration) {
  Transform* t = &transform;
  return To([t] { return t->localRotation().EulerAngles(); },
            [t](Vec3 euler) { t->SetLocalRotation(Quat::Euler(euler)); }, endEuler, duration)
      .SetTarget(transform.gameObject());
}

TweenBuilder Tweens::Add(std::unique_ptr<Tween> tween) {
  if (!(tween->duration > 0))  // negative or NaN: ends on its first step
    tween->duration = 0;
  tween->id = nextId_++;
  tween->madeAtGameTime = engine_.time().time;
  tween->madeAtUnscaledTime = engine_.time().unscaledTime;
  const TweenHandle handle{tween->id};
  byId_.emplace(tween->id, tween.get());
  tweens_.push_back(std::move(tween));
  return TweenBuilder(*this, handle);
}

void Tweens::Kill(TweenHandle handle, bool complete) {
  auto it = byId_.find(handle.id);
  if (it == byId_.end())
    return;
  Tween& tween = *it->second;
  if (complete && !tween.TargetGone()) {
    Complete(tween);
  } else {
    End(tween);
  }
}

bool Tweens::IsPlaying(TweenHandle handle) const {
  return byId_.contains(handle.id);
}

void Tweens::Tick() {
  const size_t count = tweens_.size();  // tweens made during this phase start in the next
  for (size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    if (!tween.ended)
      Step(tween);
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->ended; });
}

void Tweens::Step(Tween& tween) {
  if (tween.TargetGone()) {
    End(tween);
    return;
  }
  const Time& time = engine_.time();
  const double now = tween.unscaled ? time.unscaledTime : time.time;
  const double madeAt = tween.unscaled ? tween.madeAtUnscaledTime : tween.madeAtGameTime;
  double elapsed = now - madeAt - tween.delay;
  if (elapsed < -kTimeTolerance)
    return;  // still in its delay
  elapsed = std::max(elapsed, 0.0);
  if (!tween.begun) {
    tween.begun = true;
    if (!Guarded(tween, [&] { tween.track->Begin(); }))
      return;
  }
  const double duration = tween.duration;
  if (!tween.Endless() && elapsed >= duration * tween.LoopCount() - kTimeTolerance) {
    Complete(tween);
    return;
  }
  const double loop = std::floor(elapsed / duration);
  float t = static_cast<float>((elapsed - loop * duration) / duration);
  if (tween.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) != 0)
    t = 1 - t;
  const float progress = tween.useCurve ? tween.curve.Evaluate(t) : Evaluate(tween.ease, t);
  if (!Guarded(tween, [&] { tween.track->Apply(progress); }) || tween.ended)
    return;
  if (tween.onUpdate)
    Guarded(tween, tween.onUpdate);
}

// Sets the final value, then runs OnUpdate and OnComplete. The tween has ended before any of them
// runs, so nothing they do can complete it a second time.
void Tweens::Complete(Tween& tween) {
  End(tween);
  if (!tween.begun) {  // killed with completion during its delay
    tween.begun = true;
    if (!Guarded(tween, [&] { tween.track->Begin(); }))
      return;
  }
  const bool atStart = tween.Endless() ? false : tween.EndsAtStart();
  if (!Guarded(tween, [&] { tween.track->ApplyLast(atStart); }))
    return;
  if (tween.onUpdate && !Guarded(tween, tween.onUpdate))
    return;
  if (tween.onComplete)
    Guarded(tween, tween.onComplete);
}

void Tweens::End(Tween& tween) {
  tween.ended = true;
  byId_.erase(tween.id);
}

template <class F>
bool Tweens::Guarded(Tween& tween, F&& call) {
  try {
    call();
    return true;
  } catch (...) {
    engine_.log().Error("tween " + std::to_string(tween.id) +
                        " killed by an exception: " + ExceptionText(std::current_exception()));
    End(tween);
    return false;
  }
}

}  // namespace engine
