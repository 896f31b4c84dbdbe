// The preferences store. (Being written.)
#pragma once

#include <string>

namespace engine {

class Log;

class Prefs {
 public:
  Prefs(std::string saveDir, Log& log) : saveDir_(std::move(saveDir)), log_(log) {}
  void Tick(double /*unscaledTime*/) {}  // frame phase 9: writes at most ~1 s after a change
  void Flush() {}                        // writes now if anything changed

 private:
  std::string saveDir_;
  Log& log_;
};

}  // namespace engine
