/*
 * Loads raw bytes and JSON templates from a temporary data folder and checks which paths are
 * refused, what is cached and how malformed JSON is reported. The tests write files through root,
 * load them through resources, then look at the returned pointers and the error count of log. More
 * Resources objects over the same folder play the part of later sessions. The JSON parser is also
 * called directly, on text with no file behind it.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "support/LogGuard.h"
#include "support/TempDir.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::testing::TempDir;
using mergefort::testing::TestLog;

using engine::LogLevel;
using engine::Resources;
using mergefort::testing::CountLines;

struct ResourcesFixture : ::testing::Test {
  TempDir root;  // the data folder is root/data, so that root/secret lies outside it
  TestLog log;
  Resources resources{root / "data", log};
  ResourcesFixture() {
    root.Write("secret", "outside");
    // The length is given because a C string would end at its first zero byte.
    root.Write("data/Pack/ExcelData/Stage", std::string("\0\0\0\1", 4));
  }
};

TEST_F(ResourcesFixture, RefusesPathsThatCouldLeaveTheDataFolder) {
  ExpectErrors expected(log, "resource path refused");
  // Refusal goes by spelling, not by where a path ends up: "Pack//ExcelData/Stage" and
  // "./Pack/ExcelData/Stage" would lead to an existing file, yet both are turned down.
  const char* paths[] = {"../secret",
                         "/etc/passwd",
                         "Pack\\ExcelData\\Stage",
                         "Pack/../../secret",
                         "Pack//ExcelData/Stage",
                         "./Pack/ExcelData/Stage",
                         "Pack/ExcelData/",
                         "",
                         "Pack/Excel\nData"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    const int before = log.ErrorCount();
    EXPECT_EQ(resources.LoadBytes(path), nullptr);
    EXPECT_EQ(resources.LoadTemplate(path), nullptr);
    // One error from each of the two loaders.
    EXPECT_EQ(log.ErrorCount(), before + 2);
    EXPECT_EQ(log.lines().back().text.find("resource path refused"), 0u);
  }
}

TEST_F(ResourcesFixture, LoadsBytesOfTheExactNameOnceAndCachesThem) {
  auto stage = resources.LoadBytes("Pack/ExcelData/Stage");
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(*stage, (std::vector<uint8_t>{0, 0, 0, 1}));
  root.Write("data/Pack/ExcelData/Stage", "changed");
  EXPECT_EQ(resources.LoadBytes("Pack/ExcelData/Stage"), stage);  // the cached bytes
  // A name that is not there, or a folder, gives null without an error in the log, unlike a
  // refused path.
  EXPECT_EQ(resources.LoadBytes("Pack/ExcelData/Stage.json"), nullptr);
  EXPECT_EQ(resources.LoadBytes("Pack/ExcelData/Missing"), nullptr);
  EXPECT_EQ(resources.LoadBytes("Pack/ExcelData"), nullptr);  // a folder
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ResourcesFixture, UnloadUnusedDropsBytesNotHeldAndKeepsTemplatesParsed) {
  root.Write("data/A", "a1");
  root.Write("data/B", "b1");
  root.Write("data/T.json", R"({"name": "t1"})");
  auto held = resources.LoadBytes("A");
  // The result is dropped at once, so only the cache still holds B and UnloadUnused may free it.
  resources.LoadBytes("B");
  resources.LoadTemplate("T");
  root.Write("data/A", "a2");
  root.Write("data/B", "b2");
  root.Write("data/T.json", R"({"name": "t2"})");
  resources.UnloadUnused();
  // The same pointer, so still the a1 bytes; B was held by nobody and is read anew from disk as
  // b2.
  EXPECT_EQ(resources.LoadBytes("A"), held);
  EXPECT_EQ(*resources.LoadBytes("B"), (std::vector<uint8_t>{'b', '2'}));
  // Nobody held the template either, but its parsed form stays, so the new text goes unseen.
  EXPECT_EQ(resources.LoadTemplate("T")->root["name"], "t1");
}

TEST_F(ResourcesFixture, MalformedJsonNamesFileLineAndColumn) {
  ExpectErrors expected(log, "Prefab/Bad.json:3:3: malformed JSON");
  root.Write("data/Prefab/Bad.json", "{\n  \"name\": \"x\",\n  oops\n}\n");
  EXPECT_EQ(resources.LoadTemplate("Prefab/Bad"), nullptr);
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(log.lines().back().text.find("Prefab/Bad.json:3:3: malformed JSON: "), 0u)
      << log.lines().back().text;
  EXPECT_EQ(resources.Instantiate("Prefab/Bad"), nullptr);
}

// Each session has its own Resources over the same folder; what one parsed serves the next only
// while the file still holds the same text, and a malformed file is reported by every session.
TEST_F(ResourcesFixture, ALaterSessionSharesParsedTemplatesOnlyForUnchangedText) {
  root.Write("data/T.json", R"({"name": "t1"})");
  auto first = resources.LoadTemplate("T");
  ASSERT_NE(first, nullptr);
  {
    Resources next(root / "data", log);
    // Equal pointers: the parsed template is shared between Resources objects, not parsed into a
    // second copy.
    EXPECT_EQ(next.LoadTemplate("T"), first);
  }
  root.Write("data/T.json", R"({"name": "t2"})");
  {
    Resources next(root / "data", log);
    auto changed = next.LoadTemplate("T");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->root["name"], "t2");
  }
  EXPECT_EQ(first->root["name"], "t1");  // the first session's stays as it read it
  EXPECT_EQ(resources.LoadTemplate("T"), first);

  ExpectErrors expected(log, "Bad.json:1:2: malformed JSON");
  root.Write("data/Bad.json", "{oops");
  for (int session = 0; session < 2; ++session) {
    Resources next(root / "data", log);
    const int before = log.ErrorCount();
    EXPECT_EQ(next.LoadTemplate("Bad"), nullptr);
    EXPECT_EQ(log.ErrorCount(), before + 1);
  }
  root.Write("data/Bad.json", R"({"name": "mended"})");
  // Earlier failures on this path do not stick: once the text parses, a new session gets the
  // template.
  Resources mended(root / "data", log);
  ASSERT_NE(mended.LoadTemplate("Bad"), nullptr);
  EXPECT_EQ(mended.LoadTemplate("Bad")->root["name"], "mended");
}

TEST(JsonText, ReportsWhereTheTextGoesWrong) {
  struct Case {
    const char* text;
    int line, column;
  } cases[] = {
      {"", 1, 1},                   // nothing at all
      {"{\"a\": 1,}", 1, 9},        // trailing comma
      {"[1,\n2,\n  x]", 3, 3},      // bad literal on line 3
      {"{\"a\": \"\xff\"}", 1, 8},  // not UTF-8
      {"{\"a\": 1", 1, 8},          // cut short: just after the end
      {"{} {}", 1, 4},              // a second document
      {"[1,\n 1e400]", 2, 2},       // too large for a double
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TestLog log;
    ExpectErrors expected(log, "F.json:");
    EXPECT_FALSE(engine::ParseJsonText(c.text, "F.json", log));
    ASSERT_EQ(log.ErrorCount(), 1);
    const std::string where =
        "F.json:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ";
    EXPECT_EQ(log.lines().back().text.find(where), 0u) << log.lines().back().text;
  }
  TestLog log;
  // White space around the document is accepted. nlohmann reads a list of pairs that start with a
  // string as an object, so the expected value is {"a": [1, 2]}.
  EXPECT_EQ(*engine::ParseJsonText(" {\"a\": [1, 2]} \n", "F.json", log),
            (nlohmann::json{{"a", {1, 2}}}));
}

}  // namespace
