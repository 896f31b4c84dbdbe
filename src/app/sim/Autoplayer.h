// The simulator's player: a simple, greedy strategy that a patient human would also follow.
// It reads the game from the state dump, as a player reads the screen, and acts only through the
// pointer pipeline (taps and drags), so the guide, the blockers and every drop rule apply to it.
//
// Each look it: closes whatever dialog is open; while the new-user guide shows a step, does what
// the step asks; otherwise opens boxes, merges a pair, sells a cannon when the merge area is full
// and holds no pair, puts its best cannons on the runway, buys a cannon when a merge cell is free,
// challenges a waiting boss, and taps its waiting cannons for their tap gold. A boss it has
// already challenged is tried again only once the runway has grown stronger: retrying at once
// would throw away the replays of the stage before it, whose kills are the only gold left to grow
// with, and the run would lose to the same boss for ever.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace mergefort {
class GameSession;
}

namespace mergefort::sim {

class Autoplayer {
 public:
  void Act(GameSession& session, const nlohmann::json& state);

  struct Piece {
    int position = 0;  // in the cell list: the N of cell:N
    int level = 0;
    bool runway = false;
  };
  // The open cells and the gold as the dump shows them at the start of a look.
  struct Board {
    std::vector<Piece> pieces;  // not boxes
    std::vector<int> boxes;     // positions of closed boxes
    std::vector<int> freeRunway;
    std::vector<int> freeMerge;
    double gold = 0;
    double quickBuyPrice = 0;          // what the quick-buy button shows
    std::optional<int> quickBuyLevel;  // and the cannon it offers, if any
  };
  static Board ReadBoard(const nlohmann::json& state);

  // The merge-area cannon to sell to make room, or none. Buying brings `buyLevel`, and each pair
  // merges at once, so the cannons at buyLevel, buyLevel + 1, ... (as long as each level is there,
  // on the runway too) are the buys on their way up; the lowest cannon outside that run is the
  // one worth least to keep. A board that is all run has nothing to sell without undoing buys.
  static std::optional<int> PieceToSell(const Board& board, int buyLevel);

 private:
  bool CloseDialog(GameSession& session, const nlohmann::json& state);
  bool FollowGuide(GameSession& session, int step, const Board& board);
  bool OpenBox(GameSession& session, const Board& board);
  bool MergePair(GameSession& session, const Board& board);
  bool SellForRoom(GameSession& session, const Board& board);
  bool ManRunway(GameSession& session, const Board& board);
  bool FillFreeRunway(GameSession& session, const Board& board);
  bool Buy(GameSession& session, const Board& board);
  bool ChallengeBoss(GameSession& session, const nlohmann::json& state);
  void TapForGold(GameSession& session, const Board& board);

  // The runway's gold per second, the player's measure of its firepower, at the last challenge.
  std::optional<double> bossChallengedAt_;
};

}  // namespace mergefort::sim
