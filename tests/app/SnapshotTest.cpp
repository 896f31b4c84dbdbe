// The player's snapshot reads the game as the state dump shows it, look after look of a real run.
#include "app/sim/Snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameSession.h"
#include "app/StateDump.h"
#include "app/sim/Simulation.h"
#include "support/FixtureTables.h"

namespace mergefort::sim {
namespace {

constexpr int64_t kNoon = 1772884800000;  // 2026-03-07T12:00:00Z

// The dump's sections that show what a snapshot holds.
nlohmann::json DumpSeen(GameSession& session) {
  // ExpectAsDumped reads these sections, several of them with at(), which throws on a missing key.
  // A check on another section needs its name added here.
  return DumpState(
      session,
      {false, {"ads", "board", "goldPerSecond", "guide", "profile", "quickBuy", "stage", "views"}});
}

template <class T>
T At(const nlohmann::json& state, const char* pointer) {
  // A path that is missing or null reads as T{}, that is 0 or false, which is what the snapshot
  // must hold when the game has nothing to show. With quickBuy null, for example, /quickBuy/price
  // is not in the dump and the expected price is 0.
  const nlohmann::json::json_pointer at(pointer);
  return state.contains(at) && !state.at(at).is_null() ? state.at(at).get<T>() : T{};
}

// Values are compared exactly, doubles included. An ASSERT in here returns from this function
// only, so the run goes on and later looks are still compared.
void ExpectAsDumped(const Snapshot& seen, const nlohmann::json& state, double seconds) {
  SCOPED_TRACE("at " + std::to_string(seconds) + " s");
  EXPECT_EQ(seen.videoReady, At<bool>(state, "/ads/ready"));
  EXPECT_EQ(seen.videoOut, At<bool>(state, "/ads/videoOut"));
  // The dump has an object under goldPerSecond just when the snapshot says the main screen is
  // there.
  EXPECT_EQ(seen.mainScreen, state.at("goldPerSecond").is_object());
  EXPECT_EQ(seen.bestFiveGoldPerSecond, At<double>(state, "/goldPerSecond/bestFive"));
  const SeenProfile& p = seen.profile;
  EXPECT_EQ(p.gold, At<double>(state, "/profile/Gold"));
  EXPECT_EQ(p.totalEarnings, At<double>(state, "/profile/TotalEarnings"));
  EXPECT_EQ(p.level, At<int>(state, "/profile/Level"));
  EXPECT_EQ(p.diamonds, At<int>(state, "/profile/Diamonds"));
  EXPECT_EQ(p.crystals, At<int>(state, "/profile/Crystals"));
  EXPECT_EQ(p.highestCannon, At<int>(state, "/profile/UnLockMaxItemLevel"));
  EXPECT_EQ(p.allTimeCannon, At<int>(state, "/profile/TotalUnLockMaxItemLevel"));
  EXPECT_EQ(p.mapLevel, At<int>(state, "/profile/CurMapLevel"));
  EXPECT_EQ(p.doubleSpeedSeconds, At<int>(state, "/profile/DoubleSpeedTime"));
  EXPECT_EQ(p.autoMergeSeconds, At<int>(state, "/profile/AutoMergeTime"));
  EXPECT_EQ(p.doubleRevenueSeconds, At<int>(state, "/profile/DoubleRevenueTime"));
  EXPECT_EQ(p.doubleDamageSeconds, At<int>(state, "/profile/DoubleDamageTime"));
  EXPECT_EQ(seen.goldPerSecond, At<double>(state, "/goldPerSecond/shown"));
  // At<int> would turn a null section into level 0, but the snapshot must hold no level at all, so
  // the null case is checked apart.
  if (state.at("quickBuy").is_null())
    EXPECT_EQ(seen.quickBuyLevel, std::nullopt);
  else
    EXPECT_EQ(seen.quickBuyLevel, At<int>(state, "/quickBuy/level"));
  EXPECT_EQ(seen.quickBuyPrice, At<double>(state, "/quickBuy/price"));
  EXPECT_EQ(seen.guideStep, At<int>(state, "/guide/NowGuideID"));
  EXPECT_EQ(seen.stage, At<int>(state, "/stage/LevelID"));
  EXPECT_EQ(seen.bossWaiting, At<bool>(state, "/stage/IsBoss"));
  EXPECT_EQ(seen.kills, At<int64_t>(state, "/stage/kills"));

  const nlohmann::json& cells = state.at("board");
  // The sizes must agree before the loop, which indexes both lists with the same i.
  ASSERT_EQ(seen.cells.size(), cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    const SeenCell& cell = seen.cells[i];
    const nlohmann::json& dumped = cells[i];
    // A cell that does not exist is null in the dump but keeps its place in the list, so later
    // cells still line up.
    ASSERT_EQ(cell.exists, !dumped.is_null()) << "cell " << i;
    if (dumped.is_null())
      continue;
    EXPECT_EQ(cell.cellIndex, dumped["cellIndex"]) << "cell " << i;
    EXPECT_EQ(cell.locked, dumped["locked"]) << "cell " << i;
    EXPECT_EQ(cell.unshown, dumped["unshownEntry"].is_string()) << "cell " << i;
    const nlohmann::json& piece = dumped["piece"];
    // Both sides must agree that there is a piece; box and level are compared only when there is
    // one.
    ASSERT_EQ(cell.holdsPiece, !piece.is_null()) << "cell " << i;
    if (!piece.is_null()) {
      EXPECT_EQ(cell.box, piece["box"]) << "cell " << i;
      EXPECT_EQ(cell.level, piece["level"]) << "cell " << i;
    }
  }
  const nlohmann::json& views = state.at("views");
  // Views are compared place by place, so their order must match as well as their contents.
  ASSERT_EQ(seen.views.size(), views.size());
  for (size_t i = 0; i < views.size(); ++i) {
    EXPECT_EQ(seen.views[i].name, views[i]["name"]);
    EXPECT_EQ(seen.views[i].active, views[i]["active"]) << seen.views[i].name;
    EXPECT_EQ(seen.views[i].depth, views[i]["depth"]) << seen.views[i].name;
  }
}

// Compares each look of the run with the dump of the same moment.
class DumpComparer : public RunWatcher {
 public:
  // The session does not exist yet when the comparer is built. Holding a reference to the caller's
  // pointer lets Observe see the value that the boot callback stores later; a copy of the pointer
  // would stay null.
  explicit DumpComparer(GameSession*& session) : session_(session) {}
  void Observe(const Snapshot& seen, double seconds) override {
    ExpectAsDumped(seen, DumpSeen(*session_), seconds);
    ++looks;
    // any_of gives a bool, so a look adds at most 1, however many dialogs are open. The main view
    // and the guide's view do not count as dialogs.
    dialogs += std::any_of(seen.views.begin(), seen.views.end(), [](const SeenView& v) {
      return v.active && v.name != "MainView" && v.name != "NewUserGuideView";
    });
    pieces =
        std::max<size_t>(pieces, std::count_if(seen.cells.begin(), seen.cells.end(),
                                               [](const SeenCell& c) { return c.holdsPiece; }));
  }
  void Minute(const Snapshot&, int) override {}

  int looks = 0;
  int dialogs = 0;    // looks with a dialog open
  size_t pieces = 0;  // the most pieces seen at once

 private:
  GameSession*& session_;
};

// The active player's first minutes: the guide, buys and merges, boxes, dialogs that come and go.
TEST(Snapshot, ShowsWhatTheDumpShowsLookAfterLook) {
  GameSession* session = nullptr;
  SimSetup setup{mergefort::testing::FixtureGameData(), "", 5, kNoon};
  // This has to run before the first Observe, which dereferences the pointer without a check.
  setup.onBoot = [&session](GameSession& booted) { session = &booted; };
  DumpComparer comparer(session);
  ASSERT_TRUE(PlayRun(setup, ActivePolicy(), 8, comparer).ok());
  // Eight minutes at about one look a second make 480; five fewer are allowed, so 475 is enough.
  // The two checks below make sure the run also showed dialogs and at least four pieces at once,
  // since comparing empty lists would prove little.
  EXPECT_GE(comparer.looks, 8 * 60 - 5);
  EXPECT_GT(comparer.dialogs, 0) << "no dialog came up: the views were never put to the test";
  EXPECT_GE(comparer.pieces, 4u);
}

// Read again on another board, a snapshot keeps nothing of the last one.
TEST(Snapshot, ALookReadsNothingOfTheLastOne) {
  Snapshot seen;
  // The old snapshot is filled with leftovers: 40 cells with level 9 pieces, an open view, a
  // quick-buy level and some gold. See must overwrite or clear each of them to match the fresh
  // session's dump.
  seen.cells.resize(40, SeenCell{.exists = true, .holdsPiece = true, .level = 9});
  seen.views.push_back({"GoneView", true, 500});
  seen.quickBuyLevel = 12;
  seen.profile.gold = 5;
  GameSessionOptions options;
  options.dataDir = mergefort::testing::FixtureGameData();
  options.fakeClockStartMs = kNoon;
  GameSession session(std::move(options));
  ASSERT_TRUE(session.Boot().ok());
  See(session, seen);
  ExpectAsDumped(seen, DumpSeen(session), 0);
  EXPECT_FALSE(seen.ViewShown("GoneView"));
}

}  // namespace
}  // namespace mergefort::sim
