/*
 * Flies a set of icons to a target and reports the end of the flight. Show prepares and starts the
 * tweens and disables the given buttons; the end of each position tween leads to TweenEnd, which
 * counts arrivals, and the last one calls Finish. Show and OnDisable can call Finish too, for a
 * flight that cannot complete, and flying_ keeps one flight from finishing twice.
 */
#include "services/effects/AddCurrencyTween.h"

#include "config/GameConfig.h"
#include "engine/Button.h"
#include "engine/DelayedCalls.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Panel.h"
#include "engine/Sprite.h"
#include "engine/UiTween.h"
#include "services/sound/PlaySoundManager.h"

namespace mergefort {

namespace {

constexpr const char* kSoundCall = "AddCurrencyTween.Sound";

std::string_view IconName(AddCurrencyTween::Currency type) {
  switch (type) {
    case AddCurrencyTween::Currency::Gold:
      return GameConfig::GoldIconName;
    case AddCurrencyTween::Currency::Diamond:
      return GameConfig::DiamondsIconName;
    case AddCurrencyTween::Currency::Crystal:
      return GameConfig::CrystalsIconName;
  }
  return {};
}

}  // namespace

engine::Panel* AddCurrencyTween::panel() const {
  return gameObject()->GetComponent<engine::Panel>();
}

// Must run only once: a second pass would list each icon again and add a second callback to its
// tween, so one arrival would count as two.
void AddCurrencyTween::GatherIcons() {
  for (const std::shared_ptr<engine::GameObject>& child : gameObject()->children()) {
    auto* move = child->GetComponent<engine::TweenPosition>();
    if (move == nullptr)
      continue;
    icons.emplace_back(move);
    // The callback holds references and checks both, so a tween that ends after the burst or the
    // icon is gone does nothing.
    move->onFinished.push_back([self = engine::Ref<AddCurrencyTween>(this),
                                icon = engine::Ref<engine::GameObject>(child.get())] {
      if (self && icon)
        self->TweenEnd(*icon);
    });
  }
}

void AddCurrencyTween::Show(Currency type, int depth, const std::vector<engine::Button*>& buttons) {
  if (!shownBefore_)
    GatherIcons();
  heldButtons_.clear();
  for (engine::Button* button : buttons) {
    if (button == nullptr)
      continue;
    button->isEnabled = false;
    heldButtons_.emplace_back(button);
  }
  arrived_ = 0;
  if (engine::Panel* own = panel())
    own->depth = depth;
  const std::string_view iconName = IconName(type);
  std::vector<engine::TweenRotation*> spins;
  std::vector<engine::TweenAlpha*> fades;
  for (const engine::Ref<engine::TweenPosition>& ref : icons) {
    engine::TweenPosition* move = ref.Get();
    if (move == nullptr)
      continue;
    engine::GameObject& icon = *move->gameObject();
    if (auto* sprite = icon.GetComponent<engine::Sprite>())
      sprite->spriteName = std::string(iconName);
    // Only the first Show finds the icons where the layout put them. Later ones find them where
    // the last flight left them, so the start is not read again.
    if (!shownBefore_)
      move->from = icon.transform().localPosition();
    if (const engine::GameObject* target = point.Get()) {
      const engine::GameObject* parent = icon.parent();
      const engine::Vec3 at = target->transform().position();
      // The tween works in the space of the icon's parent, so the target's world position is
      // converted. With an unturned, unscaled parent at (100, 0, 0) and a target at (300, 50, 0),
      // `to` becomes (200, 50, 0).
      move->to = parent != nullptr ? parent->transform().InverseTransformPoint(at) : at;
    }
    if (auto* spin = icon.GetComponent<engine::TweenRotation>())
      spins.push_back(spin);
    if (auto* fade = icon.GetComponent<engine::TweenAlpha>())
      fades.push_back(fade);
  }
  // TweenEnd hid the icons of the last flight one by one, so they have to be switched on before
  // their tweens play.
  for (const std::shared_ptr<engine::GameObject>& child : gameObject()->children())
    child->SetActive(true);
  for (engine::TweenRotation* spin : spins)
    spin->PlayFromStart(true);
  for (size_t i = 0; i < fades.size(); ++i) {
    // Fades and spins are paired by their place in the two lists. With three fades and two spins,
    // the third fade keeps its own duration.
    if (i < spins.size())
      fades[i]->duration = spins[i]->duration;
    fades[i]->PlayFromStart(true);
  }
  for (const engine::Ref<engine::TweenPosition>& move : icons) {
    if (move)
      move->PlayFromStart(true);
  }
  shownBefore_ = true;
  flying_ = true;
  gameObject()->SetActive(true);
  engine::DelayedCalls& delayed = engine::Engine::Get().delayed();
  // Drops the sound still waiting from an earlier Show, so that a burst shown again within the
  // delay sounds once, timed from the new start.
  delayed.Cancel(*this, kSoundCall);
  delayed.Invoke(*this, kSoundCall, kSoundDelay, [] { PlaySoundManager::Play(kSoundName); });
  // Nothing to fly, or shown where nothing can move (under a hidden object): the burst is over
  // at once, so that whatever waits for its end still gets it.
  if (icons.empty() || !gameObject()->activeInHierarchy())
    Finish();
}

void AddCurrencyTween::TweenEnd(engine::GameObject& icon) {
  // An icon that lands after the flight was ended early is not counted.
  if (!flying_)
    return;
  icon.SetActive(false);
  ++arrived_;
  if (arrived_ >= iconCount())
    Finish();
}

void AddCurrencyTween::OnDisable() {
  // Hidden in flight (the view it flies over closed): its icons stop where they are and would
  // never arrive, so the flight ends now.
  if (flying_)
    Finish();
}

void AddCurrencyTween::Finish() {
  // Cleared before the object is hidden below: hiding it runs OnDisable, which would call Finish
  // again while this is still true.
  flying_ = false;
  for (const engine::Ref<engine::Button>& button : heldButtons_) {
    if (button)
      button->isEnabled = true;
  }
  heldButtons_.clear();
  gameObject()->SetActive(false);
  // A copy: a handler may show the burst again, or add another handler.
  const std::vector<std::function<void()>> handlers = onFinished;
  // The handlers run last, when the buttons are back and the object is hidden, so a handler that
  // calls Show starts from a finished flight.
  for (const auto& handler : handlers) {
    if (handler)
      handler();
  }
}

}  // namespace mergefort
