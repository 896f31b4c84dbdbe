/*
 * Converts between tick counts and fixed-width date text. Both directions split a time into whole
 * days, handled by the chrono calendar, and a remainder within the day, handled by plain
 * arithmetic. The day offset between year 1 and 1970 links the tick count to chrono's epoch, so
 * ToString subtracts it and Parse adds it.
 */
#include "config/DateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace mergefort {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysTo1970 = 719162;

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, size_t pos, size_t width) {
  // Checked before any character is read, so the loop below cannot run past the text.
  if (pos + width > text.size())
    return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9')
      return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string DateTime::ToString() const {
  using namespace std::chrono;
  const int64_t dayCount = Ticks / kTicksPerDay;
  const int64_t inDay = Ticks % kTicksPerDay;
  const year_month_day ymd{sys_days{days{dayCount - kDaysTo1970}}};
  const int64_t seconds = inDay / kTicksPerSecond;
  // Integer division drops anything finer than a millisecond: 15000 ticks give 1.
  const int64_t millis = (inDay % kTicksPerSecond) / TicksPerMillisecond;
  char buffer[40];
  int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", int(ymd.year()),
                        unsigned(ymd.month()), unsigned(ymd.day()), int(seconds / 3600),
                        int(seconds / 60 % 60), int(seconds % 60));
  // For a four-digit year n is 19, so the fraction starts on the terminating zero and extends the
  // same string.
  if (millis != 0)
    std::snprintf(buffer + n, sizeof buffer - n, ".%03d", int(millis));
  return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  using namespace std::chrono;
  // YYYY-MM-DD HH:MM:SS[.mmm]
  if (text.size() != 19 && text.size() != 23)
    return std::nullopt;
  // The length is already known to be 19 or 23, so these fixed positions exist.
  if (text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  // Starts at zero rather than empty, so text without a fraction passes the check below.
  std::optional<int> ms = 0;
  if (text.size() == 23)
    ms = text[19] == '.' ? Digits(text, 20, 3) : std::nullopt;
  // The presence tests come first because the range tests dereference the values. Four digits
  // already cap the year at 9999, so only year 0 needs refusing; a second of 60 is refused too.
  if (!y || !mo || !d || !h || !mi || !s || !ms || *y < 1 || *h > 23 || *mi > 59 || *s > 59)
    return std::nullopt;
  const year_month_day ymd{year{*y}, month{unsigned(*mo)}, day{unsigned(*d)}};
  // Catches what the digit checks let through, such as month 13 or 2023-02-29, before the
  // conversion to days relies on a real date.
  if (!ymd.ok())
    return std::nullopt;
  const int64_t dayCount = sys_days{ymd}.time_since_epoch().count() + kDaysTo1970;
  const int64_t seconds = int64_t(*h) * 3600 + int64_t(*mi) * 60 + *s;
  // For "1970-01-01 00:00:01" the day count is 719162 and the seconds are 1, giving
  // 621355968010000000 ticks.
  return DateTime{dayCount * kTicksPerDay + seconds * kTicksPerSecond +
                  int64_t(*ms) * TicksPerMillisecond};
}

}  // namespace mergefort
