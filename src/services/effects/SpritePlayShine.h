// A light sweep over a sprite: while enabled it sweeps once at once and then again every N
// seconds, N a whole number from 8 to 13 drawn each time it is enabled. The sweep (the
// "flowshine" animation) moves `value` from 0 to 1 over `shineDuration`; every frame writes it
// into the sprite's shine location, below 0 (no sweep) between sweeps.
//
// Its draws come from a generator of its own, seeded from its place in the scene, so that a shine
// never moves the game's random draws.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Routines.h"

namespace engine {
class Sprite;
}

namespace mergefort {

class SpritePlayShine : public engine::Component {
 public:
  static constexpr int kMinPause = 8;   // seconds between sweeps, inclusive
  static constexpr int kMaxPause = 14;  // exclusive

  std::string sprite;          // path of the sprite below its object; empty: the one on it
  float shineDuration = 1.0f;  // seconds of one sweep
  float value = -1;            // where the sweep is; below 0 between sweeps
  int pauseSeconds = 0;        // N, drawn when enabled

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;  // writes value into the sprite
  // Keys "sprite" and "shineDuration".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  engine::Routine Sweep();

  engine::Ref<engine::Sprite> target_;
  engine::Random random_;
  engine::RoutineHandle sweeps_;
};

}  // namespace mergefort
