// The lights around the spin wheel. The lights are taken in consecutive groups: of pointCount1
// lights for the fast chase while the wheel turns, of pointCount2 for the slow one while it
// rests. A chase lights, in every group, the light at lightIndex and darkens the others, then
// moves lightIndex on, every lightTime seconds. The start flash (on, off, on, then dark) opens a
// spin; the blinking (all together, every 0.1 s) follows its stop until the reward is taken.
// A light switched on takes one of the wheel's colours at random, from a generator of its own so
// that the lights never move the game's random draws.
#pragma once

#include <vector>

#include "engine/Random.h"
#include "engine/Ref.h"

namespace mergefort {

class TurntablePoint;

class TurntableLights {
 public:
  enum class Mode { Off, Chase, Flash, Blink };

  static constexpr float rotateLightTime = 0.2f;    // the fast chase's step
  static constexpr float noRotateLightTime = 1.0f;  // the slow chase's step
  static constexpr float kFlashStep = 0.1f;
  static constexpr float kBlinkStep = 0.1f;

  float lightTime = noRotateLightTime;
  int lightIndex = 0;
  bool isLight = false;  // the blinking's current state
  int pointCount1 = 4;
  int pointCount2 = 4;

  void SetPoints(std::vector<engine::Ref<TurntablePoint>> points, uint64_t seed);
  void StartChase();  // a step at once, then one every lightTime
  void StartFlash();  // then the fast chase
  void StartBlink();
  void Stop();  // every light dark
  void Update(float dt);

  [[nodiscard]] Mode mode() const { return mode_; }
  [[nodiscard]] int litCount() const;

 private:
  void ChaseStep();
  void SetAll(bool on);
  void SetLight(TurntablePoint& point, bool on);

  std::vector<engine::Ref<TurntablePoint>> points_;
  engine::Random random_;
  Mode mode_ = Mode::Off;
  float timer_ = 0;
  int flashStep_ = 0;
};

}  // namespace mergefort
