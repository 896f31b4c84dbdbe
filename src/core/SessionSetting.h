// A process-wide setting that goes back to its initial value when the engine session ends, so
// that sessions run one after another in one process each start from the game's defaults.
//
//   static inline SessionSetting<bool> IsOpenView{false};
//   IsOpenView = true;            // until the session ends
//   if (IsOpenView) { ... }
//
// Only a write arms the reset: a setting nobody changed needs none. Without an engine the
// reset waits for the end of the next engine's session.
#pragma once

#include <utility>

#include "engine/Engine.h"

namespace mergefort {

template <class T>
class SessionSetting {
 public:
  explicit constexpr SessionSetting(T initial) : initial_(initial), value_(std::move(initial)) {}
  SessionSetting(const SessionSetting&) = delete;
  SessionSetting& operator=(const SessionSetting&) = delete;

  SessionSetting& operator=(T value) {
    value_ = std::move(value);
    ArmReset();
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT: reads like the plain value
  const T& Get() const { return value_; }

 private:
  void ArmReset() {
    if (armed_)
      return;
    armed_ = true;
    engine::Engine::OnSessionEnd([this] {
      value_ = initial_;
      armed_ = false;
    });
  }

  T initial_;
  T value_;
  bool armed_ = false;
};

}  // namespace mergefort
