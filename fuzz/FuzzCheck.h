// What a fuzz target does when a property it checks does not hold: abort, which libFuzzer and the
// replay driver (under the sanitizers) both report with the input.
#pragma once

#include <cstdlib>

namespace mergefort::fuzz {

inline void Check(bool holds) {
  if (!holds)
    std::abort();
}

}  // namespace mergefort::fuzz
