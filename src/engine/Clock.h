// The UTC wall clock. The client uses the system clock; tests and headless runs use a fake one
// that moves only when told to (and with the game time the host steps).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMs() const = 0;           // UTC, Unix milliseconds
  int64_t NowSeconds() const;                  // UTC, Unix seconds (floor)
  virtual void Advance(double /*seconds*/) {}  // moves a fake clock; the real one ignores it
  virtual bool IsFake() const { return false; }
};

class SystemClock final : public Clock {
 public:
  int64_t NowMs() const override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(int64_t startMs = 0) : baseMs_(startMs) {}
  int64_t NowMs() const override;
  void Set(int64_t ms) {
    baseMs_ = ms;
    elapsed_ = 0;
  }
  void Advance(double seconds) override { elapsed_ += seconds; }
  bool IsFake() const override { return true; }

 private:
  // Seconds since the last Set, summed as a double and rounded only when read, so that thirty
  // steps of 1/30 s read as exactly one second later.
  int64_t baseMs_;
  double elapsed_ = 0;
};

// Parses "2026-03-07T12:00:00Z" (also without the Z, or with a date only) or plain Unix seconds.
std::optional<int64_t> ParseUtcToMs(std::string_view text);
// The UTC calendar date of a Unix time.
struct UtcDate {
  int year, month, day, hour, minute, second;
};
UtcDate UtcDateOf(int64_t unixSeconds);
std::string FormatUtcIso(int64_t unixMs);  // "2026-03-07T12:00:00.000Z"

}  // namespace engine
