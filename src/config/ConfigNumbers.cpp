/*
 * Turns text from table fields into numbers, pairs and lists. The single-number parsers sit on
 * engine::ParseNumber, and the pair and list parsers split the text and hand each part to them.
 * Failure is all or nothing: one bad part makes the whole result empty, so callers never see a
 * partial pair or list.
 */
#include "config/ConfigNumbers.h"

#include <string>

#include "engine/NumberText.h"

namespace mergefort {

namespace {

std::optional<std::pair<std::string_view, std::string_view>> SplitOnce(std::string_view text,
                                                                       char separator) {
  const size_t at = text.find(separator);
  // The separator must occur exactly once: "3;6" splits, while "3" and "3;6;9" are refused.
  if (at == std::string_view::npos || text.find(separator, at + 1) != std::string_view::npos)
    return std::nullopt;
  return std::pair{text.substr(0, at), text.substr(at + 1)};
}

template <class T, class Parse>
std::optional<std::vector<T>> ParseList(std::string_view text, Parse parse) {
  std::vector<T> values;
  // The loop ends only from inside, after the part with no "|" behind it, so even empty text
  // passes one empty part to parse.
  for (size_t start = 0;;) {
    const size_t at = text.find('|', start);
    // For the last part the length is npos, which substr takes as the rest of the text.
    const auto value = parse(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (!value)
      return std::nullopt;
    values.push_back(*value);
    if (at == std::string_view::npos)
      return values;
    // After a trailing "|" this equals the text's size, which substr still accepts, giving one
    // last empty part.
    start = at + 1;
  }
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  return engine::ParseNumber<double>(text);
}

std::optional<double> ParseDecimalS(std::string_view text) {
  std::string digits(text);
  // Works on a copy because a string_view cannot be edited.
  std::erase(digits, 's');
  return ParseDecimal(digits);
}

std::optional<int32_t> ParseInteger(std::string_view text) {
  return engine::ParseNumber<int32_t>(text);
}

std::optional<std::pair<int32_t, int32_t>> ParseIntPair(std::string_view text) {
  const auto parts = SplitOnce(text, ';');
  if (!parts)
    return std::nullopt;
  const auto first = ParseInteger(parts->first), second = ParseInteger(parts->second);
  if (!first || !second)
    return std::nullopt;
  return std::pair{*first, *second};
}

std::optional<std::pair<int32_t, double>> ParseIntDecimalPair(std::string_view text) {
  const auto parts = SplitOnce(text, ';');
  if (!parts)
    return std::nullopt;
  const auto first = ParseInteger(parts->first);
  const auto second = ParseDecimal(parts->second);
  if (!first || !second)
    return std::nullopt;
  return std::pair{*first, *second};
}

std::optional<std::vector<int32_t>> ParseIntList(std::string_view text) {
  return ParseList<int32_t>(text, ParseInteger);
}

std::optional<std::vector<double>> ParseDecimalList(std::string_view text) {
  return ParseList<double>(text, ParseDecimal);
}

}  // namespace mergefort
