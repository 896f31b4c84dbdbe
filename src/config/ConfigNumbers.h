// Numbers written inside string fields of the config tables: decimals with a point, pairs split
// at ";" and lists split at "|". Parsing never depends on the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace mergefort {

// A finite decimal number such as "12.5", "-3" or "1e6"; the whole text must be the number.
[[nodiscard]] std::optional<double> ParseDecimal(std::string_view text);
// A decimal that may carry the letter "s" (seconds), every "s" removed first: "14400s" -> 14400.
[[nodiscard]] std::optional<double> ParseDecimalS(std::string_view text);
// A whole signed 32-bit number such as "42" or "-7".
[[nodiscard]] std::optional<int32_t> ParseInteger(std::string_view text);
// Two integers split at ";": "3;6" -> (3, 6).
[[nodiscard]] std::optional<std::pair<int32_t, int32_t>> ParseIntPair(std::string_view text);
// An integer and a decimal split at ";": "2;500" -> (2, 500).
[[nodiscard]] std::optional<std::pair<int32_t, double>> ParseIntDecimalPair(std::string_view text);
// Integers split at "|": "100|200|400". None when any part is not an integer.
[[nodiscard]] std::optional<std::vector<int32_t>> ParseIntList(std::string_view text);
// Decimals split at "|": "100|92.5|85". None when any part is not a decimal.
[[nodiscard]] std::optional<std::vector<double>> ParseDecimalList(std::string_view text);

}  // namespace mergefort
