/*
 * Keeps two owed rewards in the preferences store under one key each. The setters delete the key
 * for 0 or less and the getters turn such a stored value into 0, so a caller only has to test for
 * more than 0.
 */
#include "player/PendingRewards.h"

#include <string>

#include "player/PlayerPrefsTool.h"

namespace mergefort {

namespace {
using Keys = PlayerPrefsTool;
}  // namespace

double PendingRewards::OffLineGold() {
  const std::string text = PlayerPrefsTool::GetDataForString(Keys::PendingReward_OffLineGold_, "");
  const double gold = PlayerPrefsTool::TextToDouble(text).value_or(0);
  // The comparison is false for NaN too, so that also reads as nothing owed.
  return gold > 0 ? gold : 0;
}

void PendingRewards::OffLineGold(double gold) {
  if (gold > 0)
    PlayerPrefsTool::SaveData(Keys::PendingReward_OffLineGold_,
                              PlayerPrefsTool::DoubleToText(gold));
  else
    PlayerPrefsTool::DeleteKey(Keys::PendingReward_OffLineGold_);
}

int PendingRewards::BoughtCannon() {
  const int itemId = PlayerPrefsTool::GetDataForInt(Keys::PendingReward_BoughtCannon_);
  return itemId > 0 ? itemId : 0;
}

void PendingRewards::BoughtCannon(int itemId) {
  if (itemId > 0)
    PlayerPrefsTool::SaveData(Keys::PendingReward_BoughtCannon_, itemId);
  else
    PlayerPrefsTool::DeleteKey(Keys::PendingReward_BoughtCannon_);
}

int PendingRewards::TakeBoughtCannon() {
  const int itemId = BoughtCannon();
  // Cleared only after the read above, which would otherwise find 0; a second take returns 0.
  BoughtCannon(0);
  return itemId;
}

}  // namespace mergefort
