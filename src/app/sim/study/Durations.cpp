/*
 * Formats game seconds as short text in two units at most, dropping the seconds from an hour up.
 */
#include "app/sim/study/Durations.h"

#include <cmath>
#include <cstdio>

namespace mergefort::sim {

std::string ShortDuration(double seconds) {
  // Rounding comes before the choice of unit, so 59.7 reads "1 min 00 s", not "60 s".
  const long s = std::lround(seconds);
  char text[48];
  if (s < 60)
    std::snprintf(text, sizeof text, "%ld s", s);
  else if (s < 3600)
    std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld h %02ld min", s / 3600, s % 3600 / 60);
  return text;
}

std::string DurationCell(const nlohmann::json& seconds) {
  return seconds.is_number() ? ShortDuration(seconds.get<double>()) : "-";
}

}  // namespace mergefort::sim
