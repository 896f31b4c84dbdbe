// Counts heap allocations by replacing the global operator new. Include it in exactly one file of
// a benchmark program; HeapAllocations() is the number made since the program started.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_detail {
inline std::atomic<long long> allocations{0};
}  // namespace bench_detail

inline long long HeapAllocations() {
  return bench_detail::allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  bench_detail::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
