// The `mergefort` command line: global options anywhere on the line, one command, its words.
// Errors are one line "mergefort: ..." on the error stream; usage errors exit 2.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ClientEntry.h"
#include "app/DataDir.h"
#include "app/Result.h"

namespace mergefort {

inline constexpr int kExitUsage = 2;
// The paces a player may ask a window for with --fps.
inline constexpr int kMinFramesPerSecond = 1;
inline constexpr int kMaxFramesPerSecond = 240;

struct GlobalOptions {
  std::optional<std::string> dataDir;  // none: the data folder beside the program
  std::optional<std::string> saveDir;  // none: the default save folder
  std::optional<uint64_t> seed;
  std::optional<int64_t> clockMs;  // UTC
  std::optional<int> framesPerSecond;
  bool help = false;
  bool version = false;
};

struct CommandLine {
  GlobalOptions options;
  std::string command = "play";
  std::vector<std::string> args;  // the words after the command, global options taken out
};

Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args);

using GetEnv = std::function<std::optional<std::string>(std::string_view name)>;
// $XDG_DATA_HOME/mergefort, else $HOME/.local/share/mergefort; none without either.
std::optional<std::string> DefaultSaveDir(const GetEnv& getenv);

struct CliContext {
  std::ostream& out;
  std::ostream& err;
  GetEnv getenv;
  std::function<int64_t()> nowMs;  // the real UTC clock: the start of runs without --clock
  ClientEntry client;
  // Where the program is, to find its data folder when no --data is given.
  std::function<Result<std::filesystem::path>()> program = RunningProgram;
  bool outIsTerminal = false;  // `out` is a terminal: progress may redraw one line in place
};

// Runs the command line (the words after the program name); returns the exit code.
int RunCli(const std::vector<std::string>& args, const CliContext& context);

std::string UsageText();

}  // namespace mergefort
