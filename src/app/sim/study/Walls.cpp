/*
 * Measures the gaps between moments of progress and keeps the longest.
 */
#include "app/sim/study/Walls.h"

namespace mergefort::sim {

void WallMeter::Progress(double seconds) {
  // Strictly longer, so of equal walls the earliest stays.
  if (seconds - since_ > longest_.length)
    longest_ = {since_, seconds - since_};
  since_ = seconds;
}

void WallMeter::See(const Observation& o) {
  if (o.stage > stage_ || o.highestCannon > cannon_)
    Progress(o.seconds);
  stage_ = o.stage;
  cannon_ = o.highestCannon;
}

void WallMeter::End(double seconds) {
  Progress(seconds);
}

}  // namespace mergefort::sim
