/*
 * Records sessions as script text and reads that text back with the real parser, so writer and
 * reader are held to the same format. One test sends a save full of awkward keys and values
 * through the round trip. The other calls the recorder as a session would, with its opening state
 * first and then frames, input and pauses in order, and compares the text it wrote.
 */
#include "app/script/ScriptRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "app/script/ScriptParser.h"

namespace {

using namespace mergefort::script;

// The recorded text goes into the failure message, since it exists nowhere else. On a parse error
// the caller gets an empty script.
Script Parsed(const std::string& text) {
  mergefort::Result<Script> script = ParseScript(text);
  EXPECT_TRUE(script.ok()) << (script.ok() ? "" : script.error()) << "\n" << text;
  return script.ok() ? script.value() : Script{};
}

// Whatever the save holds, its `pref` lines read back as the same values: any byte in a key or
// a string, any float (a NaN as a NaN).
TEST(ScriptRecorder, TheSaveItWritesDownReadsBackValueForValue) {
  // Strings with a NUL inside state their length, or they would end at it. The floats sit at the
  // edges of the type, and 0.1f has no exact decimal form, so too few digits would read back as
  // another float.
  const engine::PrefMap save = {
      {"PlayerInfo_Gold_", std::string("1.5E+20")},
      {"Player_Cell_Info_", std::string("1,7,1;0;1,6,0;")},
      {"quote \" and backslash \\", std::string("# not a comment \"quoted\" \\n")},
      {"bytes", std::string("line\nbreak\r\ttab\x7f\x01 \xff\xfe", 17)},
      {std::string("nul\0key", 7), std::string("\0", 1)},
      {"", std::string()},
      {"utf8", std::string("Привет, 世界")},
      {"int.min", std::numeric_limits<int>::min()},
      {"float.tenth", 0.1f},
      {"float.tiny", std::numeric_limits<float>::denorm_min()},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.negative-zero", -0.0f},
      {"float.inf", -std::numeric_limits<float>::infinity()},
  };
  std::ostringstream out;
  ScriptRecorder recorder(out);
  recorder.Begin({42, 1'772'884'800'000, save, {}, false, true});
  const Script script = Parsed(out.str());
  engine::PrefMap read;
  // The header also holds seed, clock and other set-up lines; the pref lines alone rebuild the
  // save.
  for (const Statement& s : script.statements) {
    if (const auto* pref = std::get_if<SetPref>(&s.command))
      read[pref->key] = pref->value;
  }
  // Comparing the maps with == would let a lost minus sign pass, since -0.0f equals 0.0f.
  EXPECT_EQ(engine::EncodePrefs(read), engine::EncodePrefs(save)) << out.str();

  std::ostringstream nan;
  ScriptRecorder(nan).Begin(
      {1, 0, {{"f", std::numeric_limits<float>::quiet_NaN()}}, {}, true, false});
  const Script withNan = Parsed(nan.str());
  // Stays false if no pref line was written at all, so a dropped value fails as well as a wrong
  // one.
  bool found = false;
  for (const Statement& s : withNan.statements) {
    if (const auto* pref = std::get_if<SetPref>(&s.command))
      found = std::isnan(std::get<float>(pref->value));
  }
  EXPECT_TRUE(found) << nan.str();
}

TEST(ScriptRecorder, WritesFramesInputAndPausesAsTheScriptSteps) {
  std::ostringstream out;
  ScriptRecorder recorder(out);
  recorder.Begin({7, 1'772'884'800'000, {}, {false, mergefort::VideoOutcome::Fail}, false, true});
  // Frames in a row are counted and written as one line when something else follows, so these two
  // calls become "frames 2".
  recorder.Frame();
  recorder.Frame();
  recorder.Pointer({engine::PointerEvent::Kind::Down, {270.5f, 0.1f}});
  recorder.Pointer({engine::PointerEvent::Kind::Move, {271, 1}});
  recorder.Frame();
  recorder.Pointer({engine::PointerEvent::Kind::Up, {271, 1}});
  recorder.Key(engine::Key::Escape);
  recorder.Frame();
  recorder.Pause();
  // A long absence is split into lines of at most kMaxWaitSeconds: here 604800.000 and the rest,
  // 1.2346, rounded to 1.235.
  for (const double line : ScriptRecorder::AwayLines(kMaxWaitSeconds + 1.2346))
    recorder.Away(line);
  recorder.Resume();
  recorder.Frame();
  recorder.Quit();
  EXPECT_TRUE(recorder.ok());
  const std::string text = out.str();
  // Leaves out whatever the recorder writes ahead of the seed line.
  const std::string body = text.substr(text.find("seed"));
  EXPECT_EQ(body,
            "seed 7\nclock 1772884800\nads off\nvideo fail\nnetwork off\nmessaging "
            "on\nplatform-screens on\n"
            "# the save as the session found it\nrequire-empty-save\nstart\n"
            "frames 2\npress 270.5 0.100000001\nmove 271 1\nframes 1\nrelease 271 1\n"
            "key escape\nframes 1\npause\naway 604800.000\naway 1.235\nresume\nframes 1\nquit\n");
  const Script script = Parsed(text);
  // Statement 10 is the press: seven set-up lines, require-empty-save, start and "frames 2" take 0
  // to 9, and the comment line makes no statement. Nine digits, 0.100000001, are enough to get the
  // same float back.
  const Pointer press = std::get<Pointer>(script.statements[10].command);
  EXPECT_EQ(press.point, (engine::Vec2{270.5f, 0.1f})) << "the very float";
}

}  // namespace
