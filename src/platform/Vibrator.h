// The device's vibration motor. Desktops and headless runs have none, so nothing shakes; each
// request is counted instead, so that a run shows what a phone would have felt. The count starts
// from 0 with every session.
#pragma once

namespace mergefort {

class Vibrator {
 public:
  static void Vibrate(int milliseconds);
  [[nodiscard]] static int Requests();          // this session
  [[nodiscard]] static int LastMilliseconds();  // of the latest request; 0 before any
};

}  // namespace mergefort
