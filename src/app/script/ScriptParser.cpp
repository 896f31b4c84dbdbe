/*
 * Turns script text into a list of commands with their line numbers. ParseScript cuts out a line,
 * StripComment drops its comment, Tokenize splits it into words, and ParseLine looks the first
 * word up in the Commands table, checks the word count and calls that entry's parser. The first
 * failure ends the parse; its message gains the command name in ParseLine and the line number in
 * ParseScript. A Line only views the caller's text, while the resulting commands own their
 * strings.
 */
#include "app/script/ScriptParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>

#include "app/Quoted.h"
#include "engine/Clock.h"
#include "engine/NumberText.h"

namespace mergefort::script {

namespace {

struct Token {
  std::string text;
  // Counts in the raw line, quotes and escapes included, so it leads back from an unescaped word
  // to what was written.
  size_t begin = 0;  // offset of the token in the line
};

// A parsed line: its words, and the raw text from each word to the end of the line (for values
// that may hold blanks).
struct Line {
  std::vector<Token> tokens;
  std::string_view text;
  // The index must be below tokens.size(). Quotes and escapes stay as written, which lets a JSON
  // string reach the JSON parser intact.
  std::string_view RestFrom(size_t index) const { return text.substr(tokens[index].begin); }
};

bool IsBlank(char c) {
  // isspace is undefined for negative values, which bytes of UTF-8 text can be where char is
  // signed.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Also removes the carriage return of a CRLF line, which would otherwise end up in values taken
// with RestFrom.
std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// A # starts a comment only outside quotes and at the line start or after a blank: "wait 1 # x"
// becomes "wait 1", while "tap a#1" keeps its word. The quote and escape rules here must agree
// with those of Tokenize, or the two would disagree on where a word ends.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Skips the escaped character, so that \" does not close the quoted stretch.
    if (quoted && c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == '#' && !quoted && (i == 0 || IsBlank(line[i - 1]))) {
      return TrimRight(line.substr(0, i));
    }
  }
  return TrimRight(line);
}

// The byte of two hex digits at `at`, or none.
std::optional<char> HexByte(std::string_view text, size_t at) {
  if (at + 2 > text.size())
    return std::nullopt;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
  // from_chars stops at the first non-hex character without an error, so "4g" is caught only by
  // the check on the end.
  if (ec != std::errc{} || end != text.data() + at + 2)
    return std::nullopt;
  return static_cast<char>(value);
}

// Words are separated by blanks; a "double-quoted" stretch of a word may hold blanks (and \",
// \\ or \xHH), as in a shell: "UI Root"/MainView is the one word UI Root/MainView.
Result<Line> Tokenize(std::string_view text) {
  Line line{{}, text};
  size_t i = 0;
  while (true) {
    while (i < text.size() && IsBlank(text[i]))
      ++i;
    if (i == text.size())
      return line;
    // The offset is taken before the opening quote is consumed; TextValue looks at that character
    // to tell a quoted word.
    Token token{{}, i};
    bool quoted = false;
    // Quotes may open and close in the middle of a word, and a blank ends it only outside them.
    for (; i < text.size() && (quoted || !IsBlank(text[i])); ++i) {
      if (text[i] == '"') {
        quoted = !quoted;
      } else if (quoted && text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'x') {
        const std::optional<char> byte = HexByte(text, i + 2);
        if (!byte)
          return Failure{"\\x must be followed by two hex digits"};
        token.text += *byte;
        // Lands on the second hex digit; the loop's own step then moves past it.
        i += 3;
      } else {
        // Outside quotes a backslash is an ordinary character and is kept.
        if (quoted && text[i] == '\\' && i + 1 < text.size())
          ++i;
        token.text += text[i];
      }
    }
    if (quoted)
      return Failure{"unterminated quote"};
    // Added even when its text is empty, so "" counts as a word and can stand for an empty key or
    // value.
    line.tokens.push_back(std::move(token));
  }
}

using CommandParser = std::function<Result<Command>(const Line&)>;

// One entry of the command table. ParseLine checks the word count before it calls parse, so a
// parser may index the tokens up to minArgs unchecked; anything beyond that it must test for
// itself.
struct Grammar {
  std::string usage;        // shown when the number of words is wrong
  size_t minArgs, maxArgs;  // words after the command
  CommandParser parse;
};

// Wraps a command without arguments in the Result that a CommandParser has to return.
Result<Command> NoArgs(Command command) {
  return command;
}

Result<double> Seconds(const std::string& text, bool allowNegative) {
  std::optional<double> s = engine::ParseNumber<double>(text);
  if (!s || (*s < 0 && !allowNegative))
    return Failure{Quoted(text) + " is not a number of seconds" +
                   (allowNegative ? "" : " (0 or more)")};
  // The absolute value bounds both directions, as a negative number gets here when allowNegative
  // is set.
  if (std::abs(*s) > kMaxWaitSeconds)
    return Failure{Quoted(text) + " seconds is more than a week"};
  return *s;
}

Result<engine::Vec2> ScreenPoint(const Line& line) {
  std::optional<float> x = engine::ParseNumber<float>(line.tokens[1].text);
  std::optional<float> y = engine::ParseNumber<float>(line.tokens[2].text);
  if (!x || !y)
    return Failure{"X and Y must be numbers (screen pixels)"};
  return engine::Vec2{*x, *y};
}

// Builds the parser for one kind of pointer event. The kind is captured by value, since the parser
// lives on in the table after this call returns.
CommandParser PointerCommand(Pointer::Kind kind) {
  return [kind](const Line& line) -> Result<Command> {
    Result<engine::Vec2> point = ScreenPoint(line);
    if (!point.ok())
      return Failure{point.error()};
    return Command{Pointer{kind, point.value()}};
  };
}

// Builds a parser for an on/off command; make turns the flag into the particular command. The
// words are matched exactly, so "On" is refused.
CommandParser Switch(std::function<Command(bool)> make) {
  return [make](const Line& line) -> Result<Command> {
    const std::string& word = line.tokens[1].text;
    if (word != "on" && word != "off")
      return Failure{"want on or off, not " + Quoted(word)};
    return make(word == "on");
  };
}

Result<Command> ParseSeed(const Line& line) {
  std::optional<uint64_t> seed = engine::ParseNumber<uint64_t>(line.tokens[1].text);
  if (!seed)
    return Failure{Quoted(line.tokens[1].text) + " is not a seed (a whole number from 0)"};
  return Command{Seed{*seed}};
}

Result<Command> ParseClock(const Line& line) {
  std::string why;
  std::optional<int64_t> ms = engine::ParseUtcToMs(line.tokens[1].text, &why);
  // The reason follows the quoted word directly, so it has to read as the rest of that sentence.
  if (!ms)
    return Failure{Quoted(line.tokens[1].text) + " " + why};
  return Command{SetClock{*ms}};
}

Result<Command> ParseWait(const Line& line) {
  Result<double> s = Seconds(line.tokens[1].text, false);
  if (!s.ok())
    return Failure{s.error()};
  return Command{Wait{s.value()}};
}

Result<Command> ParseAway(const Line& line) {
  // Unlike wait, away takes negative seconds, which stand for a clock set back.
  Result<double> s = Seconds(line.tokens[1].text, true);
  if (!s.ok())
    return Failure{s.error()};
  return Command{Away{s.value()}};
}

Result<Command> ParseFrames(const Line& line) {
  std::optional<int> n = engine::ParseNumber<int>(line.tokens[1].text);
  if (!n || *n < 0 || *n > kMaxFrames)
    return Failure{Quoted(line.tokens[1].text) + " is not a number of frames (0 or more)"};
  return Command{Frames{*n}};
}

Result<Command> ParseRate(const Line& line) {
  std::optional<int> stars = engine::ParseNumber<int>(line.tokens[1].text);
  if (!stars || *stars < 1 || *stars > 5)
    return Failure{Quoted(line.tokens[1].text) + " is not a rating (1 to 5 stars)"};
  return Command{Rate{*stars}};
}

Result<Command> ParseTap(const Line& line) {
  // The word count alone does not rule this out, because "" is a word.
  if (line.tokens[1].text.empty())
    return Failure{"empty object path"};
  return Command{Tap{line.tokens[1].text}};
}

Result<Command> ParseDrag(const Line& line) {
  Result<PointerTarget> from = ParsePointerTarget(line.tokens[1].text);
  if (!from.ok())
    return Failure{"FROM: " + from.error()};
  Result<PointerTarget> to = ParsePointerTarget(line.tokens[2].text);
  if (!to.ok())
    return Failure{"TO: " + to.error()};
  return Command{Drag{from.value(), to.value()}};
}

Result<Command> ParseKey(const Line& line) {
  if (line.tokens[1].text != "escape")
    return Failure{"unknown key " + Quoted(line.tokens[1].text) + " (the one key is escape)"};
  return Command{KeyDown{engine::Key::Escape}};
}

Result<Command> ParseVideo(const Line& line) {
  std::optional<VideoOutcome> outcome = VideoOutcomeByName(line.tokens[1].text);
  if (!outcome)
    return Failure{"want reward, fail or showfail, not " + Quoted(line.tokens[1].text)};
  return Command{Video{*outcome}};
}

// A text value: the rest of the line, or the contents of one quoted word (which may be empty).
std::string TextValue(const Line& line, size_t index) {
  // One quoted word gives its unescaped contents; anything else is taken raw, so a  b keeps both
  // blanks and "a" b keeps its quotes.
  if (line.tokens.size() == index + 1 && line.text[line.tokens[index].begin] == '"')
    return line.tokens[index].text;
  return std::string(line.RestFrom(index));
}

Result<Command> ParsePref(const Line& line) {
  // Any key the store can hold, the empty one ("") too: a recorded session writes the save down
  // whole.
  const std::string& key = line.tokens[1].text;
  const std::string& type = line.tokens[2].text;
  // Handled before the one-word check below, as only a string value may span several words.
  if (type == "string")
    return Command{SetPref{key, TextValue(line, 3)}};
  // Four tokens: the command, KEY, type and VALUE.
  if (line.tokens.size() != 4)
    return Failure{"an " + type + " VALUE is one word"};
  const std::string& value = line.tokens[3].text;
  if (type == "int") {
    std::optional<int> i = engine::ParseNumber<int>(value);
    if (!i)
      return Failure{Quoted(value) + " is not a 32-bit integer"};
    // The C++ type passed here selects which kind of preference is stored, so an int and a float
    // of equal value stay distinct.
    return Command{SetPref{key, *i}};
  }
  if (type == "float") {
    std::optional<float> f = engine::ParseNumber<float>(value);
    // A store may hold any float; the words a recorded session writes for those no digits show.
    if (value == "nan")
      f = std::numeric_limits<float>::quiet_NaN();
    else if (value == "inf" || value == "-inf")
      f = std::numeric_limits<float>::infinity() * (value == "inf" ? 1 : -1);
    // Checked only after the special words, which replace whatever the number parser returned for
    // them.
    if (!f)
      return Failure{Quoted(value) + " is not a float"};
    return Command{SetPref{key, *f}};
  }
  return Failure{"unknown type " + Quoted(type) + " (int, float or string)"};
}

// FILE and --ui may come in either order, so each word is sorted by its form rather than its
// position.
Result<Command> ParseDump(const Line& line) {
  Dump dump;
  for (size_t i = 1; i < line.tokens.size(); ++i) {
    const std::string& word = line.tokens[i].text;
    if (word == "--ui") {
      dump.ui = true;
    } else if (word.starts_with("--")) {
      // Quotes are already gone at this point, so even a quoted file name cannot start with --; a
      // path such as ./--x can.
      return Failure{"unknown option " + Quoted(word) + " (the one option is --ui)"};
    } else if (dump.file) {
      return Failure{"one FILE at most"};
    } else if (word.empty()) {
      return Failure{"empty FILE"};
    } else {
      dump.file = word;
    }
  }
  return Command{dump};
}

Result<Command> ParseExpect(const Line& line) {
  const std::string& pointerText = line.tokens[1].text;
  // Also refuses the empty pointer, which the JSON library would accept as the whole document.
  if (!pointerText.starts_with('/'))
    return Failure{"POINTER " + Quoted(pointerText) + " must start with /"};
  nlohmann::json::json_pointer pointer;
  try {
    // The constructor throws on a bad escape; the exception is turned into a Failure like every
    // other parse error here.
    pointer = nlohmann::json::json_pointer(pointerText);
  } catch (const nlohmann::json::exception&) {
    return Failure{"POINTER " + Quoted(pointerText) +
                   " is not a JSON pointer (~ must be ~0 or ~1)"};
  }
  std::optional<ExpectOp> op = ExpectOpByName(line.tokens[2].text);
  if (!op)
    return Failure{"unknown OP " + Quoted(line.tokens[2].text) + " (== != < <= > >= contains)"};
  // Taken raw rather than from the token, whose quotes are gone: == "5" must compare with a string
  // and == 5 with a number.
  const std::string_view value = line.RestFrom(3);
  return Command{ExpectState{pointer, *op, ParseExpectValue(value), std::string(line.RestFrom(1))}};
}

Result<Command> ParseStart(const Line& line) {
  if (line.tokens.size() == 1)
    return Command{Start{}};
  if (line.tokens[1].text == "loading")
    return Command{Start{true}};
  return Failure{"unknown word " + Quoted(line.tokens[1].text) + " (the one word is loading)"};
}

// The table is built on the first call and kept for the rest of the run, so the iterators and
// references ParseLine takes into it stay valid. The entries for pref and expect have no upper
// word limit, because their values may hold blanks.
const std::map<std::string, Grammar, std::less<>>& Commands() {
  using K = Pointer::Kind;
  static const std::map<std::string, Grammar, std::less<>> commands{
      {"seed", {"seed N", 1, 1, ParseSeed}},
      {"clock", {"clock T", 1, 1, ParseClock}},
      {"start", {"start [loading]", 0, 1, ParseStart}},
      {"wait", {"wait SECONDS", 1, 1, ParseWait}},
      {"frames", {"frames N", 1, 1, ParseFrames}},
      {"tap", {"tap PATH", 1, 1, ParseTap}},
      {"click", {"click X Y", 2, 2, PointerCommand(K::Click)}},
      {"press", {"press X Y", 2, 2, PointerCommand(K::Press)}},
      {"move", {"move X Y", 2, 2, PointerCommand(K::Move)}},
      {"release", {"release X Y", 2, 2, PointerCommand(K::Release)}},
      {"drag", {"drag FROM TO", 2, 2, ParseDrag}},
      {"key", {"key escape", 1, 1, ParseKey}},
      {"pause", {"pause", 0, 0, [](const Line&) { return NoArgs(Pause{}); }}},
      {"resume", {"resume", 0, 0, [](const Line&) { return NoArgs(Resume{}); }}},
      {"quit", {"quit", 0, 0, [](const Line&) { return NoArgs(Quit{}); }}},
      {"restart", {"restart", 0, 0, [](const Line&) { return NoArgs(Restart{}); }}},
      {"away", {"away SECONDS", 1, 1, ParseAway}},
      {"ads", {"ads on|off", 1, 1, Switch([](bool on) { return Command{Ads{on}}; })}},
      {"video", {"video reward|fail|showfail", 1, 1, ParseVideo}},
      {"network", {"network on|off", 1, 1, Switch([](bool on) { return Command{Network{on}}; })}},
      {"messaging",
       {"messaging on|off", 1, 1, Switch([](bool on) { return Command{Messaging{on}}; })}},
      {"rate", {"rate N", 1, 1, ParseRate}},
      {"pref", {"pref KEY int|float|string VALUE", 3, SIZE_MAX, ParsePref}},
      {"require-empty-save",
       {"require-empty-save", 0, 0, [](const Line&) { return NoArgs(RequireEmptySave{}); }}},
      {"platform-screens", {"platform-screens on|off", 1, 1, Switch([](bool on) {
                              return Command{PlatformScreens{on}};
                            })}},
      {"dump", {"dump [FILE] [--ui]", 0, 2, ParseDump}},
      {"expect", {"expect POINTER OP VALUE", 3, SIZE_MAX, ParseExpect}},
  };
  return commands;
}

Result<Command> ParseLine(const Line& line) {
  const std::string& name = line.tokens[0].text;
  auto it = Commands().find(name);
  if (it == Commands().end())
    return Failure{"unknown command " + Quoted(name)};
  const Grammar& grammar = it->second;
  // The command itself is not counted: "click 3 4" has three tokens and two arguments.
  const size_t args = line.tokens.size() - 1;
  if (args < grammar.minArgs || args > grammar.maxArgs)
    return Failure{"usage: " + grammar.usage};
  Result<Command> command = grammar.parse(line);
  if (!command.ok())
    return Failure{name + ": " + command.error()};
  return command;
}

}  // namespace

// Parses the whole text or returns the first failure as "LINE: message"; no partial script comes
// back. An empty text gives a script without statements.
Result<Script> ParseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // a byte-order mark some editors write
  // A position equal to the size is still a line, the empty one after a final newline. The last
  // line sets the position to size + 1, which ends the loop: for "a\nb" it goes 0, 2, 4.
  while (at <= text.size()) {
    const size_t newline = text.find('\n', at);
    std::string_view raw =
        text.substr(at, newline == std::string_view::npos ? text.npos : newline - at);
    at = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
    // Counted before blank lines are skipped, so the numbers match those an editor shows.
    ++lineNumber;
    // Comments go first, so an unpaired quote inside one is not reported as unterminated.
    Result<Line> line = Tokenize(StripComment(raw));
    if (!line.ok())
      return Failure{std::to_string(lineNumber) + ": " + line.error()};
    // Blank and comment-only lines stop here; ParseLine relies on there being a first word.
    if (line.value().tokens.empty())
      continue;
    Result<Command> command = ParseLine(line.value());
    if (!command.ok())
      return Failure{std::to_string(lineNumber) + ": " + command.error()};
    script.statements.push_back({lineNumber, std::move(command.value())});
  }
  return script;
}

}  // namespace mergefort::script
