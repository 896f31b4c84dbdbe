/*
 * Turns the host's calls during play into script lines on one output stream. Begin comes first.
 * Frames without input are only counted, and the next pointer event, key press, pause, quit or End
 * writes that count ahead of its own line, which keeps the replay in order. Leaving without Quit
 * or End loses the pending count.
 */
#include "app/script/ScriptRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/Version.h"
#include "app/script/ScriptParser.h"

namespace mergefort::script {

namespace {

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
  // Handled apart because printf may print a sign before nan, while a script knows only nan, inf
  // and -inf.
  if (std::isnan(value))
    return "nan";
  if (std::isinf(value))
    return value > 0 ? "inf" : "-inf";
  char text[32];
  // Nine significant digits bring any float back exactly: 0.1f is written as 0.100000001.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string PointText(engine::Vec2 point) {
  return FloatText(point.x) + " " + FloatText(point.y);
}

}  // namespace

std::string ScriptRecorder::QuotedWord(std::string_view text) {
  std::string word = "\"";
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the < 0x20 test
    // below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      word += '\\';
      word += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      // A raw line break would end the command, so it is written as \x0a.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      word += hex;
    } else {
      word += c;
    }
  }
  return word + "\"";
}

void ScriptRecorder::Begin(const RecordingStart& start) {
  out_ << "# a session recorded by mergefort " << Version() << " (mergefort play --record)\n"
       << "# replay it with: mergefort run FILE --save-dir EMPTY_FOLDER\n"
       << "seed " << start.seed << "\n"
       << "clock " << start.clockMs / 1000 << "\n"
       << "ads " << (start.world.adsAvailable ? "on" : "off") << "\n"
       << "video " << VideoOutcomeName(start.world.videoOutcome) << "\n"
       << "network " << (start.network ? "on" : "off") << "\n"
       << "messaging " << (start.world.messagingAvailable ? "on" : "off") << "\n"
       << "platform-screens " << (start.platformScreens ? "on" : "off") << "\n"
       << "# the save as the session found it\n"
       << "require-empty-save\n";
  // These lines must follow require-empty-save: the first stored preference would make that check
  // fail.
  for (const auto& [key, value] : start.save) {
    out_ << "pref " << QuotedWord(key) << " ";
    if (const int* i = std::get_if<int>(&value))
      out_ << "int " << *i;
    else if (const float* f = std::get_if<float>(&value))
      out_ << "float " << FloatText(*f);
    else
      out_ << "string " << QuotedWord(std::get<std::string>(value));
    out_ << "\n";
  }
  out_ << (start.onLoading ? "start loading\n" : "start\n") << std::flush;
}

// Splits a long idle stretch at the parser's limit: 20000000 frames become 18144000 and 1856000.
// With none pending it writes nothing.
void ScriptRecorder::WriteFrames() {
  while (idleFrames_ > 0) {
    const int64_t frames = std::min<int64_t>(idleFrames_, kMaxFrames);
    out_ << "frames " << frames << "\n";
    idleFrames_ -= frames;
  }
}

void ScriptRecorder::Frame() {
  ++idleFrames_;
}

void ScriptRecorder::Pointer(const engine::PointerEvent& event) {
  // Indexed by the event's kind, so the order must match that enum.
  static constexpr const char* kCommands[] = {"press", "move", "release"};
  WriteFrames();
  out_ << kCommands[static_cast<int>(event.kind)] << " " << PointText(event.position) << "\n";
}

void ScriptRecorder::Key(engine::Key) {
  WriteFrames();
  out_ << "key escape\n";
}

void ScriptRecorder::Pause() {
  WriteFrames();
  out_ << "pause\n" << std::flush;
}

// 700000 s gives 604800 and 95200. A span that rounds to zero milliseconds, or a negative one,
// gives no lines.
std::vector<double> ScriptRecorder::AwayLines(double seconds) {
  std::vector<double> lines;
  for (int64_t ms = std::llround(seconds * 1000); ms > 0;) {
    const int64_t line = std::min<int64_t>(ms, std::llround(kMaxWaitSeconds * 1000));
    lines.push_back(static_cast<double>(line) / 1000);
    ms -= line;
  }
  return lines;
}

// Three decimals hold the whole milliseconds of AwayLines. Pause has already written the pending
// frames, so none are written here.
void ScriptRecorder::Away(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  out_ << "away " << text << "\n";
}

void ScriptRecorder::Resume() {
  out_ << "resume\n";
}

void ScriptRecorder::Quit() {
  WriteFrames();
  out_ << "quit\n" << std::flush;
}

void ScriptRecorder::End() {
  WriteFrames();
  out_ << std::flush;
}

bool ScriptRecorder::ok() const {
  return static_cast<bool>(out_);
}

}  // namespace mergefort::script
