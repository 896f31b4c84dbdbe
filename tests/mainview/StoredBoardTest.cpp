// The stored board against the moments a game can end and the tables it may meet: a merge cut
// short by a quit or a kill at any frame comes back with both pieces or with the merged one (and
// its experience booked exactly once), and a stored piece that the tables cannot show is kept in
// the store until tables that have its level show it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "support/FixtureTables.h"
#include "support/Harness.h"

namespace mergefort {
namespace {

using testing::ExpectErrors;
using testing::FixtureData;
using testing::GuidePlayed;
using testing::Harness;

constexpr int kMerge0 = 5;  // cell list position of merge cell 0
constexpr int kCells = 17;

// A stored board of empty cells but for `pieces` (position -> entry such as "1,2,0").
std::string StoredBoard(const std::map<int, std::string>& pieces) {
  std::string s;
  for (int p = 0; p < kCells; ++p) {
    const auto it = pieces.find(p);
    s += (it != pieces.end() ? it->second : "0") + ";";
  }
  return s;
}

PrefEntries SaveWith(const std::string& board, PrefEntries more = {}) {
  PrefEntries prefs = GuidePlayed(std::move(more));
  prefs.emplace_back("PlayerInfo_ID_", std::string("1"));
  prefs.emplace_back("Player_Cell_Info_", board);
  return prefs;
}

// The levels of the pieces on the board, in ascending order.
std::vector<int> Levels(const nlohmann::json& dump) {
  std::vector<int> levels;
  for (const nlohmann::json& cell : dump["board"]) {
    if (cell.is_object() && cell["piece"].is_object())
      levels.push_back(cell["piece"]["level"].get<int>());
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

double Exp(Harness& h) {
  return h.Dump()["profile"]["NowLevelExp"].get<double>();
}

// How a session ends in the middle of things.
struct Ending {
  const char* name;
  std::function<void(Harness&)> end;
};

const Ending kEndings[] = {
    {"quit", [](Harness& h) { h.Restart(); }},
    // Something else stores the board (a new piece arriving, a level-up), then the process dies.
    {"kill after a save",
     [](Harness& h) {
       EventDispatcher::Instance().InvokeTrigger(EventNameList::OnSaveCellData);
       h.Kill();
     }},
};

// Two level-2 cannons merged, then the session ended `frames` frames on; what comes back.
template <class StartMerge>
void ExpectBothOrMerged(const PrefEntries& prefs, StartMerge start, int frames,
                        const Ending& ending, double expBefore, double expMerged) {
  Harness h({.prefs = prefs});
  h.Wait(1);
  start(h);
  h.Step(frames);
  ending.end(h);
  h.Wait(0.5);  // the new session has restored its board; an auto merge is 2 s away
  const std::vector<int> levels = Levels(h.Dump());
  const double exp = Exp(h);
  if (levels == std::vector<int>{2, 2}) {
    EXPECT_EQ(exp, expBefore) << "both pieces back, no experience booked";
  } else {
    EXPECT_EQ(levels, std::vector<int>{3}) << "neither both pieces nor the merged one";
    EXPECT_EQ(exp, expMerged) << "the merged piece back, its experience booked once";
  }
}

// The experience before a merge and once it is booked, in a session left alone.
template <class StartMerge>
std::pair<double, double> ExpAroundTheMerge(const PrefEntries& prefs, StartMerge start) {
  Harness h({.prefs = prefs});
  h.Wait(1);
  const double before = Exp(h);
  start(h);
  h.Wait(4);
  EXPECT_EQ(Levels(h.Dump()), std::vector<int>{3}) << "the merge itself works";
  return {before, Exp(h)};
}

TEST(StoredBoard, ADragMergeEndedAtAnyFrameComesBackWithBothPiecesOrTheMergedOne) {
  const PrefEntries prefs = SaveWith(StoredBoard({{kMerge0, "1,2,0"}, {kMerge0 + 3, "1,2,0"}}),
                                     {{"PlayerInfo_Gold_", std::string("0")}});
  const auto drag = [](Harness& h) {
    h.Drag("cell:" + std::to_string(kMerge0), "cell:" + std::to_string(kMerge0 + 3));
  };
  const auto [before, merged] = ExpAroundTheMerge(prefs, drag);
  ASSERT_GT(merged, before);
  for (const Ending& ending : kEndings) {
    for (int frames = 0; frames <= 18; ++frames) {
      SCOPED_TRACE(std::string(ending.name) + " " + std::to_string(frames) +
                   " frames after the drop");
      ExpectBothOrMerged(prefs, drag, frames, ending, before, merged);
    }
  }
}

// The case: auto merge running, a restart 2.8 s in.
TEST(StoredBoard, AnAutoMergeEndedAtAnyFrameComesBackWithBothPiecesOrTheMergedOne) {
  const PrefEntries prefs =
      SaveWith(StoredBoard({{kMerge0, "1,2,0"}, {kMerge0 + 3, "1,2,0"}}),
               {{"PlayerInfo_Gold_", std::string("0")}, {"Player_Auto_Merge_Time_", 60}});
  const auto none = [](Harness&) {};
  const auto [before, merged] = ExpAroundTheMerge(prefs, none);
  ASSERT_GT(merged, before);
  for (const Ending& ending : kEndings) {
    // The pair is found 2 s after the boost's first tick, about 1.4 s from here, and flies for
    // 0.5 s; the merge itself takes another 0.5 s.
    for (int frames = 36; frames <= 66; frames += 2) {
      SCOPED_TRACE(std::string(ending.name) + " at frame " + std::to_string(frames));
      ExpectBothOrMerged(prefs, none, frames, ending, before, merged);
    }
  }
}

// The fixture cannon table cut to its first `levels` rows.
std::string CannonTableOf(int levels) {
  std::ifstream in(testing::FixtureTableSources() / "MergeItem_Item.csv");
  std::string csv, line;
  for (int n = 0; n <= levels && std::getline(in, line); ++n)
    csv += line + "\n";
  return csv;
}

// Started once on damaged or older tables, the game keeps the pieces it cannot show where they
// were stored; the next start on the shipped tables shows them again.
TEST(StoredBoard, APieceTheTablesCannotShowIsKeptUntilTablesThatHaveItsLevelShowIt) {
  const struct {
    const char* what;
    int levels;          // rows of the cannon table left; -1: no table file at all
    bool showsLevelTwo;  // the piece of level 2 is shown on the damaged tables
  } cases[] = {{"no cannon table", -1, false},
               {"an empty cannon table", 0, false},
               {"a shorter cannon table", 6, true}};
  const std::string stored =
      StoredBoard({{kMerge0, "1,2,0"}, {kMerge0 + 1, "1,9,1"}, {kMerge0 + 2, "1,12,0"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureData data({{"MergeItem_Item", CannonTableOf(std::max(c.levels, 0))}});
    if (c.levels < 0)
      std::filesystem::remove(data.dataDir() + "/Pack/ExcelData/MergeItem_Item");
    std::string after;
    {
      Harness h({.dataDir = data.dataDir(),
                 .prefs = SaveWith(stored, {{"PlayerInfo_Gold_", std::string("1000000000")}})});
      std::optional<ExpectErrors> missing;
      if (c.levels < 0)
        missing.emplace(h, "MergeItem_Item not Find");
      h.Wait(1);
      const nlohmann::json board = h.Dump()["board"];
      EXPECT_EQ(board[kMerge0 + 1]["piece"], nullptr);
      EXPECT_EQ(board[kMerge0 + 1].value("unshownEntry", nlohmann::json()), "1,9,1");
      EXPECT_EQ(board[kMerge0 + 2].value("unshownEntry", nlohmann::json()), "1,12,0");
      EXPECT_EQ(board[kMerge0]["piece"].is_object(), c.showsLevelTwo);
      int warnings = 0;
      for (const engine::LogLine& line : h.engine().log().lines())
        warnings += line.text.find("kept in the store, not shown") != std::string::npos ? 1 : 0;
      EXPECT_EQ(warnings, c.showsLevelTwo ? 2 : 3) << "one warning a piece";
      // A kill before anything else changes the board keeps them too.
      h.Kill();
      h.Wait(1);
      // New cannons fill the free cells, never the ones the kept pieces take.
      for (int i = 0; i < 12; ++i) {
        h.Tap("MainView/GroupBottom/BtnQuickBuy");
        h.Wait(0.5);
      }
      h.Restart();
      h.Wait(1);
      after = h.engine().prefs().GetString("Player_Cell_Info_");
    }
    std::vector<std::string> entries;
    std::stringstream split(after);
    for (std::string entry; std::getline(split, entry, ';');)
      entries.push_back(entry);
    ASSERT_EQ(entries.size(), static_cast<size_t>(kCells)) << after;
    EXPECT_EQ(entries[kMerge0 + 1], "1,9,1") << after;
    EXPECT_EQ(entries[kMerge0 + 2], "1,12,0") << after;
    EXPECT_EQ(entries[kMerge0], "1,2,0") << after;

    Harness good({.prefs = SaveWith(after)});
    good.Wait(1);
    const nlohmann::json board = good.Dump()["board"];
    EXPECT_EQ(board[kMerge0 + 1]["piece"]["level"], 9);
    EXPECT_EQ(board[kMerge0 + 1]["piece"]["runState"], true);
    EXPECT_EQ(board[kMerge0 + 2]["piece"]["level"], 12);
    EXPECT_EQ(board[kMerge0 + 1].value("unshownEntry", nlohmann::json()), nullptr);
  }
}

}  // namespace
}  // namespace mergefort
