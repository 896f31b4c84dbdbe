// Numbers as text, in the C locale whatever the process's. ParseNumber is the one way text
// becomes a number: command lines, scripts, config tables, stored values and the board string all
// parse through it. ShortestDecimal is how a float is shown (dumps, table listings).
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/CharConv.h"

namespace engine {

// The whole text as a T, or none: no spaces, no sign "+", nothing after the number; a
// floating-point result is finite.
template <class T>
[[nodiscard]] std::optional<T> ParseNumber(std::string_view text) {
  static_assert(std::is_arithmetic_v<T>);
  T value{};
  const char* end = text.data() + text.size();
  std::from_chars_result read{};
  if constexpr (std::is_floating_point_v<T>) {
    read = FloatFromChars(text.data(), end, value);
  } else {
    read = std::from_chars(text.data(), end, value);
  }
  if (text.empty() || read.ec != std::errc{} || read.ptr != end)
    return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value))
      return std::nullopt;
  }
  return value;
}

// The shortest decimal that reads back as the same float, as a double: 0.1f shows as 0.1, not as
// 0.10000000149011612. Infinities and NaN come back as they are.
[[nodiscard]] inline double ShortestDecimal(float value) {
  if (!std::isfinite(value))
    return value;
  char buffer[32];
  const auto [end, ec] = FloatToChars(buffer, buffer + sizeof buffer, value);
  double shortest = value;
  if (ec == std::errc{})
    FloatFromChars(buffer, end, shortest);
  return shortest;
}

// The shortest plain decimal that reads back as the same float, never in exponent form: 90, 12.5,
// 1000000. Infinities and NaN give "inf", "-inf" and "nan".
[[nodiscard]] inline std::string ShortestPlainText(float value) {
  char buffer[200];
  const auto [end, ec] = FloatToFixedChars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

}  // namespace engine
