#include "board/BoardLinks.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "player/PlayerPrefsTool.h"

namespace mergefort::BoardLinks {

namespace {

// Where the flight of a piece ends: this close to its target (in its parent's units) it snaps.
constexpr float kFlightSnap = 3;
constexpr float kFlightSeconds = 0.25f;

// The drag slot while the bootstrap object does not keep it.
SessionSetting<int> nowDragIndex{-1};

}  // namespace

int NowGuideID() {
  const GuideHooks& guide = Guide;
  return guide.nowGuideID ? guide.nowGuideID() : 0;
}

bool IsGuidePlayed(int id) {
  return PlayerPrefsTool::GetDataForBool(
      std::string(PlayerPrefsTool::UserGuide_ID_) + std::to_string(id), false);
}

void CloseGuide(int id) {
  const GuideHooks& guide = Guide;
  if (guide.closeGuide)
    guide.closeGuide(id);
}

void ShowTips(std::string_view text) {
  engine::Engine::Get().log().Info("tip: " + std::string(text));
}

void OpenView(std::string_view name, std::any /*value*/) {
  engine::Engine::Get().log().Info("open view: " + std::string(name));
}

void PlaySound(std::string_view /*name*/) {}

void ShowEffect(std::string_view /*name*/, engine::GameObject* /*parent*/,
                engine::Vec3 /*localPosition*/, float /*seconds*/) {}

int NowDragIndex() {
  return nowDragIndex;
}

void SetNowDragIndex(int index) {
  nowDragIndex = index;
}

void PlayMergeItemMoveTween(engine::GameObject* node, engine::Vec3 point,
                            std::function<void()> done) {
  if (node == nullptr)
    return;
  engine::Transform& t = node->transform();
  if ((t.localPosition - point).Length() < kFlightSnap) {
    t.localPosition = point;
    if (done)
      done();
    return;
  }
  auto builder = engine::Engine::Get().tweens().LocalMoveTo(t, point, kFlightSeconds);
  if (done)
    builder.OnComplete(std::move(done));
}

void OnMergeItem(MergeItem* /*item*/) {}

engine::AnimationCurve DropCurve() {
  return engine::AnimationCurve::EaseInOut01();
}

}  // namespace mergefort::BoardLinks
