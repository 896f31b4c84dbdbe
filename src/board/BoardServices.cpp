#include "board/BoardServices.h"

#include <string>

#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SessionState.h"
#include "engine/Tweens.h"
#include "game/GameManager.h"
#include "player/PlayerPrefsTool.h"
#include "services/guide/NewUserGuideView.h"
#include "services/sound/PlaySoundManager.h"
#include "services/tips/TipsView.h"
#include "ui/ViewManager.h"

namespace mergefort::BoardServices {

namespace {

// The flight of a piece when there is no bootstrap object (sessions of the board alone): this
// close to its target (in its parent's units) it snaps, else it flies for a quarter second.
constexpr float kFlightSnap = 3;
constexpr float kFlightSeconds = 0.25f;

// The drag slot when there is no bootstrap object to keep it.
engine::SessionState<int> nowDragIndex{-1};

}  // namespace

int NowGuideID() {
  const NewUserGuideView* guide = NewUserGuideView::Instance;
  return guide != nullptr ? guide->NowGuideID : 0;
}

bool IsGuidePlayed(int id) {
  return PlayerPrefsTool::IsGuidePlayed(id);
}

void CloseGuide(int id) {
  if (NewUserGuideView* guide = NewUserGuideView::Instance)
    guide->CloseGuide(id);
}

void ShowTips(std::string_view text) {
  TipsView::ShowTips(text);
}

ViewBase* OpenView(std::string_view name, std::any value) {
  engine::Engine& engine = engine::Engine::Get();
  // A dialog whose feature is not part of the game yet is skipped: a merge, a new level or a
  // button must not fail on it.
  if (engine.resources().components().Find(name) == nullptr) {
    engine.log().Info("view \"" + std::string(name) +
                      "\" is not part of the game yet; nothing opens");
    return nullptr;
  }
  return Singleton<ViewManager>::GetSingleton().OpenView(name, std::move(value));
}

void PlaySound(std::string_view name) {
  PlaySoundManager::Play(name);
}

int NowDragIndex() {
  return GameManager::Instance != nullptr ? GameManager::Instance->nowDragindex
                                          : nowDragIndex.Get();
}

void SetNowDragIndex(int index) {
  if (GameManager::Instance != nullptr)
    GameManager::Instance->nowDragindex = index;
  else
    nowDragIndex = index;
}

void PlayMergeItemMoveTween(engine::GameObject* node, engine::Vec3 point,
                            std::function<void()> done) {
  if (node == nullptr)
    return;
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->PlayMergeItemMoveTween(node, point, std::move(done));
    return;
  }
  engine::Transform& t = node->transform();
  if ((t.localPosition() - point).Length() < kFlightSnap) {
    t.SetLocalPosition(point);
    if (done)
      done();
    return;
  }
  auto builder = engine::Engine::Get().tweens().LocalMoveTo(t, point, kFlightSeconds);
  if (done)
    builder.OnComplete(std::move(done));
}

engine::AnimationCurve DropCurve() {
  return engine::AnimationCurve::EaseInOut01();
}

}  // namespace mergefort::BoardServices
