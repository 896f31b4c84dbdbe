// The analytics journal of a save: a scripted first minute, read back line by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/AnalyticsEvent.h"
#include "app/Version.h"
#include "app/script/ScriptFile.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "support/FixtureTables.h"
#include "support/TempDir.h"

namespace mergefort {
namespace {

// Each line is parsed on its own, so a line that is not complete JSON, an empty one included,
// throws and fails the test. A journal that cannot be opened gives an empty list, which the
// callers' session counts then catch.
std::vector<nlohmann::json> JournalLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The first steps of a new player, then the rest of the minute: taps, stages, the clock running.
script::RunOutcome PlayTheFirstMinute(script::ScriptRunner& runner, const std::string& dump) {
  // Both scripts run on one runner, so the second goes on in the game as the first left it.
  Result<script::Script> firstSteps =
      script::LoadScriptFile(std::string(MERGEFORT_TEST_DIR) + "/mainview/scripts/first_steps.txt");
  EXPECT_TRUE(firstSteps.ok()) << firstSteps.error();
  script::RunOutcome outcome = runner.Run(firstSteps.value());
  // A first script that failed is handed back as it is. The second would only pile up errors on a
  // screen it does not expect, and the caller prints the message.
  if (outcome.exitCode != 0)
    return outcome;
  // The waits add up to 6 + 6 + 2 + 60 = 74 seconds, which the bounds of 60 and 90 game seconds at
  // the end of the test leave room around. The dump comes last so that it holds the calls of all
  // the steps before it.
  Result<script::Script> rest = script::ParseScript(
      "tap MainView/GroupBottom/BtnQuickBuy\n"
      "wait 6\n"
      "tap MainView/GroupBottom/BtnQuickBuy\n"
      "wait 6\n"
      "drag cell:5 cell:6\n"
      "wait 2\n"
      "tap MainView/GroupBottom/BtnTechShop\n"
      "wait 60\n"
      "dump " +
      dump + "\n");
  EXPECT_TRUE(rest.ok()) << rest.error();
  return runner.Run(rest.value());
}

TEST(AnalyticsJournal, HoldsEveryCallOfAScriptedMinuteInOrder) {
  // The dump goes to a folder of its own, so the save folder holds only what the game writes
  // there.
  testing::TempDir save, out;
  std::ostringstream printed;
  script::RunnerOptions options;
  options.dataDir = testing::kShippedData;
  options.saveDir = save.str();
  options.out = &printed;
  script::ScriptRunner runner(options);
  const std::string dump = (out.path() / "state.json").string();
  const script::RunOutcome outcome = PlayTheFirstMinute(runner, dump);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
  std::ifstream dumpFile(dump);
  const nlohmann::json state = nlohmann::json::parse(dumpFile);
  // The dump was taken before this call and the journal is read after it, so the count below also
  // requires that finishing adds no line.
  runner.Finish();

  const nlohmann::json& calls = state["analytics"];
  // With no calls the comparing loop would pass without checking a thing.
  ASSERT_GE(calls.size(), 5u) << calls.dump();
  const std::vector<nlohmann::json> all = JournalLines(save.path() / AnalyticsEvent::kJournalName);
  // The scenario restarts once: two sessions, each opened by a session line; the dump holds the
  // calls of the second.
  size_t last = 0;
  int sessions = 0;
  // Leaves `last` at the latest session line: everything from there to the end of the file belongs
  // to the second session.
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i]["kind"] == "session") {
      last = i;
      ++sessions;
    }
  }
  ASSERT_EQ(sessions, 2);
  EXPECT_EQ(all[1]["name"], "After_Logo") << "the loading screen's calls come first";
  const std::vector<nlohmann::json> lines(all.begin() + static_cast<std::ptrdiff_t>(last),
                                          all.end());
  ASSERT_EQ(lines.size(), calls.size() + 1) << "a session line, then one line per call";
  EXPECT_EQ(lines[0]["version"], Version());
  std::set<std::string> kinds;
  for (size_t i = 0; i < calls.size(); ++i) {
    const nlohmann::json& line = lines[i + 1];
    SCOPED_TRACE(line.dump());
    EXPECT_EQ(line["seq"], i + 1);
    for (const char* key : {"kind", "name", "services"})
      EXPECT_EQ(line[key], calls[i][key]) << key;
    // A call without a value lacks the key, so both sides fall back to the empty text and a
    // missing value equals an empty one.
    EXPECT_EQ(line.value("value", ""), calls[i].value("value", ""));
    // The first call has only the session line before it, so frames are compared from the second
    // call on.
    if (i > 0) {
      EXPECT_GE(line["frame"], lines[i]["frame"]);
    }
    kinds.insert(line["kind"].get<std::string>());
  }
  // Named and by-id calls both reach the file, the named ones with the services they reached.
  EXPECT_TRUE(kinds.count("event") && kinds.count("eventById")) << calls.dump();
  EXPECT_LE(state["time"]["gameSeconds"].get<double>(), 90);
  EXPECT_GE(state["time"]["gameSeconds"].get<double>(), 60);
}

TEST(AnalyticsJournal, EachSessionOfASaveAppendsItsOwn) {
  testing::TempDir save;
  std::ostringstream printed;
  script::RunnerOptions options;
  options.dataDir = testing::kShippedData;
  options.saveDir = save.str();
  options.out = &printed;
  script::ScriptRunner runner(options);
  // `start` and `restart` each open a session on the same save folder, so a journal begun anew at
  // the restart would show one session line instead of two.
  Result<script::Script> script = script::ParseScript("start\nwait 1\nrestart\nwait 1\n");
  ASSERT_TRUE(script.ok()) << script.error();
  ASSERT_EQ(runner.Run(script.value()).exitCode, 0);
  runner.Finish();
  int sessions = 0;
  for (const nlohmann::json& line : JournalLines(save.path() / AnalyticsEvent::kJournalName))
    sessions += line["kind"] == "session" ? 1 : 0;
  EXPECT_EQ(sessions, 2);
}

}  // namespace
}  // namespace mergefort
