/*
 * Awake settles which tween is driven, each enable restarts it, and the pause listener stops or
 * continues it through the same reference. A tween given by InitTween before Awake is kept, as
 * Awake looks for one only when none is set. listening_ keeps the listener registered at most once
 * and tells OnDestroy whether there is one to remove.
 */
#include "services/effects/TweenOpen.h"

#include "core/EventDispatcher.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/UiTween.h"

namespace mergefort {

void TweenOpen::Awake() {
  if (!tween_)
    tween_ = gameObject()->GetComponent<engine::UiTweener>();
  // Read only here, so followPause has to be loaded before Awake.
  if (followPause)
    AddPlayerPause();
}

void TweenOpen::OnEnable() {
  if (engine::UiTweener* tween = tween_.Get())
    tween->PlayFromStart(true);
}

void TweenOpen::InitTween(engine::UiTweener* tween) {
  tween_ = tween;
  if (tween != nullptr)
    tween->PlayFromStart(true);
}

void TweenOpen::AddPlayerPause() {
  if (listening_)
    return;
  listening_ = true;
  EventDispatcher::Instance().AddListenerTrigger(
      EventNameList::e_PausePlayer, EventHandler::Bind(this, &TweenOpen::e_PausePlayer));
}

void TweenOpen::e_PausePlayer(const EventData& data) {
  engine::UiTweener* tween = tween_.Get();
  // A pause event that comes while the object is hidden is dropped; the next OnEnable restarts the
  // tween.
  if (tween == nullptr || !isActiveAndEnabled())
    return;
  if (data.As<bool>())
    tween->Stop();
  else
    tween->PlayForward();
}

void TweenOpen::OnDestroy() {
  if (!listening_)
    return;
  listening_ = false;
  EventDispatcher::Instance().RemoveListenerTrigger(
      EventNameList::e_PausePlayer, EventHandler::Bind(this, &TweenOpen::e_PausePlayer));
}

void TweenOpen::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadBool(fields, "followPause", &followPause, context);
}

}  // namespace mergefort
