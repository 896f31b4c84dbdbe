/*
 * Expands one seed into four words of state that each raw draw advances; ranged draws consume raw
 * ones, so results depend on the seed and the order of calls.
 */
#include "engine/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
  // SplitMix advances seed by reference, so the four words differ and are never all zero, a state
  // that would yield only zeros.
  for (auto& s : s_)
    s = SplitMix(seed);
}

// xoshiro256**
uint64_t Random::NextU64() {
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive)
    return minInclusive;
  // Widened first, as the span of INT_MIN to INT_MAX overflows an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw unbiased: values in the incomplete last block are drawn again.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v = NextU64();
  while (v >= limit)
    v = NextU64();
  // For -5 to 5 the span is 10: a draw of 23 leaves 3 and returns -2.
  return static_cast<int>(minInclusive + static_cast<int64_t>(v % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
