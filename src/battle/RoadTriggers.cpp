#include "battle/RoadTriggers.h"

#include <string>

#include "battle/LevelManager.h"
#include "core/DebugTool.h"
#include "core/Singleton.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "player/PlayerInfo.h"
#include "services/analytics/AnalyticsEvent.h"

namespace mergefort {

namespace {

constexpr std::string_view kBrickTag = "Brick";
constexpr float kFadeSeconds = 0.5f;

bool IsBrick(const engine::Collider& other) {
  const engine::GameObject* o = other.gameObject();
  return o != nullptr && o->CompareTag(kBrickTag);
}

}  // namespace

void LevelAlarm::Awake() {
  instance = this;
  SetAlpha(0);
}

void LevelAlarm::OnDestroy() {
  if (instance == this)
    instance = nullptr;
}

void LevelAlarm::SetAlpha(float a) {
  alpha = a;
  for (const auto& child : gameObject()->children())
    child->SetActive(isAlarm);
}

void LevelAlarm::PlayAlarm() {
  if (isAlarm)
    return;
  isAlarm = true;
  SetAlpha(1);
  engine::Tweens& tweens = engine::Engine::Get().tweens();
  fade_ = tweens.To([this] { return alpha; }, [this](float a) { SetAlpha(a); }, 0.5f, kFadeSeconds)
              .SetTarget(*this)
              .SetEase(engine::Ease::Linear)
              .OnComplete([this] {
                fade_ = engine::Engine::Get()
                            .tweens()
                            .To([this] { return alpha; }, [this](float a) { SetAlpha(a); }, 0.0f,
                                kFadeSeconds)
                            .SetTarget(*this)
                            .SetEase(engine::Ease::Linear)
                            .OnComplete([this] { ExitAlarm(); });
              });
}

void LevelAlarm::ExitAlarm() {
  isAlarm = false;
  engine::Engine::Get().tweens().Kill(fade_);
  fade_ = {};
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

void Map::Start() {
  colorGrading = camMask;
}

void Map::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadBool(fields, "camMask", &camMask, context);
}

void EnemySpawnGrid::Awake() {
  if (executeOnAwake_)
    Execute();
}

void EnemySpawnGrid::Execute() {
  int i = 0;
  for (const auto& child : gameObject()->children()) {
    if (!child->activeSelf())
      continue;
    child->transform().localPosition = {width * static_cast<float>(i), 0, 0};
    ++i;
  }
}

void EnemySpawnGrid::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadFloat(fields, "width", &width, context);
  engine::ReadBool(fields, "executeOnAwake", &executeOnAwake_, context);
}

}  // namespace mergefort
