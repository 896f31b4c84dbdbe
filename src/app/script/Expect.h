// The comparisons of `expect POINTER OP VALUE`, between a value of the state dump and a value
// written in the script.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace mergefort::script {

enum class ExpectOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

std::optional<ExpectOp> ExpectOpByName(std::string_view name);  // "==", "!=", ..., "contains"

// Whether `actual OP expected` holds. Numbers compare by value whatever their JSON type; the
// orderings take two numbers or two strings; `contains` finds a substring in a string, an
// element in an array or a key in an object. Anything else does not hold.
bool ExpectHolds(const nlohmann::json& actual, ExpectOp op, const nlohmann::json& expected);

// A script's VALUE: JSON when it reads as JSON, else the text itself as a string.
nlohmann::json ParseExpectValue(std::string_view text);

}  // namespace mergefort::script
