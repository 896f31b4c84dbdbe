/*
 * Copies a snapshot's numbers into the flat form a study reads, with the time supplied by the
 * caller and the stage taken from the profile's mapLevel.
 */
#include "app/sim/study/Observation.h"

namespace mergefort::sim {

Observation ObservationOf(const Snapshot& seen, double seconds) {
  const SeenProfile& p = seen.profile;
  return {.seconds = seconds,
          .gold = p.gold,
          .goldPerSecond = seen.goldPerSecond,
          .playerLevel = p.level,
          .highestCannon = p.highestCannon,
          .allTimeCannon = p.allTimeCannon,
          .stage = p.mapLevel,
          .bossWaiting = seen.bossWaiting,
          .diamonds = p.diamonds,
          .crystals = p.crystals};
}

}  // namespace mergefort::sim
