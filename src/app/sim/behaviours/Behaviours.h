// The offers a simulated player takes, one behaviour each, played in the game's views by name:
//
//   behaviour          views                         what the player does
//   shop               ShopView                      buys the best cannon its gold affords above
//                                                    the quick buy's, or the video offer's cannon
//   doubleSpeed, autoMerge, doubleRevenue, doubleDamage
//                      DoubleSpeedView, ...          starts the boost when it is off, by video or
//                                                    for diamonds
//   tech               TechShopView                  buys the cheapest upgrade its crystals afford
//   evolution          TechShopView, EvolutionView   evolves once the run has stalled
//   offlineVideo, levelUpVideo, coinSupplyVideo, buyLevelUpVideo, mergeLevelUpVideo
//                      OffLineRewardView, ...        watches the video the dialog offers
//
// A behaviour is played only when the game has every view it names (Autoplayer::Begin); the others
// are skipped and listed in the report, so the player takes an offer as soon as its view exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/Policy.h"
#include "app/sim/Snapshot.h"

namespace engine {
class Button;
}

namespace mergefort {
class GameSession;
}

namespace mergefort::sim {

// What the player sees at one look.
struct Look {
  const Snapshot& seen;
  int freeMergeCells = 0;
  double seconds = 0;    // game seconds since the run began
  int64_t number = 0;    // looks since the run began, from 1
  int64_t topSince = 0;  // the look at which the view now on top came up
};

class Behaviour {
 public:
  Behaviour(std::string name, std::vector<std::string_view> views)
      : name_(std::move(name)), views_(std::move(views)) {}
  virtual ~Behaviour() = default;

  const std::string& name() const { return name_; }
  const std::vector<std::string_view>& views() const { return views_; }  // all must exist
  bool PlaysIn(std::string_view view) const;

  // On the main screen with the board seen to: opens one of its views if it wants to now.
  virtual bool Open(GameSession&, const Look&) { return false; }
  // One of its views is open on top: the one tap it makes there, or false when it has nothing
  // to do there (the dialog is then closed the ordinary way).
  virtual bool Play(GameSession& session, std::string_view view, const Look& look) = 0;

 private:
  std::string name_;
  std::vector<std::string_view> views_;
};

using Behaviours = std::vector<std::unique_ptr<Behaviour>>;

// Counts the taps made in a view since it last came up, so that a view is not tapped for ever
// when a tap does not do what the player expected.
class TapsThisOpening {
 public:
  int Count(const Look& look) const { return opening_ == look.topSince ? taps_ : 0; }
  void Add(const Look& look) {
    taps_ = Count(look) + 1;
    opening_ = look.topSince;
  }
  // Taps `button` and counts it; false, with nothing tapped, when there is no button.
  bool Tap(GameSession& session, engine::Button* button, const Look& look);

 private:
  int64_t opening_ = -1;
  int taps_ = 0;
};

// Every behaviour the policy plays, in the order they are tried.
Behaviours BehavioursOf(const Policy& policy);

std::unique_ptr<Behaviour> MakeShopBehaviour(const Policy& policy);
Behaviours MakeBoostBehaviours(const Policy& policy);
std::unique_ptr<Behaviour> MakeTechBehaviour();
std::unique_ptr<Behaviour> MakeEvolutionBehaviour();
Behaviours MakeVideoDialogBehaviours();

// Remembers a tap made in a view, so that a view is tried once each time it comes up.
class OncePerOpening {
 public:
  bool Tried(const Look& look) const { return triedAt_ >= look.topSince; }
  void Mark(const Look& look) { triedAt_ = look.number; }

 private:
  int64_t triedAt_ = -1;
};

}  // namespace mergefort::sim
