/*
 * Turns a policy into the list of behaviours it permits, and holds the small helpers that match
 * views and count taps.
 */
#include "app/sim/behaviours/Behaviours.h"

#include <algorithm>

#include "app/sim/behaviours/ViewWidgets.h"

namespace mergefort::sim {

bool Behaviour::PlaysIn(std::string_view view) const {
  return std::find(views_.begin(), views_.end(), view) != views_.end();
}

bool TapsThisOpening::Tap(GameSession& session, engine::Button* button, const Look& look) {
  if (button == nullptr)
    return false;
  // Counted before the tap goes out, so a tap that changes nothing still uses up part of the
  // opening's allowance.
  Add(look);
  TapButton(session, *button);
  return true;
}

Behaviours BehavioursOf(const Policy& policy) {
  Behaviours all;
  auto add = [&all](Behaviours more) {
    for (std::unique_ptr<Behaviour>& b : more)
      all.push_back(std::move(b));
  };
  if (policy.watchesVideos)
    add(MakeVideoDialogBehaviours());
  // Added ahead of tech: both play in TechShopView, and the earlier one is tried first.
  if (policy.evolves)
    all.push_back(MakeEvolutionBehaviour());
  if (policy.upgradesTech)
    all.push_back(MakeTechBehaviour());
  if (policy.buysBoostsWithVideos || policy.buysBoostsWithDiamonds)
    add(MakeBoostBehaviours(policy));
  if (policy.buysInShop)
    all.push_back(MakeShopBehaviour(policy));
  return all;
}

}  // namespace mergefort::sim
