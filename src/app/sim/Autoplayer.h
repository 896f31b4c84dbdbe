// The simulator's player: a simple, greedy strategy that a patient human would also follow.
// It reads the game from a snapshot of what the screen shows (Snapshot.h), and acts only through
// the pointer pipeline (taps and drags), so the guide, the blockers and every drop rule apply to
// it.
//
// Each look it: taps where the guide points when a step over the tech shop is on screen; plays
// the dialog on top (the behaviour that plays in that view makes its tap, else the dialog is
// closed with its most rewarding button); while the new-user guide shows a step on the main
// screen, does what the step asks; otherwise opens boxes, merges a pair, sells a cannon when the
// merge area is full and holds no pair, lets a behaviour of its policy open its view
// (Behaviours.h), puts its best cannons on the runway, buys a cannon when a merge cell is free,
// challenges a waiting boss, and taps its waiting cannons for their tap gold. A boss it has already
// challenged is tried again only once the runway has grown stronger: retrying at once would throw
// away the replays of the stage before it, whose kills are the only gold left to grow with, and the
// run would lose to the same boss for ever.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/Policy.h"
#include "app/sim/Snapshot.h"
#include "app/sim/behaviours/Behaviours.h"

namespace mergefort {
class GameSession;
}

namespace mergefort::sim {

// A behaviour of the policy that this game cannot play: it has no such view yet.
struct SkippedBehaviour {
  std::string behaviour;
  std::string view;  // the first of its views the game lacks
  bool operator==(const SkippedBehaviour&) const = default;
};

class Autoplayer {
 public:
  explicit Autoplayer(const Policy& policy = ActivePolicy());

  // At the start of each game session: keeps the behaviours whose views the game has.
  void Begin(GameSession& session);
  const std::vector<SkippedBehaviour>& skipped() const { return skipped_; }

  // One look at what `seen` shows, `seconds` of game time into the run. True when the player did
  // more than tap its cannons for gold.
  bool Act(GameSession& session, const Snapshot& seen, double seconds);

  struct Piece {
    int position = 0;  // in the cell list: the N of cell:N
    int level = 0;
    bool runway = false;
  };
  // The open cells and the gold as they show at the start of a look.
  struct Board {
    std::vector<Piece> pieces;  // not boxes
    std::vector<int> boxes;     // positions of closed boxes
    std::vector<int> freeRunway;
    std::vector<int> freeMerge;
    double gold = 0;
    double quickBuyPrice = 0;          // what the quick-buy button shows
    std::optional<int> quickBuyLevel;  // and the cannon it offers, if any
  };
  // Fills `board` from `seen`, keeping its lists' room for the next look.
  static void ReadBoard(const Snapshot& seen, Board& board);

  // The merge-area cannon to sell to make room, or none. Buying brings `buyLevel`, and each pair
  // merges at once, so the cannons at buyLevel, buyLevel + 1, ... (as long as each level is there,
  // on the runway too) are the buys on their way up; the lowest cannon outside that run is the
  // one worth least to keep. A board that is all run has nothing to sell without undoing buys.
  static std::optional<int> PieceToSell(const Board& board, int buyLevel);

 private:
  bool PlayDialog(GameSession& session, const Look& look);
  bool FollowGuideOverDialog(GameSession& session, int step);
  bool OpenForBehaviour(GameSession& session, const Look& look);
  bool FollowGuide(GameSession& session, int step, const Board& board);
  bool OpenBox(GameSession& session, const Board& board);
  bool MergePair(GameSession& session, const Board& board);
  bool SellForRoom(GameSession& session, const Board& board);
  bool ManRunway(GameSession& session, const Board& board);
  bool FillFreeRunway(GameSession& session, const Board& board);
  bool Buy(GameSession& session, const Board& board);
  bool ChallengeBoss(GameSession& session, const Snapshot& seen);
  void TapForGold(GameSession& session, const Board& board);

  Behaviours all_;                  // every behaviour of the policy
  std::vector<Behaviour*> played_;  // those the game has views for
  std::vector<SkippedBehaviour> skipped_;
  Behaviour* opener_ = nullptr;  // the behaviour whose tap opened the view last
  int64_t looks_ = 0;
  Board board_;                 // of the current look
  std::vector<Piece> byLevel_;  // room for the current look's sorted pieces
  std::string top_;             // the dialog on top at the last look, empty for none
  int64_t topSince_ = 0;
  // The runway's gold per second, the player's measure of its firepower, at the last challenge.
  std::optional<double> bossChallengedAt_;
};

}  // namespace mergefort::sim
