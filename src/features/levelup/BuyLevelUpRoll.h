// The roll after a cannon bought with gold in the shop: now and then the buy-level-up offer takes
// the purchase over and offers the cannon a few levels higher. The chance starts at nothing, grows
// with every purchase that does not trigger it (by the BuyUpLevelConfig row of the distance to the
// highest unlocked level) and goes back to nothing when it fires. The quick buy does not roll.
#pragma once

namespace mergefort {

class MergeItemData;

class BuyLevelUpRoll {
 public:
  // Rolls for the offer on `bought`. True when the offer took the purchase over: the cannon is
  // then held (PendingRewards) until the offer closes and delivers it, and the shop is closed.
  // An offer that cannot open delivers the bought cannon at once.
  static bool Roll(const MergeItemData& bought);
};

}  // namespace mergefort
