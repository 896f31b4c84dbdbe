// One run of a balance study: the game played with a policy, turned into its record.
#pragma once

#include <functional>

#include "app/Result.h"
#include "app/sim/Policy.h"
#include "app/sim/Simulation.h"
#include "app/sim/study/RunRecord.h"

namespace mergefort::sim {

// Called at the end of each game minute, for progress.
using MinuteTick = std::function<void()>;

Result<RunRecord> PlayStudyRun(const SimSetup& setup, const Policy& policy, double minutes,
                               const MinuteTick& tick);

}  // namespace mergefort::sim
