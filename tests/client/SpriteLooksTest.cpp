/*
 * Checks how sprite names get their looks: Parse turns a JSON object of named entries into looks,
 * and Load does the same for the sprites.json found through Resources. Find gives null for a name
 * it does not have, while LookOf falls back to the neutral look and logs the name. Faults are
 * reported through the log rather than thrown, so each test has its own log and reads the result
 * from it; tests that provoke errors announce them with ExpectErrors before the call. Two tests
 * run on the shipped data and fail when a template uses a sprite without a look.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/client/SpriteLooks.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/LogGuard.h"
#include "support/TempDir.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::testing::TempDir;
using mergefort::testing::TestLog;

using mergefort::client::Outline2D;
using mergefort::client::SpriteLook;
using mergefort::client::SpriteLooks;

// Picks the texts of error lines, oldest first, so front() is the first error and back() the
// latest. Info lines, such as those for unknown names, are left out.
std::vector<std::string> Errors(const engine::Log& log) {
  std::vector<std::string> out;
  for (const engine::LogLine& line : log.lines()) {
    if (line.level == engine::LogLevel::Error)
      out.push_back(line.text);
  }
  return out;
}

TEST(SpriteLooksTest, ReadsEveryField) {
  TestLog log;
  const SpriteLooks looks = SpriteLooks::Parse(nlohmann::json::parse(R"({
    "coin": {"shape": "circle", "color": "#ffcc00", "gradient": "#aa8800", "border": "#000000",
             "borderWidth": 3, "radius": 7, "text": "$", "textColor": "#112233cc"}
  })"),
                                               log);
  ASSERT_NE(looks.Find("coin"), nullptr);
  const SpriteLook& coin = *looks.Find("coin");
  EXPECT_EQ(coin.shape, Outline2D::Ellipse);
  // Two hex digits make a channel from 0 to 1: cc is 204, and 204 / 255 = 0.8. The tolerance
  // allows for rounding.
  EXPECT_NEAR(coin.color.g, 0.8f, 1e-3f);
  ASSERT_TRUE(coin.gradient && coin.border);
  EXPECT_NEAR(coin.gradient->r, 0xaa / 255.0f, 1e-3f);
  EXPECT_EQ(coin.borderWidth, 3);
  EXPECT_EQ(coin.radius, 7);
  EXPECT_EQ(coin.text, "$");
  // The fourth pair of digits is the alpha, here cc again.
  EXPECT_NEAR(coin.textColor.a, 0.8f, 1e-3f);
  EXPECT_TRUE(Errors(log).empty());
}

TEST(SpriteLooksTest, FaultyFieldsAreNamedAndTheRestIsKept) {
  struct Case {
    const char* entry;
    const char* named;  // in the error
  };
  // Each entry has one fault, either a value of the wrong type or one that is not allowed, like a
  // negative width. The last is not an object at all, so its error names the entry and no field.
  const Case cases[] = {
      {R"({"shape": "hexagon", "color": "#ff0000"})", "s.shape"},
      {R"({"color": "red"})", "s.color"},
      {R"({"color": "#ff0000", "border": 12})", "s.border"},
      {R"({"color": "#ff0000", "borderWidth": -1})", "s.borderWidth"},
      {R"({"color": "#ff0000", "radius": "big"})", "s.radius"},
      {R"({"color": "#ff0000", "text": 5})", "s.text"},
      {R"("#ff0000")", "s: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TestLog log;
    ExpectErrors expected(log, "s.");
    // The entry is spliced in as "s" beside a good entry "ok", which must survive the fault.
    const std::string document = std::string(R"({"ok": {"shape": "star"}, "s": )") + c.entry + "}";
    const SpriteLooks looks = SpriteLooks::Parse(nlohmann::json::parse(document), log);
    const std::vector<std::string> errors = Errors(log);
    // Exactly one error: a fault must not set off further complaints about the same entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
    ASSERT_NE(looks.Find("ok"), nullptr);
    EXPECT_EQ(looks.Find("ok")->shape, Outline2D::Star);
  }
}

TEST(SpriteLooksTest, BorderWithoutAWidthIsStillSeen) {
  TestLog log;
  const SpriteLooks looks =
      SpriteLooks::Parse(nlohmann::json::parse(R"({"b": {"border": "#000000"}})"), log);
  // The entry gives no borderWidth, so a default above zero must apply; with zero the border would
  // not show.
  EXPECT_GT(looks.Find("b")->borderWidth, 0);
}

TEST(SpriteLooksTest, UnknownNameGetsTheNeutralLookAndIsReportedOnce) {
  TestLog log;
  const SpriteLooks looks;
  // Addresses are compared, so LookOf must return the shared neutral look itself and not an equal
  // copy.
  EXPECT_EQ(&looks.LookOf("missing", log), &SpriteLooks::Neutral());
  EXPECT_EQ(&looks.LookOf("missing", log), &SpriteLooks::Neutral());
  EXPECT_EQ(&looks.LookOf("other", log), &SpriteLooks::Neutral());
  // Three lookups of two names give two lines: the second "missing" is not logged again, although
  // `looks` is const.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
}

TEST(SpriteLooksTest, ShippedLooksLoadWithoutErrors) {
  TestLog log;
  engine::Resources resources(MERGEFORT_SOURCE_DATA_DIR, log);
  const SpriteLooks looks = SpriteLooks::Load(resources, log);
  // The message is built only when the check fails, and then there is an error, so front() never
  // meets an empty list.
  EXPECT_TRUE(Errors(log).empty()) << Errors(log).front();
  for (const char* name : {"white", "ui_common_gold", "ui_common_diamond", "ui_common_crystal",
                           "dialog_bg", "btn_green", "btn_yellow", "btn_close"})
    EXPECT_NE(looks.Find(name), nullptr) << name;
}

// Sprite names that the shipped templates and scenes give their Sprite components.
void CollectSpriteNames(const nlohmann::json& node, const std::string& file,
                        std::map<std::string, std::string>& out) {
  if (node.is_object()) {
    // Only a string counts as a sprite name; a Sprite without one is passed over.
    if (node.value("type", "") == "Sprite" && node.contains("sprite") && node["sprite"].is_string())
      out.emplace(node["sprite"].get<std::string>(), file);
    // Children are searched even below a Sprite, since objects and their components can be nested
    // to any depth.
    for (const auto& child : node)
      CollectSpriteNames(child, file, out);
  } else if (node.is_array()) {
    for (const auto& child : node)
      CollectSpriteNames(child, file, out);
  }
}

TEST(SpriteLooksTest, EverySpriteOfTheShippedTemplatesHasALook) {
  TestLog log;
  engine::Resources resources(MERGEFORT_SOURCE_DATA_DIR, log);
  const SpriteLooks looks = SpriteLooks::Load(resources, log);
  std::map<std::string, std::string> used;  // name -> a file that uses it
  const std::filesystem::path data = MERGEFORT_SOURCE_DATA_DIR;
  for (const char* folder : {"Prefab", "Scenes"}) {
    // The iterator throws if the folder does not exist, so a moved folder fails the test instead
    // of leaving nothing to check.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / folder)) {
      if (entry.path().extension() != ".json")
        continue;
      std::ifstream file(entry.path());
      // The path is stored relative to the data folder to keep the failure message short.
      CollectSpriteNames(nlohmann::json::parse(file), entry.path().lexically_relative(data), used);
    }
  }
  for (const auto& [name, file] : used)
    EXPECT_NE(looks.Find(name), nullptr) << "\"" << name << "\" (used in " << file << ")";
}

TEST(SpriteLooksTest, MissingOrMalformedFileGivesNoLooksAndSaysSo) {
  mergefort::testing::TempDir dir;
  TestLog log;
  ExpectErrors expected(log, "sprites.json:2");
  engine::Resources resources(dir.str(), log);
  // The folder is still empty here, so this is the missing file: no looks, and the last log line
  // names the file.
  EXPECT_EQ(SpriteLooks::Load(resources, log).size(), 0u);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().text.find("sprites.json"), std::string::npos);

  std::ofstream(dir / "sprites.json") << "{\"a\": {\"color\": \"#ffffff\"},\n  oops}";
  // The same Resources object is used again, so the file written since the first attempt must be
  // found.
  EXPECT_EQ(SpriteLooks::Load(resources, log).size(), 0u);
  EXPECT_FALSE(Errors(log).empty());
  EXPECT_NE(Errors(log).back().find("sprites.json:2"), std::string::npos) << Errors(log).back();
}

}  // namespace
