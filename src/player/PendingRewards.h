// Rewards that a dialog holds until the player closes it. Each is stored the moment it is owed and
// cleared in the same step that pays it, so that a quit or a kill in between loses nothing, and a
// reward is never paid twice: the next start pays (or shows again) what is left here.
#pragma once

namespace mergefort {

class PendingRewards {
 public:
  // The offline gold that the offline dialog shows and has not paid; 0 when none.
  [[nodiscard]] static double OffLineGold();
  static void OffLineGold(double gold);  // 0 or less: none
  // The item id of the cannon bought with gold that the buy offer holds; 0 when none.
  [[nodiscard]] static int BoughtCannon();
  static void BoughtCannon(int itemId);  // 0 or less: none
  // The held cannon, cleared: whoever takes it delivers it.
  [[nodiscard]] static int TakeBoughtCannon();
};

}  // namespace mergefort
