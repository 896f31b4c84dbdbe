// Strict parsing of the numbers in command lines and scripts: the whole text must be the number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mergefort {

std::optional<int> ParseInt(std::string_view text);
std::optional<uint64_t> ParseUint64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);    // finite only
std::optional<double> ParseDouble(std::string_view text);  // finite only

}  // namespace mergefort
