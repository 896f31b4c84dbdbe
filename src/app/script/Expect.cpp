/*
 * Decides whether one comparison between two JSON values holds. ExpectHolds first asks Order for a
 * three-way result, which exists only for two numbers or two strings, and reads six of the
 * operators off it. Contains takes the seventh and calls back into ExpectHolds for the elements of
 * an array. The remaining functions turn the words of a script into an operator and a value.
 */
#include "app/script/Expect.h"

#include <algorithm>
#include <array>
#include <utility>

namespace mergefort::script {

namespace {

constexpr std::array<std::pair<ExpectOp, const char*>, 7> kOps{{
    {ExpectOp::Equal, "=="},
    {ExpectOp::NotEqual, "!="},
    {ExpectOp::Less, "<"},
    {ExpectOp::LessEqual, "<="},
    {ExpectOp::Greater, ">"},
    {ExpectOp::GreaterEqual, ">="},
    {ExpectOp::Contains, "contains"},
}};

template <class T>
int Compare(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

// Integers compare exactly, also beyond 2^53 where doubles lose digits.
int CompareIntegers(const nlohmann::json& a, const nlohmann::json& b) {
  // The unsigned test comes first, because a value above the int64_t range would turn negative in
  // the conversion.
  auto negative = [](const nlohmann::json& j) {
    return !j.is_number_unsigned() && j.get<int64_t>() < 0;
  };
  const bool aNegative = negative(a);
  // Past this point both share a sign, so one 64-bit type holds both without loss.
  if (aNegative != negative(b))
    return aNegative ? -1 : 1;
  if (aNegative)
    return Compare(a.get<int64_t>(), b.get<int64_t>());
  return Compare(a.get<uint64_t>(), b.get<uint64_t>());
}

// -1, 0 or 1 when the two values have an order (two numbers, two strings); none otherwise.
std::optional<int> Order(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number_integer() && b.is_number_integer())
    return CompareIntegers(a, b);
  // Reached when at least one side is a floating-point number, so 3 and 3.0 compare equal here.
  if (a.is_number() && b.is_number())
    return Compare(a.get<double>(), b.get<double>());
  if (a.is_string() && b.is_string())
    return Compare(a.get_ref<const std::string&>(), b.get_ref<const std::string&>());
  return std::nullopt;
}

bool Contains(const nlohmann::json& actual, const nlohmann::json& expected) {
  if (actual.is_string() && expected.is_string())
    return actual.get_ref<const std::string&>().find(expected.get_ref<const std::string&>()) !=
           std::string::npos;
  if (actual.is_array())
    return std::any_of(actual.begin(), actual.end(), [&](const nlohmann::json& element) {
      // Goes through ExpectHolds rather than ==, so that elements follow the same equality rule as
      // a direct comparison.
      return ExpectHolds(element, ExpectOp::Equal, expected);
    });
  if (actual.is_object() && expected.is_string())
    return actual.contains(expected.get_ref<const std::string&>());
  return false;
}

}  // namespace

std::optional<ExpectOp> ExpectOpByName(std::string_view name) {
  for (const auto& [op, text] : kOps) {
    if (name == text)
      return op;
  }
  return std::nullopt;
}

bool ExpectHolds(const nlohmann::json& actual, ExpectOp op, const nlohmann::json& expected) {
  const std::optional<int> order = Order(actual, expected);
  switch (op) {
    case ExpectOp::Equal:
      // Values without an order, such as booleans, null, arrays or a string against a number, fall
      // back on JSON equality.
      return order ? *order == 0 : actual == expected;
    case ExpectOp::NotEqual:
      return order ? *order != 0 : actual != expected;
    case ExpectOp::Less:
      // Without an order all four orderings are false, so neither < nor >= holds between "5" and
      // 5.
      return order && *order < 0;
    case ExpectOp::LessEqual:
      return order && *order <= 0;
    case ExpectOp::Greater:
      return order && *order > 0;
    case ExpectOp::GreaterEqual:
      return order && *order >= 0;
    case ExpectOp::Contains:
      return Contains(actual, expected);
  }
  return false;
}

nlohmann::json ParseExpectValue(std::string_view text) {
  // With exceptions off, bad JSON comes back as a discarded value: 5 gives a number, "5" in quotes
  // a string, and a bare word like hello its own text.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded())
    return std::string(text);
  return parsed;
}

}  // namespace mergefort::script
