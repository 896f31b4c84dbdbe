#include "battle/RoadTriggers.h"

#include <string>

#include "analytics/AnalyticsEvent.h"
#include "battle/LevelManager.h"
#include "core/DebugTool.h"
#include "core/Singleton.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ShapeRenderer.h"
#include "player/PlayerInfo.h"

namespace mergefort {

namespace {

constexpr std::string_view kBrickTag = "Brick";
constexpr float kFadeSeconds = 0.5f;
constexpr float kAlarmOpacity = 0.4f;

bool IsBrick(const engine::Collider& other) {
  const engine::GameObject* o = other.gameObject();
  return o != nullptr && o->CompareTag(kBrickTag);
}

}  // namespace

void LevelAlarm::Awake() {
  instance.Set(this);
  SetAlpha(0);
}

void LevelAlarm::OnDestroy() {
  instance.Clear(this);
}

void LevelAlarm::SetAlpha(float a) {
  alpha = a;
  for (const auto& child : gameObject()->children()) {
    child->SetActive(isAlarm);
    // At full strength the warning still lets the blocks under it show through.
    if (auto* look = child->GetComponent<engine::ShapeRenderer>())
      look->color.a = a * kAlarmOpacity;
  }
}

void LevelAlarm::PlayAlarm() {
  if (isAlarm)
    return;
  isAlarm = true;
  alarmStart_ = engine::Engine::Get().time().time;
  SetAlpha(1);
}

// Two linear fades, to half and then to nothing. They are worked out here each frame rather than
// run as tweens: in a busy stage a block crosses the line every second or so, and tweens would
// make their callbacks afresh each time.
void LevelAlarm::Update() {
  if (!isAlarm)
    return;
  const auto t = static_cast<float>(engine::Engine::Get().time().time - alarmStart_);
  if (t >= 2 * kFadeSeconds) {
    ExitAlarm();
    return;
  }
  SetAlpha(t < kFadeSeconds ? engine::Lerp(1.0f, 0.5f, t / kFadeSeconds)
                            : engine::Lerp(0.5f, 0.0f, (t - kFadeSeconds) / kFadeSeconds));
}

void LevelAlarm::ExitAlarm() {
  isAlarm = false;
  SetAlpha(0);
}

void LevelAlarmTrigger::OnTriggerEnter(engine::Collider& other) {
  if (IsBrick(other) && LevelAlarm::instance != nullptr)
    LevelAlarm::instance->PlayAlarm();
}

void LevelTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!IsBrick(other))
    return;
  DebugTool::Log("Level Fail!!!");
  AnalyticsEvent::SendEvent(
      "Level" + std::to_string(Singleton<PlayerInfo>::GetSingleton().CurMapLevel()) + "_Fail");
  if (LevelManager* level = LevelManager::instance)
    level->EndLevel(false);
}

}  // namespace mergefort
