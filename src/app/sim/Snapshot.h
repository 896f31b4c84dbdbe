// What the simulated player sees of the game at one look, as typed fields read straight from the
// game objects: the board, the purse, the quick buy button, the guide, the stage, the views and
// whether a video is on the screen or ready to be shown.
// The state dump shows the same numbers (a part the game has not made yet reads as 0 in both);
// this is what the player and the run's watchers read a second at a time, so it is refreshed in
// place and, once its lists have grown to the board's and the views' sizes, costs no allocation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mergefort {
class GameSession;
}

namespace mergefort::sim {

// The profile's numbers the player goes by.
struct SeenProfile {
  double gold = 0;
  double totalEarnings = 0;
  int level = 0;
  int diamonds = 0;
  int crystals = 0;
  int highestCannon = 0;       // the highest cannon level of this run (an evolution starts it anew)
  int allTimeCannon = 0;       // the highest cannon level ever unlocked
  int mapLevel = 0;            // the stage reached
  int doubleSpeedSeconds = 0;  // the seconds left of each boost, 0 when off
  int autoMergeSeconds = 0;
  int doubleRevenueSeconds = 0;
  int doubleDamageSeconds = 0;
  bool operator==(const SeenProfile&) const = default;
};

struct SeenCell {
  bool exists = false;  // false: a cell gone from the scene
  int cellIndex = 0;    // runway cells are numbered from 100, merge cells from 0
  bool locked = true;
  bool holdsPiece = false;
  bool box = false;
  int level = 0;         // of the piece
  bool unshown = false;  // keeps a piece the tables cannot show, which still takes the cell
};

struct SeenView {
  std::string name;  // the name it was opened by
  bool active = false;
  int depth = 0;
};

struct Snapshot {
  bool videoReady = false;  // a rewarded video would play if asked for
  bool videoOut = false;    // one is playing, over the game
  SeenProfile profile;
  bool mainScreen = false;           // the main screen is up: its rates and quick buy show
  double goldPerSecond = 0;          // as the main screen shows it
  double bestFiveGoldPerSecond = 0;  // the rate of the best five cannons, which sizes rewards
  std::optional<int> quickBuyLevel;  // the cannon the quick buy offers; none without the button
  double quickBuyPrice = 0;          // the price it shows
  int guideStep = 0;                 // the new-user guide's step on screen, 0 for none
  int stage = 0;                     // the stage being played
  bool bossWaiting = false;          // it is a boss stage, not won yet
  int64_t kills = 0;                 // since the session began
  std::vector<SeenCell> cells;       // in the board's cell list: position N is cell:N
  std::vector<SeenView> views;       // every view made this session, in creation order

  bool ViewShown(std::string_view name) const;  // made and active
};

// Reads the game into `seen`, reusing its lists.
void See(GameSession& session, Snapshot& seen);

}  // namespace mergefort::sim
