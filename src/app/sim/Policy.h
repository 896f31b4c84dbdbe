// How a simulated player plays: how often it looks at the game, whether it keeps the game open,
// and which of the game's offers it takes.
//
//   policy  looks                                          videos  shop  boosts        tech evolves
//   active  every game second                              yes     yes   video, else   yes   yes
//                                                                        diamonds
//   casual  a visit every 30 s: a look a second while      no      yes   diamonds      yes   yes
//           there is something to do, at most 10 looks
//   idle    a 2-minute session each game hour, a look a    yes     yes   no            yes   yes
//           second; the game is closed in between, so
//           the offline earnings count
//
// Every player merges, buys, mans the runway, challenges the boss and follows the guide (see
// Autoplayer.h). The offers are behaviours of their own (Behaviours.h), each played in the views
// it names and skipped when the game has no such view yet.
#pragma once

#include <string>
#include <string_view>

#include "app/Result.h"

namespace mergefort::sim {

struct Policy {
  std::string name;
  double visitEverySeconds = 1;    // from the start of one visit to the next
  int looksPerVisit = 1;           // a visit ends early at a look with nothing to do
  double sessionSeconds = 0;       // how long the game stays open each session; 0: all the time
  double sessionEverySeconds = 0;  // from one session's start to the next
  bool watchesVideos = false;
  bool buysInShop = false;
  bool buysBoostsWithVideos = false;
  bool buysBoostsWithDiamonds = false;
  bool upgradesTech = false;
  bool evolves = false;

  bool keepsGameOpen() const { return sessionSeconds <= 0; }
};

Policy ActivePolicy();
// "active", "casual" or "idle"; the failure names the word and the choices.
Result<Policy> PolicyByName(std::string_view name);

}  // namespace mergefort::sim
