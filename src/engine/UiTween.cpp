/*
 * Moves a factor between 0 and 1 over time and shows it as a position, scale, rotation or alpha.
 * Update passes the frame time to Advance, which uses up the delay, steps the factor, handles the
 * ends by style and calls Sample; Sample eases the factor and hands it to the subclass's Apply. A
 * Once play ends in Finish, which runs the callbacks. The group functions at the end start many
 * tweeners together and count their finishes through one-shot callbacks. Play clears those, so
 * they must be added after it.
 */
#include "engine/UiTween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/Panel.h"
#include "engine/UiFields.h"
#include "engine/Widget.h"

namespace engine {

// ---- UiTweener -------------------------------------------------------------------------------

void UiTweener::Play(bool forward) {
  // The factor is kept, so reversing halfway starts from the value now shown. Pending one-shots
  // are dropped without running, while onFinished stays.
  forward_ = forward;
  playing_ = true;
  delayLeft_ = delay;
  oneShots_.clear();
}

void UiTweener::PlayFromStart(bool forward) {
  factor_ = forward ? 0.0f : 1.0f;
  // Shown before the delay starts, so the object waits at its start value rather than at the one
  // it had before.
  Sample(factor_);
  Play(forward);
}

void UiTweener::ResetToBeginning() {
  playing_ = false;
  oneShots_.clear();
  delayLeft_ = 0;
  factor_ = 0;
  Sample(factor_);
}

void UiTweener::AddOneShotFinished(std::function<void()> callback) {
  oneShots_.push_back(std::move(callback));
}

void UiTweener::Sample(float factor) {
  // Apply in the subclasses uses the object without checking, so a tweener not attached to one
  // must stop here.
  if (gameObject() == nullptr)
    return;
  Apply(curve.empty() ? Evaluate(ease, factor) : curve.Evaluate(factor));
}

void UiTweener::OnEnable() {
  if (trigger == Trigger::OnEnable)
    PlayFromStart(true);
}

void UiTweener::Update() {
  if (!playing_)
    return;
  const Time& time = Engine::Get().time();
  Advance(ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
}

void UiTweener::Advance(float dt) {
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0)
      return;
    // With 0.1 s of delay left and a frame of 0.25 s, delayLeft_ becomes -0.15 and the animation
    // advances by 0.15 s.
    dt = -delayLeft_;  // the part of the frame after the delay counts
    delayLeft_ = 0;
  }
  // Avoids dividing by zero below. A Once play jumps to its end and finishes; the other styles
  // stay at that end and keep playing.
  if (duration <= 0) {
    factor_ = forward_ ? 1.0f : 0.0f;
    Sample(factor_);
    if (style == Style::Once)
      Finish();
    return;
  }
  // A frame of 0.5 s with a duration of 2 s moves the factor by 0.25, downwards in reverse.
  factor_ += (forward_ ? dt : -dt) / duration;
  switch (style) {
    case Style::Once:
      if (forward_ ? factor_ >= 1 : factor_ <= 0) {
        // Clamped before sampling so that the last value shown belongs exactly to the end, however
        // long the frame was. Finish comes last because its callbacks may start a new play.
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        Sample(factor_);
        Finish();
        return;
      }
      break;
    case Style::Loop:
      // Keeps the overshoot and works both ways: 1.25 becomes 0.25, and -0.25 in reverse becomes
      // 0.75.
      factor_ -= std::floor(factor_);
      break;
    case Style::PingPong:
      // Reflect at the ends; a long frame may bounce more than once.
      while (factor_ > 1 || factor_ < 0) {
        // The direction must be set before the factor changes. From 2.3, the first pass turns to
        // reverse with -0.3, and the second turns forward again with 0.3.
        forward_ = factor_ < 0;
        factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
      }
      break;
  }
  Sample(factor_);
}

void UiTweener::Finish() {
  // Cleared before any callback runs, so a handler that calls Play is not stopped again
  // afterwards.
  playing_ = false;
  // Taken out first: a handler that replays the tweener clears oneShots_, yet the callbacks of the
  // finished play still run. One-shots added by a handler belong to the next play.
  auto shots = std::move(oneShots_);
  oneShots_.clear();
  auto handlers = onFinished;  // a handler may replay the tweener or change the list
  for (auto& handler : handlers) {
    if (handler)
      handler();
  }
  for (auto& shot : shots) {
    if (shot)
      shot();
  }
}

void UiTweener::LoadTweenerFields(const nlohmann::json& fields, TemplateContext& context,
                                  const char* component) {
  using namespace uifields;
  const Source s{fields, context, component};
  constexpr float kMaxSeconds = 1e6f;
  ReadFloatIn(s, "duration", 0, kMaxSeconds, duration);
  ReadFloatIn(s, "delay", 0, kMaxSeconds, delay);
  ReadEase(s, "ease", ease);
  ReadCurve(s, "curve", curve);
  ReadEnum<Style>(s, "style",
                  {{"once", Style::Once}, {"loop", Style::Loop}, {"pingPong", Style::PingPong}},
                  style);
  ReadInt(s, "tweenGroup", tweenGroup);
  ReadEnum<Trigger>(s, "trigger", {{"manual", Trigger::Manual}, {"onEnable", Trigger::OnEnable}},
                    trigger);
  ReadBool(s, "ignoreTimeScale", ignoreTimeScale);
}

// ---- the four values -------------------------------------------------------------------------

void TweenPosition::Apply(float eased) {
  transform().SetLocalPosition(Lerp(from, to, eased));
}
void TweenPosition::SetStartToCurrentValue() {
  from = transform().localPosition();
}
void TweenPosition::SetEndToCurrentValue() {
  to = transform().localPosition();
}
void TweenPosition::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  LoadTweenerFields(fields, context, "TweenPosition");
  const uifields::Source s{fields, context, "TweenPosition"};
  uifields::ReadVec3(s, "from", from);
  uifields::ReadVec3(s, "to", to);
}

void TweenScale::Apply(float eased) {
  transform().SetLocalScale(Lerp(from, to, eased));
}
void TweenScale::SetStartToCurrentValue() {
  from = transform().localScale();
}
void TweenScale::SetEndToCurrentValue() {
  to = transform().localScale();
}
void TweenScale::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  LoadTweenerFields(fields, context, "TweenScale");
  const uifields::Source s{fields, context, "TweenScale"};
  uifields::ReadVec3(s, "from", from);
  uifields::ReadVec3(s, "to", to);
}

void TweenRotation::Apply(float eased) {
  // Each angle is blended on its own, not along the shortest arc: from 350 to 10 degrees, the
  // halfway point is 180, not 0.
  transform().SetLocalRotation(Quat::Euler(Lerp(from, to, eased)));
}
void TweenRotation::SetStartToCurrentValue() {
  // One rotation can be written as several sets of Euler angles, so these may differ from the
  // angles it was set with.
  from = transform().localRotation().EulerAngles();
}
void TweenRotation::SetEndToCurrentValue() {
  to = transform().localRotation().EulerAngles();
}
void TweenRotation::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  LoadTweenerFields(fields, context, "TweenRotation");
  const uifields::Source s{fields, context, "TweenRotation"};
  uifields::ReadVec3(s, "from", from);
  uifields::ReadVec3(s, "to", to);
}

void TweenAlpha::Apply(float eased) {
  // Overshooting eases (back) would leave the 0..1 range that alpha lives in.
  const float a = std::clamp(Lerp(from, to, eased), 0.0f, 1.0f);
  // With an enabled panel, only the panel's alpha changes. The widgets keep theirs, as finalAlpha
  // multiplies the two and would fade them twice.
  if (Panel* panel = PanelOn(*gameObject())) {
    panel->alpha = a;
    return;
  }
  for (const auto& c : gameObject()->components()) {
    if (auto* w = ComponentCast<Widget>(c.get()))
      w->SetAlpha(a);
  }
}
std::optional<float> TweenAlpha::CurrentAlpha() const {
  if (gameObject() == nullptr)
    return std::nullopt;
  if (const Panel* panel = PanelOn(*gameObject()))
    return panel->alpha;
  // Only the first widget is read, although Apply writes the same alpha to all of them.
  if (const Widget* w = gameObject()->GetComponent<Widget>())
    return w->alpha();
  return std::nullopt;
}
void TweenAlpha::SetStartToCurrentValue() {
  // Without an object, panel or widget there is nothing to read, and the old endpoint stays.
  from = CurrentAlpha().value_or(from);
}
void TweenAlpha::SetEndToCurrentValue() {
  to = CurrentAlpha().value_or(to);
}
void TweenAlpha::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  LoadTweenerFields(fields, context, "TweenAlpha");
  const uifields::Source s{fields, context, "TweenAlpha"};
  uifields::ReadFloatIn(s, "from", 0, 1, from);
  uifields::ReadFloatIn(s, "to", 0, 1, to);
}

// ---- groups ----------------------------------------------------------------------------------

std::vector<UiTweener*> FindTweenGroup(const GameObject& root, int group,
                                       std::optional<UiTweener::Trigger> trigger) {
  std::vector<UiTweener*> found = root.GetComponentsInChildren<UiTweener>(true);
  std::erase_if(found, [&](const UiTweener* t) {
    return t->tweenGroup != group || (trigger && t->trigger != *trigger);
  });
  return found;
}

void PlayTweenGroup(const GameObject& root, int group, bool forward,
                    std::function<void()> onAllFinished,
                    std::optional<UiTweener::Trigger> trigger) {
  std::vector<UiTweener*> waitFor;
  for (UiTweener* t : FindTweenGroup(root, group, trigger)) {
    // Must come before AddOneShotFinished below, since starting a play clears the one-shots.
    t->PlayFromStart(forward);
    // A hidden tweener does not advance, so it would never finish.
    if (t->style == UiTweener::Style::Once && t->isActiveAndEnabled())
      waitFor.push_back(t);
  }
  if (!onAllFinished)
    return;
  if (waitFor.empty()) {
    // Runs before this function returns, so the caller must be ready for the callback during the
    // call.
    onAllFinished();
    return;
  }
  // The count is shared by all the callbacks: with three tweeners it goes 3, 2, 1, 0, and the last
  // one runs `done`. If one is replayed or reset early, its callback is dropped, the count never
  // reaches 0 and `done` never runs.
  auto left = std::make_shared<size_t>(waitFor.size());
  auto done = std::make_shared<std::function<void()>>(std::move(onAllFinished));
  for (UiTweener* t : waitFor) {
    t->AddOneShotFinished([left, done] {
      if (--*left == 0)
        (*done)();
    });
  }
}

void ResetTweenGroup(const GameObject& root, int group, std::optional<UiTweener::Trigger> trigger) {
  for (UiTweener* t : FindTweenGroup(root, group, trigger))
    t->ResetToBeginning();
}

}  // namespace engine
