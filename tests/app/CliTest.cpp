#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Cli.h"
#include "app/Version.h"
#include "support/TempDir.h"

namespace {

using mergefort::CommandLine;
using mergefort::ParseCommandLine;
using mergefort::testing::TempDir;

constexpr int64_t kNoon = 1772884800000;  // 2026-03-07T12:00:00Z

// The command line with a fake environment, clock and client; output collected.
class Cli {
 public:
  int operator()(std::vector<std::string> args) {
    out.str("");
    err.str("");
    mergefort::CliContext context{out,
                                  err,
                                  [this](std::string_view name) -> std::optional<std::string> {
                                    auto it = env.find(std::string(name));
                                    if (it == env.end())
                                      return std::nullopt;
                                    return it->second;
                                  },
                                  [] { return kNoon; },
                                  client,
                                  program};
    return mergefort::RunCli(args, context);
  }
  std::map<std::string, std::string> env;
  mergefort::ClientEntry client;
  std::function<mergefort::Result<std::filesystem::path>()> program = mergefort::RunningProgram;
  std::ostringstream out, err;
};

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

TEST(CommandLine, TakesGlobalOptionsBeforeAndAfterTheCommand) {
  const struct {
    std::vector<std::string> args;
    std::string command;
    std::vector<std::string> words;
    std::optional<std::string> dataDir;  // none: beside the program
    std::optional<std::string> saveDir;
    std::optional<uint64_t> seed;
    std::optional<int64_t> clockMs;
  } cases[] = {
      {{}, "play", {}, {}, {}, {}, {}},
      {{"run", "a.mfs", "--seed", "3"}, "run", {"a.mfs"}, {}, {}, 3u, {}},
      {{"--data=d", "run", "--clock", "2026-03-07T12:00:00Z", "s"},
       "run",
       {"s"},
       "d",
       {},
       {},
       kNoon},
      {{"--clock=1772884800", "--save-dir", "sv", "save", "show"},
       "save",
       {"show"},
       {},
       "sv",
       {},
       kNoon},
      {{"tables", "dump", "f.bin", "--type", "Shop_Item", "--data", "x"},
       "tables",
       {"dump", "f.bin", "--type", "Shop_Item"},
       "x",
       {},
       {},
       {}},
  };
  for (const auto& c : cases) {
    auto parsed = ParseCommandLine(c.args);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const CommandLine& line = parsed.value();
    EXPECT_EQ(line.command, c.command);
    EXPECT_EQ(line.args, c.words);
    EXPECT_EQ(line.options.dataDir, c.dataDir);
    EXPECT_EQ(line.options.saveDir, c.saveDir);
    EXPECT_EQ(line.options.seed, c.seed);
    EXPECT_EQ(line.options.clockMs, c.clockMs);
  }
}

TEST(CommandLine, BadOptionsGetOneLineAndExitCodeTwo) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"run", "--seed"}, "mergefort: --seed needs a value\n"},
      {{"--seed", "-4", "run", "x"}, "mergefort: --seed: \"-4\" is not a whole number from 0\n"},
      {{"--clock", "tuesday"},
       "mergefort: --clock: \"tuesday\" is not a UTC time (2026-03-07T12:00:00Z or Unix "
       "seconds)\n"},
      {{"--data="}, "mergefort: --data needs a value\n"},
      {{"--fps", "0"}, "mergefort: --fps: \"0\" is not a whole number from 1 to 240\n"},
      {{"--fps=241"}, "mergefort: --fps: \"241\" is not a whole number from 1 to 240\n"},
      {{"--frobnicate", "run"}, "mergefort: unknown option \"--frobnicate\"\n"},
      {{"frobnicate"}, "mergefort: unknown command \"frobnicate\" (see mergefort --help)\n"},
      {{"play", "now"}, "mergefort play: takes no words, got \"now\"\n"},
      {{"run"}, "mergefort run: usage: mergefort run SCRIPT\n"},
      {{"run", "a", "b"}, "mergefort run: usage: mergefort run SCRIPT\n"},
      {{"save"}, "mergefort save: usage: mergefort save show\n"},
      {{"screenshot"}, "mergefort screenshot: usage: mergefort screenshot OUT.png [--script S]\n"},
      {{"screenshot", "a.png", "--zoom"},
       "mergefort screenshot: usage: mergefort screenshot OUT.png [--script S]\n"},
  };
  for (const auto& c : cases) {
    Cli cli;
    EXPECT_EQ(cli(c.args), mergefort::kExitUsage) << c.args.front();
    EXPECT_EQ(cli.err.str(), c.error);
    EXPECT_EQ(cli.out.str(), "");
  }
}

TEST(CommandLine, HelpAndVersion) {
  Cli cli;
  EXPECT_EQ(cli({"--version"}), 0);
  EXPECT_EQ(cli.out.str(), std::string("mergefort ") + mergefort::Version() + "\n");
  EXPECT_EQ(cli({"run", "x.mfs", "--help"}), 0);
  for (const char* word :
       {"usage: mergefort", "play", "sim", "run SCRIPT", "screenshot OUT.png",
        "tables build SRC OUT", "tables dump FILE --type ROW", "save show", "--data DIR",
        "--save-dir DIR", "--seed N", "--clock T", "--fps N", "--version"})
    EXPECT_NE(cli.out.str().find(word), std::string::npos) << word;
  EXPECT_EQ(cli.err.str(), "");
}

TEST(CommandLine, TheDefaultSaveFolderFollowsXdg) {
  const struct {
    std::map<std::string, std::string> env;
    std::optional<std::string> dir;
  } cases[] = {
      {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/mergefort"},
      {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.local/share/mergefort"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/mergefort"},
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/mergefort"},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto getenv = [&c](std::string_view name) -> std::optional<std::string> {
      auto it = c.env.find(std::string(name));
      return it == c.env.end() ? std::nullopt : std::optional(it->second);
    };
    EXPECT_EQ(mergefort::DefaultSaveDir(getenv), c.dir);
  }
}

TEST(CommandLine, CommandsWithoutTheirProgramSaySo) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "mergefort play: the desktop client is not built yet\n"},
      {{"play"}, "mergefort play: the desktop client is not built yet\n"},
      {{"screenshot", "out.png"}, "mergefort screenshot: the desktop client is not built yet\n"},
  };
  for (const auto& c : cases) {
    Cli cli;
    EXPECT_EQ(cli(c.args), mergefort::kExitUsage);
    EXPECT_EQ(cli.err.str(), c.error);
  }
}

TEST(CommandLine, TheClientGetsTheResolvedOptions) {
  const TempDir data;
  Cli cli;
  cli.env = {{"HOME", "/home/p"}};
  std::optional<mergefort::LaunchOptions> launched;
  cli.client.play = [&launched](const mergefort::LaunchOptions& launch, std::ostream&) {
    launched = launch;
    return 0;
  };
  EXPECT_EQ(cli({"--seed", "9", "--fps", "60", "--data", data.str()}), 0) << cli.err.str();
  ASSERT_TRUE(launched);
  EXPECT_EQ(launched->framesPerSecond, 60);
  EXPECT_EQ(launched->dataDir, data.str());
  EXPECT_EQ(launched->saveDir, "/home/p/.local/share/mergefort");
  EXPECT_EQ(launched->seed, 9u);
  EXPECT_EQ(launched->clockMs, std::nullopt);

  EXPECT_EQ(cli({"play", "--data", data / "missing"}), mergefort::kExitUsage);
  EXPECT_EQ(cli.err.str(), "mergefort play: --data: no such folder: " + (data / "missing") + "\n");
}

TEST(CommandLine, WithoutDataTheProgramUsesTheFolderBesideItself) {
  const TempDir prefix;
  std::filesystem::create_directories(prefix.path() / "bin");
  std::filesystem::create_directories(prefix.path() / "share/mergefort");
  Cli cli;
  cli.env = {{"HOME", "/home/p"}};
  cli.program = [&prefix] { return prefix.path() / "bin/mergefort"; };
  std::optional<mergefort::LaunchOptions> launched;
  cli.client.play = [&launched](const mergefort::LaunchOptions& launch, std::ostream&) {
    launched = launch;
    return 0;
  };
  EXPECT_EQ(cli({}), 0) << cli.err.str();
  ASSERT_TRUE(launched);
  EXPECT_EQ(launched->dataDir, prefix / "share/mergefort");

  std::filesystem::remove(prefix.path() / "share/mergefort");
  const std::string missing = "no data folder beside the program " + prefix / "bin/mergefort" +
                              ": neither " + prefix / "bin/data" + " nor " +
                              prefix / "share/mergefort" + " is a folder (give --data DIR)\n";
  EXPECT_EQ(cli({"sim", "--minutes", "1"}), mergefort::kExitUsage);
  EXPECT_EQ(cli.err.str(), "mergefort sim: " + missing);
  EXPECT_EQ(cli({"play"}), mergefort::kExitUsage);
  EXPECT_EQ(cli.err.str(), "mergefort play: " + missing);

  cli.program = [] { return mergefort::Failure{"cannot tell where the program is"}; };
  EXPECT_EQ(cli({"sim"}), mergefort::kExitUsage);
  EXPECT_EQ(cli.err.str(), "mergefort sim: cannot tell where the program is\n");
  EXPECT_EQ(cli({"sim", "--data", prefix.str(), "--minutes", "x"}), mergefort::kExitUsage)
      << "--data needs no program path";
  EXPECT_EQ(cli.err.str().find("program"), std::string::npos) << cli.err.str();
}

TEST(CommandLine, ScreenshotHandsTheParsedScriptToTheClient) {
  const TempDir dir;
  WriteFile(dir / "s.mfs", "wait 1\ndump\n");
  WriteFile(dir / "bad.mfs", "wait 1\nfly\n");
  Cli cli;
  cli.env = {{"HOME", "/home/p"}};
  std::optional<mergefort::ScreenshotRequest> request;
  cli.client.screenshot = [&request](const mergefort::ScreenshotRequest& r, std::ostream&,
                                     std::ostream&) {
    request = r;
    return 0;
  };
  EXPECT_EQ(cli({"screenshot", "--script", dir / "s.mfs", "out.png", "--data", dir.str()}), 0)
      << cli.err.str();
  ASSERT_TRUE(request && request->script);
  EXPECT_EQ(request->outPath, "out.png");
  EXPECT_EQ(request->scriptName, dir / "s.mfs");
  EXPECT_EQ(request->script->statements.size(), 2u);

  request.reset();
  EXPECT_EQ(cli({"screenshot", "out.png", "--script", dir / "bad.mfs"}), mergefort::kExitUsage);
  EXPECT_EQ(cli.err.str(),
            "mergefort screenshot: " + (dir / "bad.mfs") + ":2: unknown command \"fly\"\n");
  EXPECT_FALSE(request);
}

TEST(CommandLine, AFailedRunStartLeavesTheSaveAlone) {
  const TempDir dir;
  const std::string save = dir / "save";
  WriteFile(dir / "bad.mfs", "start\nwait 1\npref Gold int 5\nexpect /x ~= 1\n");
  WriteFile(dir / "good.mfs", "pref Gold int 5\nwait 1\n");
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"run", dir / "bad.mfs", "--save-dir", save},
       "mergefort run: " + (dir / "bad.mfs") +
           ":4: expect: unknown OP \"~=\" (== != < <= > >= "
           "contains)\n"},
      {{"run", dir / "good.mfs", "--save-dir", save, "--clock", "soon"},
       "mergefort: --clock: \"soon\" is not a UTC time (2026-03-07T12:00:00Z or Unix seconds)\n"},
      {{"run", dir / "good.mfs", "--save-dir", save, "--data", dir / "nodata"},
       "mergefort run: --data: no such folder: " + (dir / "nodata") + "\n"},
      {{"run", dir / "none.mfs", "--save-dir", save},
       "mergefort run: " + (dir / "none.mfs") + ": cannot read: No such file or directory\n"},
      {{"run", dir.str(), "--save-dir", save},
       "mergefort run: " + dir.str() + ": is a folder, not a script\n"},
  };
  for (const auto& c : cases) {
    Cli cli;
    EXPECT_EQ(cli(c.args), mergefort::kExitUsage) << c.error;
    EXPECT_EQ(cli.err.str(), c.error);
    EXPECT_FALSE(std::filesystem::exists(save)) << c.error;
  }
  Cli noHome;
  EXPECT_EQ(noHome({"run", dir / "good.mfs"}), mergefort::kExitUsage);
  EXPECT_EQ(noHome.err.str(),
            "mergefort run: no save folder: give --save-dir, or set XDG_DATA_HOME or HOME\n");
}

TEST(CommandLine, ARunThatCannotLoadTheGameNamesTheLine) {
  const TempDir dir;
  WriteFile(dir / "s.mfs", "# nothing but a wait\nwait 1\n");
  std::filesystem::create_directory(dir / "data");
  Cli cli;
  EXPECT_EQ(cli({"run", dir / "s.mfs", "--data", dir / "data", "--save-dir", dir / "save"}), 1);
  EXPECT_NE(cli.err.str().find("mergefort run: " + (dir / "s.mfs") +
                               ":2: start: the scene \"Scenes/Loading\" could not be loaded"),
            std::string::npos)
      << cli.err.str();
}

TEST(CommandLine, SaveShowOfAnEmptySaveCreatesNothing) {
  const TempDir dir;
  Cli cli;
  EXPECT_EQ(cli({"save", "show", "--save-dir", dir / "none"}), 0);
  EXPECT_EQ(cli.out.str(), "{}\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "none"));
}

}  // namespace
