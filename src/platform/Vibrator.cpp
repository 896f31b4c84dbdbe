#include "platform/Vibrator.h"

#include "engine/Engine.h"

namespace mergefort {

namespace {

struct VibratorState {
  int requests = 0;
  int lastMilliseconds = 0;
  bool resetArmed = false;
};

VibratorState& State() {
  static VibratorState state;
  if (!state.resetArmed) {
    state.resetArmed = true;
    engine::Engine::OnSessionEnd([] { State() = VibratorState{}; });
  }
  return state;
}

}  // namespace

void Vibrator::Vibrate(int milliseconds) {
  VibratorState& s = State();
  ++s.requests;
  s.lastMilliseconds = milliseconds;
}

int Vibrator::Requests() {
  return State().requests;
}

int Vibrator::LastMilliseconds() {
  return State().lastMilliseconds;
}

}  // namespace mergefort
