// The road's triggers: the warning that flashes when a block passes the alarm line, and the
// trigger volumes of that line and of the end of the road.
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

}  // namespace mergefort
