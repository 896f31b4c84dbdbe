/*
 * Runs parsed scripts against a real engine session and checks exit codes, messages, dumps and the
 * state left behind. Most tests go through a small fixture that parses a text and hands it to one
 * runner, which keeps its session, clock and settings from one call to the next. Lines that need a
 * game start it themselves, so many scripts have no start line. Time comes from the script and not
 * from the wall clock, which lets the tests expect exact frames and milliseconds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/PointerActions.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "platform/RatingPrompt.h"
#include "support/LogGuard.h"
#include "support/TempDir.h"

namespace {

using mergefort::script::ParseScript;
using mergefort::script::RunnerOptions;
using mergefort::script::RunOutcome;
using mergefort::script::ScriptRunner;
using mergefort::testing::LogGuard;
using mergefort::testing::TempDir;

constexpr int64_t kNoon = 1772884800000;  // 2026-03-07T12:00:00Z

// A runner on a bare scene (the frame loop, clock, save and dump without game content) with its
// own save folder; `dump` output is collected.
class ScriptedGame {
 public:
  ScriptedGame() : runner_(Options()) {}
  // Repeated calls go to the same runner, so a test can run some lines, touch the live session and
  // run more. A text that does not parse gives exit code 2, apart from the 1 of a line that fails
  // while running.
  RunOutcome operator()(const std::string& text) {
    auto script = ParseScript(text);
    EXPECT_TRUE(script.ok()) << (script.ok() ? "" : script.error());
    return script.ok() ? runner_.Run(script.value()) : RunOutcome{2, script.error()};
  }
  nlohmann::json LastDump() const {
    std::string text = out_.str();
    // Finds the last dump by a brace at the start of a line, which relies on nested objects never
    // opening there. A single dump at the very start has no newline before it, so then the whole
    // text is parsed.
    size_t start = text.rfind("\n{");
    return nlohmann::json::parse(start == std::string::npos ? text : text.substr(start + 1));
  }
  std::string output() const { return out_.str(); }
  ScriptRunner& runner() { return runner_; }
  const TempDir& save() const { return save_; }

 private:
  RunnerOptions Options() {
    RunnerOptions options;
    options.saveDir = save_.str();
    options.clockMs = kNoon;
    options.scene = "";
    options.out = &out_;
    options.logSink = errors_.LogSink();
    return options;
  }
  // The order of these members matters. Options() runs while runner_ is being built and uses the
  // three above it, so runner_ must stay last; it is then also destroyed first, while the folder,
  // stream and log sink still exist.
  LogGuard errors_;
  TempDir save_;
  std::ostringstream out_;
  ScriptRunner runner_;
};

TEST(ScriptRun, RunsAScenarioAndChecksItsState) {
  ScriptedGame run;
  // The game runs at 30 frames a second: wait 2 makes 60 frames and frames 3 brings them to 63,
  // which is 2.1 seconds of game time.
  RunOutcome outcome =
      run("seed 5\n"
          "clock 2026-03-07T08:00:00Z\n"
          "start\n"
          "wait 2\n"
          "frames 3\n"
          "dump\n"
          "expect /time/frame == 63\n"
          "expect /time/gameSeconds == 2.1\n"
          "expect /time/utc contains 2026-03-07T08:00:02.\n"
          "expect /log/errors == 0\n"
          "expect /views == []\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  const nlohmann::json dump = run.LastDump();
  EXPECT_EQ(dump["time"]["frame"], 63);
  // 1772870400 is 08:00:00 on that day in Unix seconds. Integer division drops the tenth of a
  // second, leaving 2.
  EXPECT_EQ(dump["time"]["utcMs"].get<int64_t>() / 1000, 1772870400 + 2);
  for (const char* section :
       {"time", "prefs", "log", "platform", "views", "tips", "sounds", "analytics"})
    EXPECT_TRUE(dump.contains(section)) << section;
  EXPECT_FALSE(dump.contains("ui"));
}

TEST(ScriptRun, AFailedExpectationShowsBothSidesAndStopsTheRun) {
  ScriptedGame run;
  // The last line must not run: the frame count is still 0 afterwards, and the session stays open
  // for a look at its state.
  RunOutcome outcome = run("start\nexpect /time/frame == 5\nframes 1\n");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.message, "2: expect /time/frame == 5: actual 0, expected 5");
  ASSERT_NE(run.runner().session(), nullptr);
  EXPECT_EQ(run.runner().session()->engine().time().frameCount, 0);

  ScriptedGame missing;
  // A path that leads nowhere is not the same as null, so this fails even though null is what it
  // expects.
  outcome = missing("expect /board/0/piece == null");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.message,
            "1: expect /board/0/piece == null: nothing at /board/0/piece, "
            "expected null");
}

TEST(ScriptRun, SetUpCommandsDoNotStartTheGame) {
  ScriptedGame run;
  RunOutcome outcome = run("seed 3\nclock 0\nads off\nvideo showfail\nnetwork off\naway 10\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  EXPECT_EQ(run.runner().session(), nullptr);
  // The second run picks up what the first one set. Its dump line starts the game, and clock 0
  // plus away 10 gives 10000 ms.
  outcome =
      run("dump\n"
          "expect /time/utcMs == 10000\n"
          "expect /platform == {\"ads\": false, \"video\": \"showfail\", \"network\": false, "
          "\"messaging\": true}\n"
          "network on\n"
          "expect /platform/network == true\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
}

TEST(ScriptRun, TheClockGoesOnAcrossSessionsAndAwayMovesIt) {
  ScriptedGame run;
  // From noon, 600 seconds lead to 1772885400000, another 3600 to 1772889000000 and the last 60 to
  // 1772889060000. Quitting and starting again resets the frame count but not the clock.
  RunOutcome outcome =
      run("start\n"
          "pause\n"
          "away 600\n"
          "resume\n"
          "expect /time/utcMs == 1772885400000\n"
          "quit\n"
          "away 3600\n"
          "start\n"
          "expect /time/utcMs == 1772889000000\n"
          "expect /time/frame == 0\n"
          "pause\n"
          "away 60\n"
          "restart\n"
          "expect /time/utcMs == 1772889060000\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  ASSERT_NE(run.runner().session(), nullptr);
  EXPECT_EQ(run.runner().session()->options().saveDir, run.save().str());
  // The session was paused when restart came; the new one does not inherit that.
  EXPECT_FALSE(run.runner().session()->paused());
}

TEST(ScriptRun, LinesThatDoNotFitTheGamesStateFailWithTheirLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"start\nstart", "2: start: the game is already running"},
      {"pause\npause", "2: pause: the game is already paused"},
      {"resume", "1: resume: the game is not paused"},
      {"start\naway 5", "2: away: the game is running; pause or quit it first"},
      {"pause\nwait 1", "2: wait: the game is paused; resume it first"},
      {"pause\nclick 1 1", "2: click: the game is paused; resume it first"},
      {"pause\nkey escape", "2: key: the game is paused; resume it first"},
      {"start\npref Gold int 1",
       "2: pref: the game is running; store preferences before start or after quit"},
      {"pause\nseed 2", "2: seed: the game is running; set the seed before start or after quit"},
      {"start\nclock 0", "2: clock: the game is running; set the clock before start or after quit"},
      {"tap MainView/BtnShop", "1: tap: no object at \"MainView/BtnShop\""},
      {"drag cell:0 cell:1",
       "1: drag: cell:0: there is no board (the main screen has not built it)"},
      {"rate 3", "1: rate: no rating prompt is showing"},
      {"pause\nrate 3", "2: rate: the game is paused; resume it first"},
  };
  for (const auto& c : cases) {
    // A fresh game for each case, so no pause or session carries over into the next.
    ScriptedGame run;
    RunOutcome outcome = run(c.script);
    EXPECT_EQ(outcome.exitCode, 1) << c.script;
    EXPECT_EQ(outcome.message, c.message) << c.script;
  }
}

TEST(ScriptRun, RateAnswersTheShowingPromptOnce) {
  ScriptedGame run;
  ASSERT_EQ(run("start\n").exitCode, 0);
  std::vector<int> answers;
  // The prompt is raised through a static call and not through the runner, so it can be shown
  // between two runs and answered by the next script.
  mergefort::RatingPrompt::Show([&answers](int stars) { answers.push_back(stars); });
  RunOutcome outcome = run("rate 4\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  // The first rate took the prompt away, so this one fails and the callback must not see a second
  // answer.
  outcome = run("rate 2\n");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(answers, std::vector<int>{4});
}

TEST(ScriptRun, ThePointerCommandsReachTheInput) {
  ScriptedGame run;
  ASSERT_EQ(run("start").exitCode, 0);
  std::vector<engine::PointerEvent::Kind> kinds;
  // The handler belongs to the live session, so the game has to be started before it is added and
  // must not restart while events are being collected.
  run.runner().session()->engine().input().AddPointerHandler(
      [&kinds](const engine::PointerEvent& e) { kinds.push_back(e.kind); });
  RunOutcome outcome =
      run("click 1 2\npress 3 4\nmove 5 6\nrelease 7 8\ndrag 1,1 9,9\n"
          "expect /time/frame == 15\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  using K = engine::PointerEvent::Kind;
  // In script order: click gives Down and Up, the next three lines give Down, Move and Up, and the
  // drag opens with Down. Its kDragMoves moves and the final Up are appended below, so a changed
  // constant needs no edit here.
  std::vector<K> expected{K::Down, K::Up, K::Down, K::Move, K::Up, K::Down};
  expected.insert(expected.end(), mergefort::kDragMoves, K::Move);
  expected.push_back(K::Up);
  EXPECT_EQ(kinds, expected);
}

// Asks the app to close, as the quit dialog's "yes" does.
class QuitAsker : public engine::Component {
 public:
  void Update() override { engine::Engine::Get().quitRequested = true; }
};

TEST(ScriptRun, AfterTheGameClosesItselfTheNextLineStartsItAgain) {
  ScriptedGame run;
  ASSERT_EQ(run("start").exitCode, 0);
  engine::GameObject::Create("quitter")->AddComponent<QuitAsker>();
  // The wait ends early once the game closes, and this is no failure. The next line starts a new
  // session at frame 0, without the quitter object. The clock has kept at least the one frame that
  // was played: 1/30 s is 33 ms, hence the 033.
  RunOutcome outcome =
      run("wait 10\nexpect /time/frame == 0\nexpect /time/utcMs >= 1772884800033\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
}

TEST(ScriptRun, TheSameScriptGivesTheSameState) {
  // The clock starts ten seconds before midnight, and 3.3 seconds of waiting plus 42.5 away carry
  // it into the next day, so the run covers a change of date, a pause and a restart.
  const std::string script =
      "seed 11\n"
      "clock 2026-03-07T23:59:50Z\n"
      "wait 3.3\n"
      "click 270 480\n"
      "drag 10,10 300,600\n"
      "pause\n"
      "away 42.5\n"
      "resume\n"
      "frames 7\n"
      "restart\n"
      "wait 12\n"
      "dump --ui\n";
  // Each game has its own save folder, so the second does not begin with what the first one saved.
  ScriptedGame first, second;
  ASSERT_EQ(first(script).exitCode, 0);
  ASSERT_EQ(second(script).exitCode, 0);
  // The whole text is compared, so anything that differs between runs, such as the folder's path
  // or the wall clock, would fail here if it entered a dump.
  EXPECT_EQ(first.output(), second.output());
  EXPECT_TRUE(first.LastDump().contains("ui"));
  EXPECT_EQ(first.LastDump()["time"]["utc"].get<std::string>().substr(0, 10), "2026-03-08");
}

TEST(ScriptRun, DumpWritesAFile) {
  ScriptedGame run;
  const TempDir out;
  const std::string file = out / "state.json";
  ASSERT_EQ(run("dump " + file).exitCode, 0);
  std::ifstream in(file);
  nlohmann::json dump = nlohmann::json::parse(in);
  EXPECT_EQ(dump["time"]["frame"], 0);
  // A dump that names a file writes nothing to the output stream.
  EXPECT_EQ(run.output(), "");

  // Folders on the way to the file are not created; the line fails and passes on the system's
  // reason.
  RunOutcome outcome = run("dump " + (out / "no/such/folder/state.json"));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.message, "1: dump: cannot write " + (out / "no/such/folder/state.json") +
                                 ": No such file or directory");
}

TEST(ScriptRun, AMissingGameSceneFailsTheStart) {
  // The data folder is empty and options.scene keeps its default, so there is no scene to load.
  const TempDir data, save;
  LogGuard errors;
  RunnerOptions options;
  options.dataDir = data.str();
  options.saveDir = save.str();
  options.logSink = errors.LogSink();
  ScriptRunner runner(std::move(options));
  auto script = ParseScript("wait 1");
  ASSERT_TRUE(script.ok());
  RunOutcome outcome = runner.Run(script.value());
  EXPECT_EQ(outcome.exitCode, 1);
  // The script holds nothing but a wait, yet the error names start, because that line had to start
  // the game first. It keeps the line number of the wait.
  EXPECT_EQ(outcome.message,
            "1: start: the scene \"Scenes/Loading\" could not be loaded from " + data.str());
  EXPECT_EQ(runner.session(), nullptr);
}

TEST(ScriptRun, CommandLineOptionsOverrideTheDefaultsOfAHeadlessRun) {
  // Differs from kNoon by 5 ms, so the checks can tell the fallback time from a given one.
  const int64_t now = kNoon + 5;
  // The two empty options fall back to seed 1 and to the time passed in; the call further down
  // sets both, and they win.
  RunnerOptions plain = mergefort::script::HeadlessRunnerOptions({"d", "s", {}, {}}, now);
  EXPECT_EQ(plain.seed, 1u);
  EXPECT_EQ(plain.clockMs, now);
  EXPECT_EQ(plain.dataDir, "d");
  EXPECT_EQ(plain.saveDir, "s");
  RunnerOptions given = mergefort::script::HeadlessRunnerOptions({"d", "s", 8u, kNoon}, now);
  EXPECT_EQ(given.seed, 8u);
  EXPECT_EQ(given.clockMs, kNoon);
}

}  // namespace
