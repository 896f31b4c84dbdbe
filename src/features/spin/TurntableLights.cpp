/*
 * Drives the wheel's lights as a small state machine, advanced by Update with a single timer that
 * each start or step sets back to zero. StartFlash runs through the flash table and passes on to
 * the fast chase by itself; chase and blink go on until another mode is set. lightTime sets the
 * chase's pace and also decides which group size it uses.
 */
#include "features/spin/TurntableLights.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "config/GameConfig.h"
#include "features/spin/TurntablePoint.h"

namespace mergefort {

namespace {

// The start flash: lit, dark, lit for kFlashStep each, then dark for two steps.
constexpr bool kFlashLit[] = {true, false, true, false};
constexpr int kFlashSteps = static_cast<int>(std::size(kFlashLit));
// In seconds 0.1, 0.1, 0.1 and 0.2, so the chase takes over half a second after the flash starts.
constexpr float kFlashLength[] = {1, 1, 1, 2};  // in kFlashStep

}  // namespace

void TurntableLights::SetPoints(std::vector<engine::Ref<TurntablePoint>> points, uint64_t seed) {
  points_ = std::move(points);
  random_.Seed(seed);
}

void TurntableLights::SetLight(TurntablePoint& point, bool on) {
  const std::vector<engine::Color>& colors = GameConfig::TurntableColorList;
  // White stands in when the colour list is empty. Otherwise each light draws for itself, so
  // lights lit together can differ in colour.
  engine::Color color{1, 1, 1, 1};
  if (on && !colors.empty())
    color = colors[static_cast<size_t>(random_.Range(0, static_cast<int>(colors.size())))];
  point.SetLight(on, color);
}

void TurntableLights::SetAll(bool on) {
  for (const auto& point : points_) {
    if (point)
      SetLight(*point, on);
  }
}

void TurntableLights::StartChase() {
  mode_ = Mode::Chase;
  timer_ = 0;
  ChaseStep();
}

void TurntableLights::ChaseStep() {
  // The exact comparison works because lightTime is assigned from the same constant. The floor of
  // 1 keeps a configured 0 out of the modulo below.
  const int group = std::max(1, lightTime == rotateLightTime ? pointCount1 : pointCount2);
  // Wrapped again because the group size may have changed since the last step. With groups of 4
  // and index 1, lights 1, 5, 9 and so on are lit.
  const int index = lightIndex % group;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (points_[i])
      SetLight(*points_[i], static_cast<int>(i) % group == index);
  }
  lightIndex = (index + 1) % group;
}

void TurntableLights::StartFlash() {
  mode_ = Mode::Flash;
  flashStep_ = 0;
  timer_ = 0;
  SetAll(kFlashLit[0]);
}

void TurntableLights::StartBlink() {
  mode_ = Mode::Blink;
  timer_ = 0;
  isLight = true;
  SetAll(true);
}

void TurntableLights::Stop() {
  mode_ = Mode::Off;
  SetAll(false);
}

void TurntableLights::Update(float dt) {
  timer_ += dt;
  switch (mode_) {
    case Mode::Off:
      return;
    case Mode::Chase:
      // A long frame takes one step: a chase that jumps ahead shows nothing more.
      if (timer_ >= lightTime) {
        timer_ = 0;
        ChaseStep();
      }
      return;
    case Mode::Blink:
      if (timer_ >= kBlinkStep) {
        timer_ = 0;
        isLight = !isLight;
        SetAll(isLight);
      }
      return;
    case Mode::Flash:
      break;
  }
  if (timer_ < kFlashLength[flashStep_] * kFlashStep)
    return;
  timer_ = 0;
  ++flashStep_;
  if (flashStep_ == kFlashSteps) {
    StartChase();
    return;
  }
  // The fast pace is set during the last dark step, before StartChase, whose first step already
  // picks its group size by lightTime.
  if (flashStep_ == kFlashSteps - 1)
    lightTime = rotateLightTime;
  SetAll(kFlashLit[flashStep_]);
}

int TurntableLights::litCount() const {
  return static_cast<int>(
      std::count_if(points_.begin(), points_.end(), [](const auto& p) { return p && p->IsLight; }));
}

}  // namespace mergefort
