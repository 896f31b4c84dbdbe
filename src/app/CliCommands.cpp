/*
 * Carries out the commands that RunCli dispatches to. Each one checks its words and gathers the
 * folders it needs, then either hands the work to the client, the simulator, the script runner or
 * the table tools, or prints the stored save itself. Failures found before the work starts go
 * through one helper, which prints a line and gives the usage exit code. The order of the checks
 * matters, since a command that fails early should not have touched the player's save.
 */
#include "app/CliCommands.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <thread>

#include "app/SaveFile.h"
#include "app/script/ScriptFile.h"
#include "app/script/ScriptRunner.h"
#include "app/sim/SimCommand.h"
#include "app/tables/TablesCommand.h"

namespace mergefort {

namespace {

// Returns the exit code as well as printing, so a caller can report and leave in a single return
// statement.
int UsageError(const CliContext& context, std::string_view command, std::string_view message) {
  context.err << "mergefort " << command << ": " << message << "\n";
  return kExitUsage;
}

// The folder is only chosen here, not created or checked for existence; a folder given with
// --save-dir wins over the environment.
Result<std::string> SaveDirOf(const CommandLine& line, const CliContext& context) {
  if (line.options.saveDir)
    return *line.options.saveDir;
  if (std::optional<std::string> dir = DefaultSaveDir(context.getenv))
    return *dir;
  return Failure{"no save folder: give --save-dir, or set XDG_DATA_HOME or HOME"};
}

// The folder given with --data, else the one beside the program.
Result<std::string> DataDirOf(const CommandLine& line, const CliContext& context) {
  if (const std::optional<std::string>& given = line.options.dataDir) {
    std::error_code ec;
    // With the error code passed in, a path that cannot be examined gives false instead of
    // throwing, so it gets the same message as a missing folder.
    if (!std::filesystem::is_directory(*given, ec))
      return Failure{"--data: no such folder: " + *given};
    return *given;
  }
  // The program's own location is asked for only when --data is absent, so a failure to find it
  // cannot stop a run that names its folder.
  Result<std::filesystem::path> program = context.program();
  if (!program.ok())
    return Failure{program.error()};
  return DataDirBeside(program.value());
}

// The save folder is settled first, so when both folders are missing the error is about that one.
Result<LaunchOptions> LaunchOf(const CommandLine& line, const CliContext& context) {
  Result<std::string> saveDir = SaveDirOf(line, context);
  if (!saveDir.ok())
    return Failure{saveDir.error()};
  Result<std::string> dataDir = DataDirOf(line, context);
  if (!dataDir.ok())
    return Failure{dataDir.error()};
  return LaunchOptions{dataDir.value(), saveDir.value(), line.options.seed, line.options.clockMs,
                       line.options.framesPerSecond};
}

}  // namespace

int RunPlayCommand(const CommandLine& line, const CliContext& context) {
  PlayRequest request;
  for (size_t i = 0; i < line.args.size(); ++i) {
    // A --record that is the last word, or has an empty word after it, falls through to the usage
    // message. If it is given twice, the later file is used.
    if (line.args[i] == "--record" && i + 1 < line.args.size() && !line.args[i + 1].empty())
      request.recordPath = line.args[++i];
    else
      return UsageError(context, "play", "usage: mergefort play [--record FILE]");
  }
  if (!context.client.play)
    return UsageError(context, "play", "the desktop client is not built yet");
  Result<LaunchOptions> launch = LaunchOf(line, context);
  if (!launch.ok())
    return UsageError(context, "play", launch.error());
  request.launch = launch.value();
  return context.client.play(request, context.err);
}

int RunSimCommand(const CommandLine& line, const CliContext& context) {
  Result<std::string> dataDir = DataDirOf(line, context);
  if (!dataDir.ok())
    return UsageError(context, "sim", dataDir.error());
  // Only a folder named on the command line holds the simulated save; by default it stays in
  // memory, away from the player's own.
  const LaunchOptions launch{dataDir.value(), line.options.saveDir.value_or(""), line.options.seed,
                             line.options.clockMs};
  // hardware_concurrency may return 0 when the number is unknown, and the maximum turns that into
  // one core.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return sim::RunSim(line.args, launch, context.nowMs(),
                     {context.out, context.err, context.outIsTerminal, cores});
}

int RunRunCommand(const CommandLine& line, const CliContext& context) {
  if (line.args.size() != 1 || line.args.front().starts_with("--"))
    return UsageError(context, "run", "usage: mergefort run SCRIPT");
  // Everything that can be wrong with the command is checked before the first session opens
  // the save, so a failed start leaves the save untouched.
  const std::string& path = line.args.front();
  Result<script::Script> script = script::LoadScriptFile(path);
  if (!script.ok())
    return UsageError(context, "run", script.error());
  Result<LaunchOptions> launch = LaunchOf(line, context);
  if (!launch.ok())
    return UsageError(context, "run", launch.error());
  script::RunnerOptions options = script::HeadlessRunnerOptions(launch.value(), context.nowMs());
  options.out = &context.out;
  options.logSink = engine::StreamSink(context.err, engine::LogLevel::Warning);
  script::ScriptRunner runner(std::move(options));
  const script::RunOutcome outcome = runner.Run(script.value());
  // Finish runs even after a failed script, and before the save's problem is read below.
  runner.Finish();
  if (outcome.exitCode != 0)
    context.err << "mergefort run: " << path << ":" << outcome.message << "\n";
  // A save problem turns a successful run into exit code 1 but does not hide the script's own
  // failure: outcome 0 becomes 1, while an outcome of 2 stays 2. Both messages are printed when
  // both went wrong.
  if (const std::string problem = runner.saveWrites().Problem(); !problem.empty()) {
    context.err << "mergefort run: " << problem << "\n";
    return outcome.exitCode != 0 ? outcome.exitCode : 1;
  }
  return outcome.exitCode;
}

int RunScreenshotCommand(const CommandLine& line, const CliContext& context) {
  ScreenshotRequest request;
  for (size_t i = 0; i < line.args.size(); ++i) {
    const std::string& word = line.args[i];
    // A --script with no word after it fails this test and is caught by the dashes check below,
    // which prints the usage. That branch also refuses a second output path.
    if (word == "--script" && i + 1 < line.args.size()) {
      request.scriptName = line.args[++i];
    } else if (word.starts_with("--") || !request.outPath.empty()) {
      return UsageError(context, "screenshot", "usage: mergefort screenshot OUT.png [--script S]");
    } else {
      request.outPath = word;
    }
  }
  if (request.outPath.empty())
    return UsageError(context, "screenshot", "usage: mergefort screenshot OUT.png [--script S]");
  if (!context.client.screenshot)
    return UsageError(context, "screenshot", "the desktop client is not built yet");
  // An empty script name counts as no script. Otherwise the script is loaded before the folders
  // are looked up, so a bad script is reported first.
  if (!request.scriptName.empty()) {
    Result<script::Script> script = script::LoadScriptFile(request.scriptName);
    if (!script.ok())
      return UsageError(context, "screenshot", script.error());
    request.script = std::move(script.value());
  }
  Result<LaunchOptions> launch = LaunchOf(line, context);
  if (!launch.ok())
    return UsageError(context, "screenshot", launch.error());
  request.launch = launch.value();
  return context.client.screenshot(request, context.out, context.err);
}

// Just the command's own words are passed on. The tables command uses neither the save folder nor
// the data folder, so global options for them have no effect here.
int RunTablesCliCommand(const CommandLine& line, const CliContext& context) {
  return RunTablesCommand(line.args, context.out, context.err);
}

int RunSaveCommand(const CommandLine& line, const CliContext& context) {
  if (line.args.size() != 1 || line.args.front() != "show")
    return UsageError(context, "save", "usage: mergefort save show");
  Result<std::string> saveDir = SaveDirOf(line, context);
  if (!saveDir.ok())
    return UsageError(context, "save", saveDir.error());
  const std::string& dir = saveDir.value();
  const SaveContents save = ReadSave(dir);
  // Problems go to the error stream even when a save was found, which leaves the JSON on the
  // output stream fit for piping into another program.
  for (const engine::LogLine& problem : save.problems)
    context.err << "mergefort save: " << problem.text << "\n";
  using Loaded = engine::PrefsFile::Loaded;
  switch (save.loaded) {
    case Loaded::Main:
    // A backup is printed like the main save and also exits with 0; any difference shows only in
    // the problems printed above.
    case Loaded::Backup:
      context.out << save.prefs.dump(2) << "\n";
      return 0;
    case Loaded::Nothing: {
      std::error_code ec;
      // This choice affects the wording alone, as both messages exit with 1. symlink_status looks
      // at the link itself, so a dangling link counts as present, and so does a path that fails
      // with an error other than not being found.
      const bool folder =
          std::filesystem::symlink_status(dir, ec).type() != std::filesystem::file_type::not_found;
      context.err << "mergefort save: "
                  << (folder ? "nothing is stored in " + dir + " yet"
                             : "no save folder " + dir + ": nothing has been stored there yet")
                  << "\n";
      return 1;
    }
    case Loaded::Damaged:
      context.err << "mergefort save: no usable save in " << dir << "\n";
      return 1;
    case Loaded::Refused:
      return 1;  // the reason is among the problems
  }
  // Reached only if loaded holds a value that none of the cases names, which then counts as a
  // failure.
  return 1;
}

}  // namespace mergefort
