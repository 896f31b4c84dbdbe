/*
 * Builds each policy from the struct's defaults and sets only what differs, so an offer not set
 * below stays off. PolicyByName turns a word into one of the three, and any other word into a
 * failure.
 */
#include "app/sim/Policy.h"

#include <string>

namespace mergefort::sim {

Policy ActivePolicy() {
  Policy p;
  p.name = "active";
  p.watchesVideos = true;
  p.buysInShop = true;
  p.buysBoostsWithVideos = true;
  p.buysBoostsWithDiamonds = true;
  p.upgradesTech = true;
  p.evolves = true;
  return p;
}

namespace {

Policy CasualPolicy() {
  Policy p;
  p.name = "casual";
  p.visitEverySeconds = 30;
  p.looksPerVisit = 10;
  p.buysInShop = true;
  p.buysBoostsWithDiamonds = true;
  p.upgradesTech = true;
  p.evolves = true;
  return p;
}

Policy IdlePolicy() {
  Policy p;
  p.name = "idle";
  // A value above 0 makes keepsGameOpen() false: the game is open 120 s of each 3600 s.
  p.sessionSeconds = 2 * 60;
  p.sessionEverySeconds = 60 * 60;
  p.watchesVideos = true;
  p.buysInShop = true;
  p.upgradesTech = true;
  p.evolves = true;
  return p;
}

}  // namespace

// The match is exact, so "Active" and an empty name both fail.
Result<Policy> PolicyByName(std::string_view name) {
  if (name == "active")
    return ActivePolicy();
  if (name == "casual")
    return CasualPolicy();
  if (name == "idle")
    return IdlePolicy();
  // Built by appending: GCC 12 warns falsely about a text literal added to a moved string here.
  std::string message = "--policy: \"";
  message.append(name).append("\" is not a policy (active, casual or idle)");
  return Failure{message};
}

}  // namespace mergefort::sim
