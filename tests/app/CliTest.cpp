/*
 * Runs commands through RunCli with a fake environment, clock and client, and compares exit codes
 * and printed text, mostly to the letter. Parsing and the default save folder are also tested
 * directly. The other tests set the fields of the Cli helper first, then call it like a function.
 * Scripts, data and saves live in temporary folders, and many tests also check that a refused
 * command left the save folder absent or unchanged.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/Cli.h"
#include "app/Version.h"
#include "engine/Log.h"
#include "engine/PrefsFile.h"
#include "support/InChild.h"
#include "support/TempDir.h"

namespace {

using mergefort::CommandLine;
using mergefort::ParseCommandLine;
using mergefort::testing::TempDir;

// In milliseconds, while `--clock` takes seconds: 1772884800 on the command line must come out as
// this value.
constexpr int64_t kNoon = 1772884800000;  // 2026-03-07T12:00:00Z

// The command line with a fake environment, clock and client; output collected.
class Cli {
 public:
  // Both streams are emptied first, so after a call they hold the text of that call alone.
  int operator()(std::vector<std::string> args) {
    out.str("");
    err.str("");
    // The context is built anew for each call from the fields below, so a test can change the
    // environment, client or program between two calls.
    mergefort::CliContext context{out,
                                  err,
                                  [this](std::string_view name) -> std::optional<std::string> {
                                    auto it = env.find(std::string(name));
                                    // A variable that is not set gives no value, which differs
                                    // from one set to an empty text.
                                    if (it == env.end())
                                      return std::nullopt;
                                    return it->second;
                                  },
                                  [] { return kNoon; },
                                  client,
                                  program};
    return mergefort::RunCli(args, context);
  }
  // Empty unless a test fills it, so without HOME or XDG_DATA_HOME there is no default save
  // folder.
  std::map<std::string, std::string> env;
  // Left without functions it stands for a program built with no desktop client.
  mergefort::ClientEntry client;
  // The real lookup unless a test puts its own function here.
  std::function<mergefort::Result<std::filesystem::path>()> program = mergefort::RunningProgram;
  std::ostringstream out, err;
};

void WriteFile(const std::string& path, const std::string& text) {
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before the next step reads it.
  std::ofstream(path) << text;
}

TEST(CommandLine, TakesGlobalOptionsBeforeAndAfterTheCommand) {
  const struct {
    std::vector<std::string> args;
    std::string command;
    // What is left once the command and the global options are taken out. The command's own
    // options stay here in their order: of `dump f.bin --type Shop_Item --data x` only `--data x`
    // is removed.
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
    // An empty command line means `play`.
    EXPECT_EQ(line.command, c.command);
    EXPECT_EQ(line.args, c.words);
    EXPECT_EQ(line.options.dataDir, c.dataDir);
    EXPECT_EQ(line.options.saveDir, c.saveDir);
    EXPECT_EQ(line.options.seed, c.seed);
    EXPECT_EQ(line.options.clockMs, c.clockMs);
  }
}

TEST(CommandLine, BadOptionsGetOneLineAndExitCodeTwo) {
  // The limits are tried just outside: 0 and 241 for a frame rate of 1 to 240. In `--seed -4` the
  // `-4` is read as the value of the seed and not as another option. Errors in global options
  // start with `mergefort:`, errors in a command's words with the command's name too.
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
      {{"play", "now"}, "mergefort play: usage: mergefort play [--record FILE]\n"},
      {{"play", "--record"}, "mergefort play: usage: mergefort play [--record FILE]\n"},
      {{"run"}, "mergefort run: usage: mergefort run SCRIPT\n"},
      {{"run", "a", "b"}, "mergefort run: usage: mergefort run SCRIPT\n"},
      {{"save"}, "mergefort save: usage: mergefort save show\n"},
      {{"screenshot"}, "mergefort screenshot: usage: mergefort screenshot OUT.png [--script S]\n"},
      {{"screenshot", "a.png", "--zoom"},
       "mergefort screenshot: usage: mergefort screenshot OUT.png [--script S]\n"},
  };
  for (const auto& c : cases) {
    // Neither a client nor HOME is set here, yet `play now` must answer with its usage line: the
    // words are judged before a missing client or save folder is reported.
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
  // Help wins over the command it is given with: the exit code is 0 and nothing is said about the
  // script.
  EXPECT_EQ(cli({"run", "x.mfs", "--help"}), 0);
  for (const char* word :
       {"usage: mergefort", "play", "sim", "run SCRIPT", "screenshot OUT.png",
        "tables build SRC OUT", "tables dump FILE --type ROW", "save show", "--data DIR",
        "--save-dir DIR", "--seed N", "--clock T", "--fps N", "--version"})
    EXPECT_NE(cli.out.str().find(word), std::string::npos) << word;
  // Speaks for the help call only, because that call emptied the stream first.
  EXPECT_EQ(cli.err.str(), "");
}

TEST(CommandLine, TheDefaultSaveFolderFollowsXdg) {
  // A relative or empty XDG_DATA_HOME counts as not set, and the folder falls back to
  // `.local/share` under HOME. With neither variable usable there is no default at all.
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
    // No HOME is set either, but the missing client is what gets reported.
    Cli cli;
    EXPECT_EQ(cli(c.args), mergefort::kExitUsage);
    EXPECT_EQ(cli.err.str(), c.error);
  }
}

TEST(CommandLine, TheClientGetsTheResolvedOptions) {
  // An empty folder is enough, since the fake client loads nothing from it; it only has to exist.
  const TempDir data;
  Cli cli;
  cli.env = {{"HOME", "/home/p"}};
  std::optional<mergefort::LaunchOptions> launched;
  // A starting text no request would carry, so the empty path seen after the first call must have
  // come from the request.
  std::string recordPath = "(none)";
  // Copies what it needs out of the request, for the checks made after the call has returned.
  cli.client.play = [&](const mergefort::PlayRequest& request, std::ostream&) {
    launched = request.launch;
    recordPath = request.recordPath;
    return 0;
  };
  EXPECT_EQ(cli({"--seed", "9", "--fps", "60", "--data", data.str()}), 0) << cli.err.str();
  ASSERT_TRUE(launched);
  EXPECT_EQ(launched->framesPerSecond, 60);
  EXPECT_EQ(launched->dataDir, data.str());
  EXPECT_EQ(launched->saveDir, "/home/p/.local/share/mergefort");
  EXPECT_EQ(launched->seed, 9u);
  // Without `--clock` the option stays empty; the context's own clock is not filled in for it.
  EXPECT_EQ(launched->clockMs, std::nullopt);
  EXPECT_EQ(recordPath, "");
  EXPECT_EQ(cli({"play", "--record", "bug.mfs", "--data", data.str()}), 0) << cli.err.str();
  EXPECT_EQ(recordPath, "bug.mfs");

  // The folder is checked before the client is called, so a wrong path ends as a usage error with
  // one line.
  EXPECT_EQ(cli({"play", "--data", data / "missing"}), mergefort::kExitUsage);
  EXPECT_EQ(cli.err.str(), "mergefort play: --data: no such folder: " + (data / "missing") + "\n");
}

TEST(CommandLine, WithoutDataTheProgramUsesTheFolderBesideItself) {
  const TempDir prefix;
  // Lays out an installed program: `bin` beside `share/mergefort`. The program file itself is not
  // created, as only its path is used.
  std::filesystem::create_directories(prefix.path() / "bin");
  std::filesystem::create_directories(prefix.path() / "share/mergefort");
  Cli cli;
  cli.env = {{"HOME", "/home/p"}};
  cli.program = [&prefix] { return prefix.path() / "bin/mergefort"; };
  std::optional<mergefort::LaunchOptions> launched;
  cli.client.play = [&launched](const mergefort::PlayRequest& request, std::ostream&) {
    launched = request.launch;
    return 0;
  };
  EXPECT_EQ(cli({}), 0) << cli.err.str();
  ASSERT_TRUE(launched);
  // There is no `bin/data`, so the other place is taken.
  EXPECT_EQ(launched->dataDir, prefix / "share/mergefort");

  // With this folder gone neither place exists, and the message has to name both. `sim` and `play`
  // must give the same text after their own names.
  std::filesystem::remove(prefix.path() / "share/mergefort");
  const std::string missing = "no data folder beside the program " + prefix / "bin/mergefort" +
                              ": neither " + prefix / "bin/data" + " nor " +
                              prefix / "share/mergefort" + " is a folder (give --data DIR)\n";
  EXPECT_EQ(cli({"sim", "--minutes", "1"}), mergefort::kExitUsage);
  EXPECT_EQ(cli.err.str(), "mergefort sim: " + missing);
  EXPECT_EQ(cli({"play"}), mergefort::kExitUsage);
  EXPECT_EQ(cli.err.str(), "mergefort play: " + missing);

  // A failed lookup of the program's path is passed on in its own words.
  cli.program = [] { return mergefort::Failure{"cannot tell where the program is"}; };
  EXPECT_EQ(cli({"sim"}), mergefort::kExitUsage);
  EXPECT_EQ(cli.err.str(), "mergefort sim: cannot tell where the program is\n");
  // The command still fails, but on its minutes. That the error does not speak of the program
  // shows that the lookup, which would fail here, is not needed once `--data` is given.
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
  // The script option stands before the output name here and after it in the second call; both
  // orders are accepted.
  EXPECT_EQ(cli({"screenshot", "--script", dir / "s.mfs", "out.png", "--data", dir.str()}), 0)
      << cli.err.str();
  ASSERT_TRUE(request && request->script);
  EXPECT_EQ(request->outPath, "out.png");
  EXPECT_EQ(request->scriptName, dir / "s.mfs");
  // The client receives the script already parsed: one statement for `wait 1` and one for `dump`.
  EXPECT_EQ(request->script->statements.size(), 2u);

  // Cleared so that the last check proves the bad script never reached the client.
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
    // The folder did not exist before, so finding it would mean that a refused run had touched the
    // save.
    EXPECT_FALSE(std::filesystem::exists(save)) << c.error;
  }
  // The script is good here; only the place for the save is missing.
  Cli noHome;
  EXPECT_EQ(noHome({"run", dir / "good.mfs"}), mergefort::kExitUsage);
  EXPECT_EQ(noHome.err.str(),
            "mergefort run: no save folder: give --save-dir, or set XDG_DATA_HOME or HOME\n");
}

TEST(CommandLine, ARunThatCannotLoadTheGameNamesTheLine) {
  const TempDir dir;
  WriteFile(dir / "s.mfs", "# nothing but a wait\nwait 1\n");
  // An empty folder passes the check that the data folder exists, so the failure comes later, from
  // loading the scene. That is why the exit code is 1 and not that of a usage error.
  std::filesystem::create_directory(dir / "data");
  Cli cli;
  EXPECT_EQ(cli({"run", dir / "s.mfs", "--data", dir / "data", "--save-dir", dir / "save"}), 1);
  EXPECT_NE(cli.err.str().find("mergefort run: " + (dir / "s.mfs") +
                               ":2: start: the scene \"Scenes/Loading\" could not be loaded"),
            std::string::npos)
      << cli.err.str();
}

// A save folder holding `values` as prefs.dat (and, when given, `backup` as the backup).
void StoreSave(const std::string& dir, const engine::PrefMap& values,
               const std::optional<engine::PrefMap>& backup = {}) {
  engine::Log log;
  engine::PrefsFile file(dir, log);
  // The order matters: the second write turns the file of the first into the backup, so the
  // backup's values have to be written before the current ones.
  if (backup) {
    EXPECT_TRUE(file.Write(*backup));
  }
  EXPECT_TRUE(file.Write(values));
}

TEST(CommandLine, SaveShowSaysWhatItFoundAndFailsWhenNothingCouldBeRead) {
  const TempDir dir;
  const std::string save = dir / "save";
  // Each case starts with no save folder and makes its own state. The exit code is 0 only if some
  // values could be read, even from the backup, and then they are printed as JSON while warnings
  // go to the error stream.
  const struct {
    const char* what;
    std::function<void()> make;
    int exit;
    std::string out, err;
  } cases[] = {
      {"no folder", [] {}, 1, "",
       "mergefort save: no save folder " + save + ": nothing has been stored there yet\n"},
      {"an empty folder", [&] { std::filesystem::create_directory(save); }, 1, "",
       "mergefort save: nothing is stored in " + save + " yet\n"},
      {"a file, not a folder", [&] { WriteFile(save, "x"); }, 1, "",
       "mergefort save: preferences: the save cannot be used: " + save +
           " is not a folder; nothing in it is read or changed\n"},
      {"a named pipe and no backup",
       [&] {
         // Opening a pipe that nobody writes to would normally block, so the file's kind has to be
         // found out before it is read.
         std::filesystem::create_directory(save);
         ASSERT_EQ(::mkfifo((save + "/prefs.dat").c_str(), 0600), 0);
       },
       1, "",
       "mergefort save: preferences: " + save +
           "/prefs.dat is unusable: is a named pipe, not a regular file\n"
           "mergefort save: preferences: nothing usable in " +
           save +
           "; starting empty\n"
           "mergefort save: no usable save in " +
           save + "\n"},
      {"a damaged file and a good backup",
       [&] {
         // The current file holds 2 and the backup 1. Once the current file is overwritten with 4
         // bytes of junk, the 1 in the output shows that the backup was used.
         StoreSave(save, {{"k", 2}}, engine::PrefMap{{"k", 1}});
         WriteFile(save + "/prefs.dat", "junk");
       },
       0, "{\n  \"k\": {\n    \"type\": \"int\",\n    \"value\": 1\n  }\n}\n",
       "mergefort save: preferences: " + save +
           "/prefs.dat is unusable: truncated: 4 bytes, shorter than the header\n"
           "mergefort save: preferences: loaded the backup " +
           save + "/prefs.dat.bak\n"},
      {"a good save",
       [&] {
         StoreSave(save, {{"k", 2}});
       },
       0, "{\n  \"k\": {\n    \"type\": \"int\",\n    \"value\": 2\n  }\n}\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Also clears a plain file or a pipe left by the case before.
    std::filesystem::remove_all(save);
    c.make();
    Cli cli;
    EXPECT_EQ(cli({"save", "show", "--save-dir", save}), c.exit);
    EXPECT_EQ(cli.out.str(), c.out);
    EXPECT_EQ(cli.err.str(), c.err);
  }
  // Once more from nothing, now to see that the command does not create the folder it was asked to
  // show.
  std::filesystem::remove_all(save);
  Cli cli;
  EXPECT_EQ(cli({"save", "show", "--save-dir", save}), 1);
  EXPECT_FALSE(std::filesystem::exists(save)) << "showing creates nothing";
}

TEST(CommandLine, FilesThatAreNotRegularFilesAreRefusedWithoutWaitingOrReadingForever) {
  const TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // The comma first creates the file, which `truncate` needs, then passes its path. 65 << 20 bytes
  // is 65 MB, one more than a script may have, and the size is set without writing any content.
  ASSERT_EQ(::truncate((WriteFile(dir / "huge.mfs", ""), dir / "huge.mfs").c_str(), 65 << 20), 0);
  const std::string save = dir / "save";
  const struct {
    std::vector<std::string> args;
    // An unreadable script is a usage error, 2, while an unreadable table file is a failure of the
    // command, 1.
    int exit;
    std::string err;
  } cases[] = {
      {{"run", "/dev/zero"},
       2,
       "mergefort run: /dev/zero: cannot read: is a device, not a regular file\n"},
      {{"run", dir / "pipe"},
       2,
       "mergefort run: " + (dir / "pipe") + ": cannot read: is a named pipe, not a regular file\n"},
      {{"run", dir / "huge.mfs"},
       2,
       "mergefort run: " + (dir / "huge.mfs") +
           ": cannot read: is larger than 64 MB, the most a script can be\n"},
      {{"tables", "dump", "/dev/zero", "--type", "Conf_Item"},
       1,
       "mergefort tables dump: cannot read /dev/zero: is a device, not a regular file\n"},
      {{"tables", "dump", dir.str(), "--type", "Conf_Item"},
       1,
       "mergefort tables dump: cannot read " + dir.str() + ": is a folder, not a file\n"},
      {{"tables", "dump", dir / "pipe", "--type", "Conf_Item"},
       1,
       "mergefort tables dump: cannot read " + (dir / "pipe") +
           ": is a named pipe, not a regular file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    Cli cli;
    std::vector<std::string> args = c.args;
    // Added to each command, so a save folder made by mistake would appear at a known path.
    args.insert(args.end(), {"--save-dir", save});
    EXPECT_EQ(cli(args), c.exit);
    EXPECT_EQ(cli.err.str(), c.err);
    EXPECT_FALSE(std::filesystem::exists(save));
  }
}

TEST(CommandLine, ARunOnASaveItCannotUseStopsAndChangesNothing) {
  const TempDir dir;
  const std::string real = dir / "real", link = dir / "link";
  // A save in good order with a backup, so the link is the only reason for refusing it.
  StoreSave(real, {{"PlayerInfo_Level_", 9}}, engine::PrefMap{{"PlayerInfo_Level_", 8}});
  std::filesystem::create_symlink(real, link);
  WriteFile(dir / "play.mfs", "wait 5\n");
  WriteFile(dir / "pref.mfs", "pref PlayerInfo_Gold_ string 5\n");
  // Maps each file name to its bytes, so comparing two results finds changed, added and removed
  // files alike. It reads the real folder, not the link.
  const auto files = [&] {
    std::map<std::string, std::string> contents;
    for (const auto& e : std::filesystem::directory_iterator(real)) {
      std::ifstream in(e.path(), std::ios::binary);
      contents[e.path().filename()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return contents;
  };
  const auto before = files();
  // One script only plays and the other only sets a value: neither way to the save may get through
  // the link.
  for (const char* script : {"play.mfs", "pref.mfs"}) {
    SCOPED_TRACE(script);
    Cli cli;
    EXPECT_EQ(cli({"run", dir / script, "--save-dir", link}), 1);
    EXPECT_NE(cli.err.str().find(link + " is a symbolic link; the save folder must be a folder of "
                                        "its own"),
              std::string::npos)
        << cli.err.str();
    EXPECT_EQ(files(), before);
  }
  // A damaged save, even with its backup good, is not for a `pref` line to write over.
  WriteFile(real + "/prefs.dat", "damaged");
  // Taken after the damage, so the check at the end requires that the broken file stays as it is,
  // along with its backup.
  const auto damaged = files();
  Cli cli;
  EXPECT_EQ(cli({"run", dir / "pref.mfs", "--save-dir", real}), 1);
  EXPECT_NE(cli.err.str().find(":1: pref: the save in " + real +
                               " is damaged (preferences: " + real + "/prefs.dat is unusable"),
            std::string::npos)
      << cli.err.str();
  EXPECT_EQ(files(), damaged);
}

// A run whose save cannot be written plays to its end, then says so and fails.
TEST(CommandLine, RunsWhoseSaveCouldNotBeWrittenFinishThenExitNonZero) {
  const TempDir dir;
  // The dump goes to /dev/null so that it leaves no file, and the restart makes the run go on past
  // the first session with a save that cannot be written.
  WriteFile(dir / "s.mfs", "wait 3\ndump /dev/null\nrestart\nwait 1\n");
  std::filesystem::create_directory(dir / "locked");
  // Root is not held back by permission bits. When the tests run as root, the folder is given to
  // the user the child process will become.
  if (mergefort::testing::RunningAsRoot()) {
    ASSERT_EQ(::chown((dir / "locked").c_str(), mergefort::testing::kNobody, 0), 0);
  }
  ASSERT_EQ(::chmod((dir / "locked").c_str(), 0500), 0);  // its owner may not write in it
  // The child may be another user and has to pass through this folder to reach the script and the
  // locked one.
  ASSERT_EQ(::chmod(dir.str().c_str(), 0755), 0);
  const struct {
    std::vector<std::string> args;
    std::string needle;
  } cases[] = {
      {{"run", dir / "s.mfs"}, "mergefort run: the save could not be written ("},
      {{"sim", "--minutes", "0.1"}, "mergefort sim: the save could not be written ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // Root rights are given up in a child process, so the test process keeps its own for the
    // following case and the clean-up.
    mergefort::testing::RunInChild([&] {
      // Where the rights cannot be dropped the child leaves without checking, as the locked folder
      // would not stop it.
      if (!mergefort::testing::DropRootPrivileges())
        return;
      Cli cli;
      std::vector<std::string> args = c.args;
      // `save` does not exist inside the locked folder, so it is the creation of the folder that
      // fails.
      args.insert(args.end(), {"--save-dir", dir / "locked/save"});
      EXPECT_EQ(cli(args), 1);
      EXPECT_NE(cli.err.str().find(c.needle), std::string::npos) << cli.err.str();
      EXPECT_NE(cli.err.str().find("cannot create the save folder"), std::string::npos)
          << cli.err.str();
    });
  }
  // Lets the owner write again before the temporary folder is cleared away.
  ASSERT_EQ(::chmod((dir / "locked").c_str(), 0700), 0);
}

}  // namespace
