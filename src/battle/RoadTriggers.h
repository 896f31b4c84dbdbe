// The road's scene pieces: the warning that flashes when a block passes the alarm line, the
// trigger volumes of that line and of the end of the road, the map scenery's own settings and the
// spawn-point layout aid.
#pragma once

#include "engine/Component.h"
#include "engine/SessionState.h"

namespace mergefort {

// The warning sprite: shown, faded to half and then to nothing over a second, then hidden.
class LevelAlarm : public engine::Component {
 public:
  static inline engine::SceneInstance<LevelAlarm> instance;
  bool isAlarm = false;
  float alpha = 0;  // the sprite's opacity

  void Awake() override;  // instance; starts hidden
  void OnDestroy() override;
  void Update() override;  // the fades
  void PlayAlarm();
  void ExitAlarm();

 private:
  void SetAlpha(float a);
  double alarmStart_ = 0;  // game time the alarm began
};

// Part-way down the road: a block entering it sounds the alarm.
class LevelAlarmTrigger : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// The end of the road: a block entering it loses the stage.
class LevelTrigger : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// On a map model: whether the main camera's colour grading is on while this map shows.
class Map : public engine::Component {
 public:
  static inline engine::SessionState<bool> colorGrading{true};  // what the renderer applies
  bool camMask = true;
  void Start() override;
  // Field: "camMask".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;
};

// Lays the active children of its object out in a row, `width` apart.
class EnemySpawnGrid : public engine::Component {
 public:
  float width = 6;
  void Execute();
  // Field: "width"; with "executeOnAwake": true the row is laid out when the object is made.
  void Awake() override;
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  bool executeOnAwake_ = false;
};

}  // namespace mergefort
