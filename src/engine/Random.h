// Seedable random numbers with the same sequence on every platform (no std distributions, whose
// results differ between standard libraries).
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t NextU64();
  int Range(int minInclusive, int maxExclusive);        // minInclusive when the range is empty
  float Range(float minInclusive, float maxInclusive);  // uniform float
  float Value() { return static_cast<float>(NextU64() >> 40) / static_cast<float>(1 << 24); }

 private:
  uint64_t s_[4] = {};
};

}  // namespace engine
