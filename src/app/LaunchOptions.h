// What the command line decided for the sessions of one program run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mergefort {

struct LaunchOptions {
  std::string dataDir;
  std::string saveDir;
  std::optional<uint64_t> seed;        // none: the command's default
  std::optional<int64_t> clockMs;      // UTC start of a fake clock; none: now
  std::optional<int> framesPerSecond;  // a window's pace; none: the one the game sets
};

}  // namespace mergefort
