/*
 * Converts text to numbers through one std::from_chars template that the four public functions
 * instantiate.
 */
#include "app/Parse.h"

#include <charconv>
#include <cmath>

namespace mergefort {

namespace {

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Leftover text fails, so "12x" is no number; from_chars also refuses leading spaces, a plus
  // sign and values out of range for T.
  if (text.empty() || ec != std::errc{} || ptr != end)
    return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars accepts "inf" and "nan" for floating types, hence this extra test.
    if (!std::isfinite(value))
      return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
  return ParseWhole<int>(text);
}

std::optional<uint64_t> ParseUint64(std::string_view text) {
  return ParseWhole<uint64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
  return ParseWhole<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
  return ParseWhole<double>(text);
}

}  // namespace mergefort
