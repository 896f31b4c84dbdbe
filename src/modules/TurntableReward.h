// What each segment of the spin wheel pays, fixed by the game whatever the table's texts say, and
// the reward a spin has drawn and not yet paid. The wheel's confirm button and the next start
// after a quit pay through here, so both pay what the wheel showed.
#pragma once

#include <optional>

#include "analytics/AnalyticsResource.h"

namespace mergefort {

class TurntableReward {
 public:
  static constexpr int kBoostSeconds = 300;  // ids 1, 2, 3 and 6, without the boost dialogs' cap
  static constexpr int kDiamonds = 20;       // id 4
  static constexpr int kGoldenEggs = 4;      // id 5
  static constexpr int kFirstSpin = 4;       // the reward of the very first spin

  // What the resource event of a paid segment carries; none for an id the wheel does not have.
  struct Resource {
    AnalyticsResourceCurrency currency;
    int amount;
  };
  [[nodiscard]] static std::optional<Resource> ResourceOf(int id);

  // Pays segment `id` (1 to 6) to the profile; false, paying nothing, for any other id.
  static bool Pay(int id);

  // The reward drawn by the latest spin until it is paid; 0 when none.
  [[nodiscard]] static int Pending();
  static void Pending(int id);
  // Pays the pending reward, if any, and clears it in the same step; the id paid, or 0.
  static int PayPending();
};

}  // namespace mergefort
