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

// The times a clock can show: the years 1 to 9999, as an ISO-8601 date can write them. Far
// enough for any game, and far from the ends of an int64 of milliseconds, so nothing that adds
// to a time overflows.
inline constexpr int64_t kMinUtcMs = -62'135'596'800'000;  // 0001-01-01T00:00:00.000Z
inline constexpr int64_t kMaxUtcMs = 253'402'300'799'999;  // 9999-12-31T23:59:59.999Z
int64_t ClampUtcMs(int64_t ms);                            // the nearest time a clock can show

// Stays within the years 1 to 9999: set or moved beyond them, it stops at the end it reached.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(int64_t startMs = 0) : baseMs_(ClampUtcMs(startMs)) {}
  int64_t NowMs() const override;
  void Set(int64_t ms) {
    baseMs_ = ClampUtcMs(ms);
    elapsed_ = 0;
  }
  void Advance(double seconds) override;  // a NaN or infinite step is ignored
  bool IsFake() const override { return true; }

 private:
  // Seconds since the last Set, summed as a double and rounded only when read, so that thirty
  // steps of 1/30 s read as exactly one second later.
  int64_t baseMs_;
  double elapsed_ = 0;
};

// Parses "2026-03-07T12:00:00Z" (also without the Z, or with a date only) or plain Unix seconds,
// within the years 1 to 9999. On failure *why, when given, says what is wrong, as the end of a
// sentence about the text: "is not a date: February 2026 has 28 days".
std::optional<int64_t> ParseUtcToMs(std::string_view text, std::string* why = nullptr);
// The UTC calendar date of a Unix time.
struct UtcDate {
  int year, month, day, hour, minute, second;
};
UtcDate UtcDateOf(int64_t unixSeconds);
std::string FormatUtcIso(int64_t unixMs);  // "2026-03-07T12:00:00.000Z"

}  // namespace engine
