/*
 * Pins down how a script's expectation is judged: the operator name is looked up, the expected
 * text is read into JSON, and the two JSON values are compared. Each of the three steps is tested
 * alone with a table of cases.
 */
#include <gtest/gtest.h>

#include "app/script/Expect.h"

namespace {

using mergefort::script::ExpectHolds;
using mergefort::script::ExpectOp;
using mergefort::script::ExpectOpByName;
using mergefort::script::ParseExpectValue;
using nlohmann::json;

// Values of different kinds are unequal and have no order, so both "10" < 9 and null < 1 fail;
// booleans have no order either. "contains" looks for a substring, an array element or an object
// key, and a plain number contains nothing.
TEST(Expect, OperatorsCompareDumpValuesWithScriptValues) {
  // As a double this would round to 9007199254740992, making "==" hold and ">" fail against that
  // number.
  const json huge = 9007199254740993ull;  // 2^53 + 1: not a double
  const struct {
    json actual;
    const char* op;
    json expected;
    bool holds;
  } cases[] = {
      {30, "==", 30, true},
      {30, "==", 30.0, true},  // numbers compare by value, whatever their JSON type
      {-3, "==", 3u, false},
      {0.5, "==", 0.5, true},
      {huge, "==", 9007199254740992ull, false},
      {huge, ">", 9007199254740992ull, true},
      {"a", "==", "a", true},
      {"1", "==", 1, false},  // a string is not a number
      {json::array({1, 2}), "==", json::array({1, 2}), true},
      {nullptr, "==", nullptr, true},
      {true, "!=", false, true},
      {30, "!=", 30.0, false},
      {29, "<", 30, true},
      {30, "<", 30, false},
      {30, "<=", 30, true},
      {-1, "<", 0u, true},
      {31, ">", 30.5, true},
      {30, ">=", 30, true},
      {"abc", "<", "abd", true},
      {"b", ">=", "a", true},
      {"10", "<", 9, false},  // no order between a string and a number
      {true, ">", false, false},
      {nullptr, "<", 1, false},
      {"No more video, try later please", "contains", "try later", true},
      {"abc", "contains", "abd", false},
      {json::array({"BGM", "merge"}), "contains", "merge", true},
      {json::array({1, 2}), "contains", 2.0, true},
      {json::array({1, 2}), "contains", 3, false},
      {json{{"Gold_", 1}}, "contains", "Gold_", true},
      {json{{"Gold_", 1}}, "contains", "Diamond_", false},
      {42, "contains", 4, false},
  };
  for (const auto& c : cases) {
    auto op = ExpectOpByName(c.op);
    // Stops here on an unknown name, since the operator is dereferenced next.
    ASSERT_TRUE(op) << c.op;
    EXPECT_EQ(ExpectHolds(c.actual, *op, c.expected), c.holds)
        << c.actual.dump() << " " << c.op << " " << c.expected.dump();
  }
}

TEST(Expect, UnknownOperatorsAreRejected) {
  for (const char* name : {"=", "===", "<>", "in", "CONTAINS", ""})
    EXPECT_FALSE(ExpectOpByName(name)) << name;
}

// Only text that is JSON as a whole is converted: "12abc" stays text instead of becoming 12. A
// script that means the string 42 has to write it with quotes.
TEST(Expect, ValuesReadAsJsonElseAsText) {
  const struct {
    const char* text;
    json value;
  } cases[] = {
      {"42", 42},
      {"-1.5", -1.5},
      {"true", true},
      {"null", nullptr},
      {"\"quoted words\"", "quoted words"},
      {"[1, 2]", json::array({1, 2})},
      {"MainView", "MainView"},
      {"No more video, try later please", "No more video, try later please"},
      {"12abc", "12abc"},
      {"{broken", "{broken"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseExpectValue(c.text), c.value) << c.text;
}

}  // namespace
