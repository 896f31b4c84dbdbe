// A calendar date and time kept as ticks of 100 ns since 0001-01-01 00:00:00, the form the table
// format's dates take once read. No time zone: a table date means what its author wrote.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mergefort {

struct DateTime {
  static constexpr int64_t TicksPerMillisecond = 10000;
  static constexpr int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999

  int64_t Ticks = 0;

  // "YYYY-MM-DD HH:MM:SS", with ".mmm" added when the time has milliseconds.
  [[nodiscard]] std::string ToString() const;
  // The inverse of ToString; also accepts a "T" between date and time. None when malformed or
  // outside the years 1 to 9999.
  [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace mergefort
