/*
 * Splits the command line into global options and remaining words, then runs the command that the
 * first word names. Global options are recognised wherever they stand and are checked as they are
 * read, so a bad value stops parsing before any command starts. Words that are not global options
 * pass on unchanged, and the chosen command judges its own. Help and version are answered before
 * the command is looked up.
 */
#include "app/Cli.h"

#include <map>
#include <ostream>

#include "app/CliCommands.h"
#include "app/Quoted.h"
#include "app/Version.h"
#include "engine/Clock.h"
#include "engine/NumberText.h"

namespace mergefort {

namespace {

// Applies one global option's value; the option is known.
Status ApplyOption(GlobalOptions& options, std::string_view name, const std::string& value) {
  // Both "--seed=" and --seed followed by an empty word end here, so the branches below can count
  // on some text.
  if (value.empty())
    return Failure{std::string(name) + " needs a value"};
  if (name == "--data") {
    options.dataDir = value;
  } else if (name == "--save-dir") {
    options.saveDir = value;
  } else if (name == "--seed") {
    std::optional<uint64_t> seed = engine::ParseNumber<uint64_t>(value);
    if (!seed)
      return Failure{"--seed: " + Quoted(value) + " is not a whole number from 0"};
    options.seed = seed;
  } else if (name == "--clock") {
    std::string why;
    std::optional<int64_t> ms = engine::ParseUtcToMs(value, &why);
    if (!ms)
      return Failure{"--clock: " + Quoted(value) + " " + why};
    options.clockMs = ms;
  } else if (name == "--fps") {
    std::optional<int> fps = engine::ParseNumber<int>(value);
    // Both limits are allowed: 1 and 240 pass, while 0 and 241 are refused along with text that is
    // not a number.
    if (!fps || *fps < kMinFramesPerSecond || *fps > kMaxFramesPerSecond)
      return Failure{"--fps: " + Quoted(value) + " is not a whole number from " +
                     std::to_string(kMinFramesPerSecond) + " to " +
                     std::to_string(kMaxFramesPerSecond)};
    options.framesPerSecond = fps;
  }
  return Done{};
}

// These names must match the branches of ApplyOption. A name added only here would have its value
// taken and then dropped without an error.
bool TakesValue(std::string_view name) {
  return name == "--data" || name == "--save-dir" || name == "--seed" || name == "--clock" ||
         name == "--fps";
}

}  // namespace

Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const size_t equals = arg.find('=');
    // Cuts "--seed=7" down to "--seed". Without an equals sign, find gives npos and substr keeps
    // the whole word. Words that do not start with two dashes are left whole, so a file name may
    // contain an equals sign.
    const std::string name = arg.starts_with("--") ? arg.substr(0, equals) : arg;
    if (name == "--help" || name == "-h") {
      line.options.help = true;
    } else if (name == "--version") {
      line.options.version = true;
    } else if (TakesValue(name)) {
      std::string value;
      if (equals != std::string::npos) {
        // Only the first equals sign separates, so "--data=a=b" gives the value "a=b".
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next word is taken whatever it looks like, and ++i keeps the loop from reading it
        // again. In "--seed --help" the value is "--help", which then fails as a number instead of
        // showing the help.
        value = args[++i];
      } else {
        return Failure{name + " needs a value"};
      }
      // An option given twice is applied twice, so the later value wins.
      if (Status s = ApplyOption(line.options, name, value); !s.ok())
        return Failure{s.error()};
    } else {
      // An unknown dashed word is kept whole, since it may be a command's own option, such as
      // --record for play.
      words.push_back(arg);
    }
  }
  if (!words.empty()) {
    // Only the first word is checked, because a dashed word there means no command was named:
    // "--record f" fails, while "play --record f" passes. With help or version asked for, the
    // check is skipped so that RunCli can still answer.
    if (words.front().starts_with("-") && !line.options.help && !line.options.version)
      return Failure{"unknown option " + Quoted(words.front())};
    // When there are no words at all, this is skipped and command keeps its default, "play".
    line.command = words.front();
    line.args.assign(words.begin() + 1, words.end());
  }
  return line;
}

std::optional<std::string> DefaultSaveDir(const GetEnv& getenv) {
  // XDG: a relative XDG_DATA_HOME is invalid and to be ignored.
  if (std::optional<std::string> xdg = getenv("XDG_DATA_HOME"); xdg && xdg->starts_with('/'))
    return *xdg + "/mergefort";
  // Reached when XDG_DATA_HOME is unset, empty or relative. HOME only has to be non-empty; it is
  // not checked for being absolute.
  if (std::optional<std::string> home = getenv("HOME"); home && !home->empty())
    return *home + "/.local/share/mergefort";
  return std::nullopt;
}

std::string UsageText() {
  return "usage: mergefort [COMMAND] [OPTIONS]\n"
         "\n"
         "commands:\n"
         "  play [--record FILE]             the game in a window (the default); --record\n"
         "                                   writes the session as a script for `run`\n"
         "  sim [--minutes M] [--report F]   one headless autoplayed run with a balance report\n"
         "  sim --runs N [--jobs J] [--minutes M] [--policy active|casual|idle]\n"
         "      [--report F] [--shard K/N] [--compare DIR_A DIR_B]\n"
         "                                   a balance study of N runs, seeds S ... S+N-1\n"
         "  sim merge SHARD... --report F    the report of a study played in shards\n"
         "  run SCRIPT                       headless scripted scenario\n"
         "  screenshot OUT.png [--script S]  renders the game offscreen, after a script\n"
         "  tables build SRC OUT             compiles the CSV config tables\n"
         "  tables dump FILE --type ROW      prints a compiled table as JSON lines\n"
         "  save show                        prints the stored preferences as JSON\n"
         "\n"
         "options, anywhere on the line:\n"
         "  --data DIR      resource folder (default: data/ beside the program, else\n"
         "                  ../share/mergefort from the program's folder)\n"
         "  --save-dir DIR  save folder (default: $XDG_DATA_HOME/mergefort,\n"
         "                  else ~/.local/share/mergefort)\n"
         "  --seed N        random seed; a study's first (default for run and sim: 1)\n"
         "  --clock T       UTC start time of headless runs: 2026-03-07T12:00:00Z or Unix\n"
         "                  seconds (default: now; for a study 2026-03-07T12:00:00Z)\n"
         "  --fps N         frames a second the window draws (default: 30, as the game\n"
         "                  sets at start-up)\n"
         "  --help          this text\n"
         "  --version       the version\n";
}

int RunCli(const std::vector<std::string>& args, const CliContext& context) {
  Result<CommandLine> parsed = ParseCommandLine(args);
  // A parse error comes before help, so "--seed x --help" reports the seed and exits with
  // kExitUsage.
  if (!parsed.ok()) {
    context.err << "mergefort: " << parsed.error() << "\n";
    return kExitUsage;
  }
  const CommandLine& line = parsed.value();
  if (line.options.help) {
    context.out << UsageText();
    return 0;
  }
  if (line.options.version) {
    context.out << "mergefort " << Version() << "\n";
    return 0;
  }
  using Command = int (*)(const CommandLine&, const CliContext&);
  // Built on the first call that gets this far and kept for later ones. A new command needs an
  // entry here and its own line in UsageText, which is written by hand.
  static const std::map<std::string, Command, std::less<>> commands{
      {"play", RunPlayCommand},        {"sim", RunSimCommand},
      {"run", RunRunCommand},          {"screenshot", RunScreenshotCommand},
      {"tables", RunTablesCliCommand}, {"save", RunSaveCommand},
  };
  auto it = commands.find(line.command);
  if (it == commands.end()) {
    context.err << "mergefort: unknown command " << Quoted(line.command)
                << " (see mergefort --help)\n";
    return kExitUsage;
  }
  return it->second(line, context);
}

}  // namespace mergefort
