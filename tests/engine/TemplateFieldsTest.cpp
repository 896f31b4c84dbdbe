/*
 * Checks the readers that copy one named JSON field into a caller's variable. A reader returns
 * true and writes the value if the field is there and fits. An absent field gives false without an
 * error, while a wrong type gives false, one more error in the context and a log line. In both
 * cases the variable keeps what it held, which is how templates get their defaults.
 */
#include "engine/TemplateFields.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/LogGuard.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::testing::TestLog;

using engine::Color;
using engine::TemplateContext;
using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

struct Fields : ::testing::Test {
  TestLog log;
  // Built with the log, so the log has to be declared before it.
  TemplateContext context{"Prefab/X.json", log};
  // The object path is the second part of each message, after the file: "Prefab/X.json: X/Y: ...".
  Fields() { context.objectPath = "X/Y"; }
};

TEST_F(Fields, ReadWhatIsThereAndLeaveTheRest) {
  const json fields = json::parse(R"({"b": true, "i": -3, "whole": 4.0, "f": 0.25, "s": "hi",
      "v2": [1, 2], "v3": [1, 2.5, -3], "c": "#ff000080"})");
  bool b = false;
  // Starts at 9 and not 0, so that a reader writing a default for the absent field would be
  // noticed.
  int i = 0, whole = 0, untouched = 9;
  float f = 0;
  std::string s;
  Vec2 v2;
  Vec3 v3;
  Color c;
  EXPECT_TRUE(engine::ReadBool(fields, "b", &b, context));
  EXPECT_TRUE(engine::ReadInt(fields, "i", &i, context));
  // 4.0 is a floating-point number in JSON, but it has no fraction and is accepted as an int.
  EXPECT_TRUE(engine::ReadInt(fields, "whole", &whole, context));
  EXPECT_TRUE(engine::ReadFloat(fields, "f", &f, context));
  EXPECT_TRUE(engine::ReadString(fields, "s", &s, context));
  EXPECT_TRUE(engine::ReadVec2(fields, "v2", &v2, context));
  EXPECT_TRUE(engine::ReadVec3(fields, "v3", &v3, context));
  EXPECT_TRUE(engine::ReadColor(fields, "c", &c, context));
  EXPECT_FALSE(engine::ReadInt(fields, "absent", &untouched, context));
  EXPECT_TRUE(b);
  EXPECT_EQ(i, -3);
  EXPECT_EQ(whole, 4);
  EXPECT_EQ(f, 0.25f);
  EXPECT_EQ(s, "hi");
  EXPECT_EQ(v2, (Vec2{1, 2}));
  EXPECT_EQ(v3, (Vec3{1, 2.5f, -3}));
  // The last two digits are the alpha: hex 80 is 128, so 128 / 255, about 0.5.
  EXPECT_EQ(c, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(untouched, 9);
  EXPECT_EQ(context.errors, 0);
}

// Reads "k" into a default value; true if the read claimed success or touched the value.
template <class T, bool (*Read)(const json&, std::string_view, T*, TemplateContext&)>
bool ReadsOrTouches(const json& fields, TemplateContext& context) {
  T value{};
  // The read is the left operand and so runs first; the comparison then sees whatever it left in
  // the value.
  return Read(fields, "k", &value, context) || !(value == T{});
}

TEST_F(Fields, AWrongTypeIsReportedAndKeepsTheDefault) {
  ExpectErrors expected(log, "Prefab/X.json");
  // One row is the JSON text of the field, the reader to try on it and the type the message must
  // name. 3e9 is whole but above the largest 32-bit int, 2147483647, and 1e39 is above the largest
  // float, about 3.4e38.
  struct Case {
    const char* value;
    bool (*read)(const json&, TemplateContext&);
    const char* expected;
  } cases[] = {
      {"1", ReadsOrTouches<bool, engine::ReadBool>, "true or false"},
      {"2.5", ReadsOrTouches<int, engine::ReadInt>, "a whole number"},
      {"3e9", ReadsOrTouches<int, engine::ReadInt>, "a whole number"},
      {"\"7\"", ReadsOrTouches<float, engine::ReadFloat>, "a number"},
      {"1e39", ReadsOrTouches<float, engine::ReadFloat>, "a number"},
      {"null", ReadsOrTouches<std::string, engine::ReadString>, "a string"},
      {"[1, 2, 3]", ReadsOrTouches<Vec2, engine::ReadVec2>, "an array of 2 numbers"},
      {"[1, null, 3]", ReadsOrTouches<Vec3, engine::ReadVec3>, "an array of 3 numbers"},
      {"\"red\"", ReadsOrTouches<Color, engine::ReadColor>, "a colour"},
      {"\"#-1-1-1\"", ReadsOrTouches<Color, engine::ReadColor>, "a colour"},  // sign
      {"\"#+f+f+f\"", ReadsOrTouches<Color, engine::ReadColor>, "a colour"},  // sign
      {"\"# f f f\"", ReadsOrTouches<Color, engine::ReadColor>, "a colour"},  // space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const int before = context.errors;
    // Wraps the text into an object, for example {"k": 2.5}.
    EXPECT_FALSE(c.read(json::parse(std::string(R"({"k": )") + c.value + "}"), context));
    EXPECT_EQ(context.errors, before + 1);
    // Compares the whole message, not a part of it. Colours need the extra ending because their
    // message also shows the two accepted forms.
    EXPECT_EQ(
        log.lines().back().text,
        std::string("Prefab/X.json: X/Y: \"k\": expected ") + c.expected +
            (std::string_view(c.expected) == "a colour" ? " \"#rrggbb\" or \"#rrggbbaa\"" : ""));
  }
}

}  // namespace
