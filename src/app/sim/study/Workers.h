// Work spread over worker processes: each a fork of this program that does its share and writes
// its results as lines to a pipe the parent reads. Processes, not threads, because the engine
// and the game keep process-wide state (the current engine, singletons, hook tables) that is
// reset between sessions but never shared by two sessions running at once.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "app/Result.h"

namespace mergefort::sim {

// Hands one line of results (no line break in it) to whoever collects them.
using Emit = std::function<void(const std::string& line)>;
using Work = std::function<Status(size_t index, const Emit& emit)>;

// Does work(index) for every index in [0, count) on `jobs` workers (1 or fewer: in this process),
// worker w taking the indices w, w + jobs, w + 2·jobs … Every line a worker emits reaches
// `receive` in this process, whole; one worker's lines come in its order, several workers' lines
// interleave. The first failure of any work, or a worker that dies, stops the others and is the
// result.
Status RunInWorkers(size_t count, int jobs, const Work& work, const Emit& receive);

}  // namespace mergefort::sim
