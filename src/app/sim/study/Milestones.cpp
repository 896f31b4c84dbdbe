#include "app/sim/study/Milestones.h"

namespace mergefort::sim {

namespace {

enum Index : size_t {
  kFirstMerge,
  kCannon5,
  kCannon7,
  kCannon10,
  kCannon15,
  kFirstBossWon,
  kStage50,
  kStage100,
  kFirstEvolution
};

}  // namespace

void MilestoneClock::Reach(size_t milestone, double seconds) {
  if (!times_[milestone])
    times_[milestone] = seconds;
}

void MilestoneClock::See(const Observation& o) {
  // Nothing but a merge makes a cannon above level 1 while the highest is 1: the shop sells
  // level 1 then and the gift eggs bring it.
  if (o.allTimeCannon >= 2)
    Reach(kFirstMerge, o.seconds);
  constexpr std::array<std::pair<Index, int>, 4> kCannons{
      {{kCannon5, 5}, {kCannon7, 7}, {kCannon10, 10}, {kCannon15, 15}}};
  for (const auto& [milestone, level] : kCannons)
    if (o.allTimeCannon >= level)
      Reach(milestone, o.seconds);
  if (o.bossWaiting && lowestBossStage_ == 0)
    lowestBossStage_ = o.stage;
  if (lowestBossStage_ > 0 && o.stage > lowestBossStage_)
    Reach(kFirstBossWon, o.seconds);
  if (o.stage >= 50)
    Reach(kStage50, o.seconds);
  if (o.stage >= 100)
    Reach(kStage100, o.seconds);
  if (last_ && o.highestCannon < last_->highestCannon)
    Reach(kFirstEvolution, o.seconds);
  last_ = o;
}

}  // namespace mergefort::sim
