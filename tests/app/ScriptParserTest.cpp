/*
 * Feeds script text to ParseScript and checks the typed commands, line numbers and error messages
 * that come back, without running a game. One helper parses a single line into its command,
 * another gives the error of a bad text, and the tests put tables of lines through them. Good
 * input is checked down to the variant type and value of its fields. Bad input is checked against
 * the whole message, so the wording and the line number in front of it are part of what must hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/script/ScriptParser.h"

namespace {

using namespace mergefort::script;

// Parses a text that must hold exactly one statement. On failure it falls back to Start, so a
// caller asking std::get for another command gets std::bad_variant_access, which gtest reports as
// a failure of that test, rather than a read from an empty list.
Command ParseOne(const std::string& line) {
  auto script = ParseScript(line);
  EXPECT_TRUE(script.ok()) << line << ": " << (script.ok() ? "" : script.error());
  if (!script.ok() || script.value().statements.size() != 1)
    return Start{};
  return script.value().statements.front().command;
}

// The "(parsed)" marker matches no expected message, so a bad line that slips through shows up as
// a plain mismatch with the line named beside it.
std::string ErrorOf(const std::string& text) {
  auto script = ParseScript(text);
  return script.ok() ? "(parsed)" : script.error();
}

TEST(ScriptParser, ReadsEveryCommand) {
  EXPECT_EQ(std::get<Seed>(ParseOne("seed 42")).seed, 42u);
  // Scripts give the clock in seconds or as a UTC time, but the command holds milliseconds:
  // 1772884800 becomes 1772884800000, the same moment as the written date on this line.
  EXPECT_EQ(std::get<SetClock>(ParseOne("clock 2026-03-07T12:00:00Z")).utcMs, 1772884800000);
  EXPECT_EQ(std::get<SetClock>(ParseOne("clock 1772884800")).utcMs, 1772884800000);
  EXPECT_TRUE(std::holds_alternative<Start>(ParseOne("start")));
  EXPECT_DOUBLE_EQ(std::get<Wait>(ParseOne("wait 2.5")).seconds, 2.5);
  EXPECT_EQ(std::get<Frames>(ParseOne("frames 12")).count, 12);
  EXPECT_EQ(std::get<Tap>(ParseOne("tap MainView/GroupBottom/BtnQuickBuy")).path,
            "MainView/GroupBottom/BtnQuickBuy");
  // Quotes let a word hold a space. On the next check the closing quote does not end the word, so
  // a quoted part and the plain text right after it join into one path.
  EXPECT_EQ(std::get<Tap>(ParseOne("tap \"UI Root/MainView\"")).path, "UI Root/MainView");
  EXPECT_EQ(std::get<Tap>(ParseOne("tap \"UI Root\"/MainView/BtnShop")).path,
            "UI Root/MainView/BtnShop");

  // Four script words share one command type and differ in its kind alone. The point 20.5 has an
  // exact float form, so comparing with == is sound here.
  const struct {
    const char* line;
    Pointer::Kind kind;
  } pointers[] = {{"click 10 20.5", Pointer::Kind::Click},
                  {"press 10 20.5", Pointer::Kind::Press},
                  {"move 10 20.5", Pointer::Kind::Move},
                  {"release 10 20.5", Pointer::Kind::Release}};
  for (const auto& p : pointers) {
    const Pointer pointer = std::get<Pointer>(ParseOne(p.line));
    EXPECT_EQ(pointer.kind, p.kind) << p.line;
    EXPECT_EQ(pointer.point, (engine::Vec2{10, 20.5f})) << p.line;
  }

  // Each end of a drag is a variant of its own: a board cell written cell:N, a screen point
  // written X,Y without a space, or an object path. The two ends need not be of the same sort.
  const Drag drag = std::get<Drag>(ParseOne("drag cell:3 270,480.5"));
  EXPECT_EQ(std::get<mergefort::CellTarget>(drag.from).index, 3);
  EXPECT_EQ(std::get<engine::Vec2>(drag.to), (engine::Vec2{270, 480.5f}));
  const Drag toPath = std::get<Drag>(ParseOne("drag 1,2 MainView/Btn"));
  EXPECT_EQ(std::get<mergefort::PathTarget>(toPath.to).path, "MainView/Btn");

  EXPECT_EQ(std::get<KeyDown>(ParseOne("key escape")).key, engine::Key::Escape);
  EXPECT_TRUE(std::holds_alternative<Pause>(ParseOne("pause")));
  EXPECT_TRUE(std::holds_alternative<Resume>(ParseOne("resume")));
  EXPECT_TRUE(std::holds_alternative<Quit>(ParseOne("quit")));
  EXPECT_TRUE(std::holds_alternative<Restart>(ParseOne("restart")));
  EXPECT_DOUBLE_EQ(std::get<Away>(ParseOne("away 3600")).seconds, 3600);
  // A negative away is accepted and keeps its sign, while wait refuses -1, as the table of bad
  // lines shows.
  EXPECT_DOUBLE_EQ(std::get<Away>(ParseOne("away -60")).seconds, -60);
  EXPECT_FALSE(std::get<Ads>(ParseOne("ads off")).available);
  EXPECT_TRUE(std::get<Ads>(ParseOne("ads on")).available);
  EXPECT_EQ(std::get<Video>(ParseOne("video showfail")).outcome, mergefort::VideoOutcome::ShowFail);
  EXPECT_EQ(std::get<Video>(ParseOne("video fail")).outcome, mergefort::VideoOutcome::Fail);
  EXPECT_FALSE(std::get<Network>(ParseOne("network off")).reachable);
  EXPECT_EQ(std::get<Rate>(ParseOne("rate 1")).stars, 1);
  EXPECT_EQ(std::get<Rate>(ParseOne("rate 5")).stars, 5);
  EXPECT_TRUE(std::holds_alternative<RequireEmptySave>(ParseOne("require-empty-save")));
  EXPECT_TRUE(std::get<PlatformScreens>(ParseOne("platform-screens on")).shown);
  EXPECT_FALSE(std::get<PlatformScreens>(ParseOne("platform-screens off")).shown);
  // NaN is unequal to itself, so this value needs isnan and cannot go into a table that compares
  // with ==.
  EXPECT_TRUE(std::isnan(std::get<float>(std::get<SetPref>(ParseOne("pref K float nan")).value)));
}

TEST(ScriptParser, ReadsPrefValuesByType) {
  // A plain string value runs to the comment with the blanks before it cut off, while a quoted one
  // keeps its # sign. The \x escapes stand for single bytes: "a\x0ab\x00c\x22" reads as a,
  // newline, b, NUL, c and a quote. That is 6 bytes, and the expected string states its length
  // because a C string would end at the NUL after 3.
  const struct {
    const char* line;
    const char* key;
    engine::PrefValue value;
  } cases[] = {
      {"pref Gold int -5", "Gold", -5},
      {"pref Volume float 0.25", "Volume", 0.25f},
      {"pref PlayerInfo_Gold_ string 100", "PlayerInfo_Gold_", std::string("100")},
      {"pref Name string two words  # not the comment", "Name", std::string("two words")},
      {"pref Name string \"\"", "Name", std::string("")},
      {"pref Name string \"#1 of 2\"", "Name", std::string("#1 of 2")},
      {"pref \"Odd Key\" int 1", "Odd Key", 1},
      {"pref K string \"a\\x0ab\\x00c\\x22\"", "K", std::string("a\nb\0c\"", 6)},
      {"pref \"\\x23key\" float -inf", "#key", -std::numeric_limits<float>::infinity()},
      {"pref K float inf", "K", std::numeric_limits<float>::infinity()},
  };
  for (const auto& c : cases) {
    const SetPref pref = std::get<SetPref>(ParseOne(c.line));
    EXPECT_EQ(pref.key, c.key) << c.line;
    // The value is a variant, so equality covers its type as well: the int 1 would not match the
    // float 1.
    EXPECT_EQ(pref.value, c.value) << c.line;
  }
}

TEST(ScriptParser, ReadsDumpAndExpect) {
  const Dump plain = std::get<Dump>(ParseOne("dump"));
  EXPECT_FALSE(plain.file);
  EXPECT_FALSE(plain.ui);
  const Dump both = std::get<Dump>(ParseOne("dump --ui out/state.json"));
  EXPECT_EQ(both.file, "out/state.json");
  EXPECT_TRUE(both.ui);

  // The right-hand side is read as JSON where it can be, so 30 is compared as a number and not as
  // text.
  const ExpectState number = std::get<ExpectState>(ParseOne("expect /time/frame >= 30"));
  EXPECT_EQ(number.pointer.to_string(), "/time/frame");
  EXPECT_EQ(number.op, ExpectOp::GreaterEqual);
  EXPECT_EQ(number.value, 30);
  // These words are not valid JSON, so they are kept as one string, spaces and comma included,
  // with no need for quotes.
  const ExpectState text =
      std::get<ExpectState>(ParseOne("expect /tips contains No more video, try later please"));
  EXPECT_EQ(text.op, ExpectOp::Contains);
  EXPECT_EQ(text.value, "No more video, try later please");
  // The quotes inside the object belong to the JSON and must survive, yet the trailing comment
  // still has to be cut off before the value is read.
  const ExpectState object =
      std::get<ExpectState>(ParseOne(R"(expect /views/0 == {"name": "MainView"} # comment)"));
  EXPECT_EQ(object.value, (nlohmann::json{{"name", "MainView"}}));
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  auto script = ParseScript(
      "# a scenario\n"
      "\n"
      "seed 7   # fixed\n"
      "   \t\n"
      "wait 1\r\n"
      "#wait 2\n");
  ASSERT_TRUE(script.ok()) << script.error();
  const auto& statements = script.value().statements;
  // Fatal on a mismatch, because the checks below index into the list.
  ASSERT_EQ(statements.size(), 2u);
  EXPECT_EQ(statements[0].line, 3);
  EXPECT_EQ(statements[1].line, 5);
  EXPECT_EQ(std::get<Seed>(statements[0].command).seed, 7u);
}

TEST(ScriptParser, NamesTheLineAndTheFaultOfABadLine) {
  // Several cases sit at limits. A week is 604800 seconds, so 1e9 is too long a wait, and
  // 3000000000 is above the 32-bit maximum of 2147483647. The clock value 9300000000000000 would
  // be 9.3e18 in milliseconds, past what 64 signed bits hold, so it has to be refused before it is
  // multiplied. In "\x4" the closing quote stands where the second hex digit should be. The case
  // that starts with a good line has its error numbered 2.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"jump 3", "1: unknown command \"jump\""},
      {"start\nwait", "2: usage: wait SECONDS"},
      {"wait 1 2", "1: usage: wait SECONDS"},
      {"wait soon", "1: wait: \"soon\" is not a number of seconds (0 or more)"},
      {"wait -1", "1: wait: \"-1\" is not a number of seconds (0 or more)"},
      {"wait nan", "1: wait: \"nan\" is not a number of seconds (0 or more)"},
      {"wait 1e9", "1: wait: \"1e9\" seconds is more than a week"},
      {"frames 2.5", "1: frames: \"2.5\" is not a number of frames (0 or more)"},
      {"seed -1", "1: seed: \"-1\" is not a seed (a whole number from 0)"},
      {"clock yesterday",
       "1: clock: \"yesterday\" is not a UTC time (2026-03-07T12:00:00Z or Unix seconds)"},
      {"click 10", "1: usage: click X Y"},
      {"move a b", "1: move: X and Y must be numbers (screen pixels)"},
      {"drag cell:x 1,2", "1: drag: FROM: bad cell in \"cell:x\" (want cell:N, N from 0)"},
      {"drag cell:-1 1,2", "1: drag: FROM: bad cell in \"cell:-1\" (want cell:N, N from 0)"},
      {"key space", "1: key: unknown key \"space\" (the one key is escape)"},
      {"ads maybe", "1: ads: want on or off, not \"maybe\""},
      {"video skip", "1: video: want reward, fail or showfail, not \"skip\""},
      {"rate 0", "1: rate: \"0\" is not a rating (1 to 5 stars)"},
      {"rate 6", "1: rate: \"6\" is not a rating (1 to 5 stars)"},
      {"rate 4.5", "1: rate: \"4.5\" is not a rating (1 to 5 stars)"},
      {"rate", "1: usage: rate N"},
      {"pref Gold int 1.5", "1: pref: \"1.5\" is not a 32-bit integer"},
      {"pref Gold int 3000000000", "1: pref: \"3000000000\" is not a 32-bit integer"},
      {"pref Gold bool 1", "1: pref: unknown type \"bool\" (int, float or string)"},
      {"pref Gold int 1 2", "1: pref: an int VALUE is one word"},
      {"pref Gold string", "1: usage: pref KEY int|float|string VALUE"},
      {"dump --pretty", "1: dump: unknown option \"--pretty\" (the one option is --ui)"},
      {"dump a b", "1: dump: one FILE at most"},
      {"expect time == 1", "1: expect: POINTER \"time\" must start with /"},
      {"expect /a~2 == 1",
       "1: expect: POINTER \"/a~2\" is not a JSON pointer (~ must be ~0 or ~1)"},
      {"expect /a =~ 1", "1: expect: unknown OP \"=~\" (== != < <= > >= contains)"},
      {"expect /a ==", "1: usage: expect POINTER OP VALUE"},
      {"tap \"MainView", "1: unterminated quote"},
      {"tap \"a\\x4\"", "1: \\x must be followed by two hex digits"},
      {"tap \"a\\xzz\"", "1: \\x must be followed by two hex digits"},
      {"clock 2026-02-31", "1: clock: \"2026-02-31\" is not a date: February 2026 has 28 days"},
      {"clock 9300000000000000", "1: clock: \"9300000000000000\" is outside the years 1 to 9999"},
      {"require-empty-save now", "1: usage: require-empty-save"},
      {"platform-screens", "1: usage: platform-screens on|off"},
      {"platform-screens maybe", "1: platform-screens: want on or off, not \"maybe\""},
      {"pref K float nanx", "1: pref: \"nanx\" is not a float"},
      {"start extra", "1: start: unknown word \"extra\" (the one word is loading)"},
      {"start loading now", "1: usage: start [loading]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

// Five good lines come before the bad one, and the result is still an error in place of a script.
// A runner that parses first therefore cannot play the start of a script whose end is broken.
TEST(ScriptParser, ABadLastLineFailsTheWholeScript) {
  EXPECT_EQ(ErrorOf("seed 1\nstart\nwait 1\ndump\nexpect /x == 1\nbogus"),
            "6: unknown command \"bogus\"");
}

}  // namespace
