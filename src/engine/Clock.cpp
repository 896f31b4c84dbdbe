/*
 * Keeps wall-clock time as UTC Unix milliseconds and converts it to and from calendar dates and
 * text. ParseUtcToMs sends plain numbers to ParseUnixSeconds and the rest to ParseIso, which
 * counts days with DaysFromCivil; FormatUtcIso goes the other way through UtcDateOf. Times before
 * 1970 are negative, so the divisions that split them round down instead of toward zero.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

int64_t Clock::NowSeconds() const {
  int64_t ms = NowMs();
  // Integer division truncates toward zero, so a negative time is rounded up in magnitude: -1 ms
  // gives -(1000 / 1000) = -1 s, not 0.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int64_t ClampUtcMs(int64_t ms) {
  return std::clamp(ms, kMinUtcMs, kMaxUtcMs);
}

int64_t FakeClock::NowMs() const {
  const double offset = elapsed_ * 1000.0;
  if (offset >= static_cast<double>(kMaxUtcMs - baseMs_))
    return kMaxUtcMs;
  if (offset <= static_cast<double>(kMinUtcMs - baseMs_))
    return kMinUtcMs;
  return baseMs_ + static_cast<int64_t>(std::llround(offset));
}

void FakeClock::Advance(double seconds) {
  if (!std::isfinite(seconds))
    return;
  // Beyond the whole span of the clock in either direction the time reads the same; keeping
  // the sum there lets it come back by as much as it went.
  constexpr double kSpan = static_cast<double>(kMaxUtcMs - kMinUtcMs) / 1000.0;
  elapsed_ = std::clamp(elapsed_ + seconds, -2 * kSpan, 2 * kSpan);
}

int64_t SystemClock::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from 1 March, so that a leap day falls at the end: January and February
  // belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the days in 400 years and 719468 the days from 0000-03-01 to 1970-01-01. For
  // 1970-01-01: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

// Undoes DaysFromCivil after splitting off the seconds of the day. For t = -1, days is -1 and secs
// 86399; doe 135079 gives yoe 369, doy 305 and mp 9, which is 1969-12-31 23:59:59.
UtcDate UtcDateOf(int64_t t) {
  int64_t days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
  int64_t secs = t - days * 86400;
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before the division; the last day of an era, 146096,
  // becomes 145999 and still gives year 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
  return {static_cast<int>(y),
          static_cast<int>(m),
          static_cast<int>(d),
          static_cast<int>(secs / 3600),
          static_cast<int>(secs / 60 % 60),
          static_cast<int>(secs % 60)};
}

namespace {

constexpr const char* kNotATime = "is not a UTC time (2026-03-07T12:00:00Z or Unix seconds)";
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

std::optional<int64_t> Refuse(std::string* why, std::string reason) {
  if (why != nullptr)
    *why = std::move(reason);
  return std::nullopt;
}

bool IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// The decimal number of exactly `width` digits at `at`; none if any of them is not a digit.
std::optional<int> Digits(std::string_view text, size_t at, size_t width) {
  if (at + width > text.size())
    return std::nullopt;
  int value = 0;
  for (size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9')
      return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::optional<int64_t> ParseUnixSeconds(std::string_view text, std::string* why) {
  int64_t seconds = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // Trailing text makes it no time at all, while an overflowing number is still read to its last
  // digit and is reported below as out of range.
  if (end != text.data() + text.size() ||
      (ec != std::errc{} && ec != std::errc::result_out_of_range))
    return Refuse(why, kNotATime);
  if (ec == std::errc::result_out_of_range || seconds < kMinUtcMs / 1000 ||
      seconds > kMaxUtcMs / 1000)
    return Refuse(why, "is outside the years 1 to 9999");
  return seconds * 1000;
}

// YYYY-MM-DD, or YYYY-MM-DDTHH:MM:SS with an optional Z: every field its exact digits.
std::optional<int64_t> ParseIso(std::string_view text, std::string* why) {
  const bool dateOnly = text.size() == 10;
  const bool withTime = text.size() == 19 || (text.size() == 20 && text[19] == 'Z');
  // The length is tested first, so the fixed positions indexed here and below exist.
  if ((!dateOnly && !withTime) || text[4] != '-' || text[7] != '-')
    return Refuse(why, kNotATime);
  if (withTime && (text[10] != 'T' || text[13] != ':' || text[16] != ':'))
    return Refuse(why, kNotATime);
  const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  // A date alone means midnight: the zeros become present values, so the test below asks only
  // whether digits were missing.
  const auto h = withTime ? Digits(text, 11, 2) : 0, mi = withTime ? Digits(text, 14, 2) : 0,
             sec = withTime ? Digits(text, 17, 2) : 0;
  if (!y || !mo || !d || !h || !mi || !sec)
    return Refuse(why, kNotATime);
  if (*y < 1)
    return Refuse(why, "is outside the years 1 to 9999");
  if (*mo < 1 || *mo > 12)
    return Refuse(why, "is not a date: months go from 01 to 12");
  if (*d < 1 || *d > DaysInMonth(*y, *mo))
    return Refuse(why, "is not a date: " + std::string(kMonthNames[*mo - 1]) + " " +
                           std::to_string(*y) + " has " + std::to_string(DaysInMonth(*y, *mo)) +
                           " days");
  if (*h > 23 || *mi > 59 || *sec > 59)
    return Refuse(why, "is not a time of day: 00:00:00 to 23:59:59");
  const int64_t days = DaysFromCivil(*y, static_cast<unsigned>(*mo), static_cast<unsigned>(*d));
  // Days to hours, to minutes, to milliseconds: 1970-01-02T01:00:00 is (1 * 24 + 1) * 60 * 60000 =
  // 90000000.
  return ((days * 24 + *h) * 60 + *mi) * 60000 + static_cast<int64_t>(*sec) * 1000;
}

}  // namespace

std::optional<int64_t> ParseUtcToMs(std::string_view text, std::string* why) {
  if (text.empty())
    return Refuse(why, kNotATime);
  // Digits alone, even eight of them like 20260307, are Unix seconds and not a date; a lone '-'
  // falls through to ParseIso, which refuses it by its length.
  if (text.find_first_not_of("0123456789") == std::string_view::npos ||
      (text[0] == '-' && text.size() > 1 &&
       text.find_first_not_of("0123456789", 1) == std::string_view::npos))
    return ParseUnixSeconds(text, why);
  return ParseIso(text, why);
}

std::string FormatUtcIso(int64_t unixMs) {
  int64_t secs = unixMs >= 0 ? unixMs / 1000 : -((-unixMs + 999) / 1000);
  // Never negative, because secs was rounded down: -1500 ms gives secs -2 and ms 500.
  int ms = static_cast<int>(unixMs - secs * 1000);
  UtcDate d = UtcDateOf(secs);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", d.year, d.month, d.day,
                d.hour, d.minute, d.second, ms);
  return buf;
}

}  // namespace engine
