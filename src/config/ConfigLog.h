// Where the config layer reports: the current engine's log, or, when no engine runs (the table
// tools, unit tests of the reader), a process-wide log of its own that the caller can read.
#pragma once

#include "engine/Log.h"

namespace mergefort {

[[nodiscard]] engine::Log& ConfigLog();

}  // namespace mergefort
