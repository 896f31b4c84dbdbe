/*
 * Counts vibration requests and remembers the latest length in one record per session, which
 * Vibrate edits and the two getters read.
 */
#include "platform/Vibrator.h"

#include "engine/SessionState.h"

namespace mergefort {

namespace {

struct VibratorState {
  int requests = 0;
  int lastMilliseconds = 0;
};

engine::SessionState<VibratorState> state{VibratorState{}};

}  // namespace

void Vibrator::Vibrate(int milliseconds) {
  VibratorState& s = state.Edit();
  // Counted whatever the length, 0 included.
  ++s.requests;
  s.lastMilliseconds = milliseconds;
}

int Vibrator::Requests() {
  return state.Get().requests;
}

int Vibrator::LastMilliseconds() {
  return state.Get().lastMilliseconds;
}

}  // namespace mergefort
