// The every-frame work: the gold counter, the piece flight, the back key and the idle time.
#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "game/GameManager.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

constexpr double kGoldAnimationSeconds = 0.3;
constexpr float kFlightSpeed = 15;        // lerp factor per second
constexpr float kFlightSnapDistance = 3;  // closer than this, the piece lands
constexpr float kTouchedIdleTime = 0.1f;  // what a touch reports, never 0

}  // namespace

void GameManager::Update() {
  engine::Engine& engine = engine::Engine::Get();
  const float dt = engine.time().deltaTime;
  StepGoldAnimation(dt);
  StepFlight(dt);
  if (engine.input().GetKeyDown(engine::Key::Escape))
    Singleton<ViewManager>::GetSingleton().OpenView(ViewName::QuitView);
  ReportTouch(dt);
}

void GameManager::OnGoldLabelAni(engine::Label* label, double startGold, double add, double max) {
  lblGold = label;
  goldValue = startGold;
  addGold = add;
  maxGold = max;
  isGoldAni = true;
}

void GameManager::StepGoldAnimation(float dt) {
  if (!isGoldAni)
    return;
  // Single precision, as the counter always ran: the step covers addGold in 0.3 s.
  double step = static_cast<float>(addGold) / static_cast<float>(kGoldAnimationSeconds / dt);
  if ((addGold > 0 && goldValue + step > maxGold) || (addGold <= 0 && goldValue + step < maxGold))
    step = maxGold - goldValue;
  goldValue += step;
  if (engine::Label* label = lblGold.Get())
    label->text = ViewTools::GoldToString(goldValue, "F1");
  if (goldValue == maxGold) {
    isGoldAni = false;
    lblGold.Reset();
    goldValue = addGold = maxGold = 0;
  }
}

void GameManager::PlayMergeItemMoveTween(engine::GameObject* node, engine::Vec3 point,
                                         std::function<void()> callBack) {
  moveTransform = node;
  movePoint = point;
  moveCallBack = std::move(callBack);
  isTransformMove = true;
}

void GameManager::StepFlight(float dt) {
  engine::GameObject* node = moveTransform.Get();
  if (!isTransformMove || node == nullptr)
    return;
  engine::Transform& t = node->transform();
  t.SetLocalPosition(engine::LerpClamped(t.localPosition(), movePoint, dt * kFlightSpeed));
  if (engine::Distance(t.localPosition(), movePoint) >= kFlightSnapDistance)
    return;
  t.SetLocalPosition(movePoint);
  isTransformMove = false;
  // Cleared before it runs, so that a completion that starts the next flight keeps it.
  if (auto done = std::exchange(moveCallBack, nullptr))
    done();
}

void GameManager::ReportTouch(float dt) {
  const engine::Input& input = engine::Engine::Get().input();
  if (input.touchCount() > 0 || input.GetMouseButton()) {
    touchTime = 0;
    EventDispatcher::Instance().InvokeTrigger(EventNameList::NoTouchEvent, kTouchedIdleTime);
    return;
  }
  touchTime += dt;
  EventDispatcher::Instance().InvokeTrigger(EventNameList::NoTouchEvent, touchTime);
}

}  // namespace mergefort
