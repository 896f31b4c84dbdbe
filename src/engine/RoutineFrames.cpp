#include "engine/RoutineFrames.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define MERGEFORT_ROUTINE_FRAMES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MERGEFORT_ROUTINE_FRAMES_FROM_HEAP 1
#endif
#endif

namespace engine::detail {

namespace {

#ifdef MERGEFORT_ROUTINE_FRAMES_FROM_HEAP
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif

constexpr std::size_t kStep = 64;                 // block sizes go up in steps of this
constexpr std::size_t kLargestKept = 64 * kStep;  // larger frames always come from the heap
constexpr std::size_t kKeptPerSize = 256;         // blocks kept of one size; more go back

std::size_t SizeClass(std::size_t size) {
  return (size + kStep - 1) / kStep;  // 1 .. kLargestKept / kStep for the kept sizes
}

// One list of free blocks per size class, for this thread (a block may end on another thread
// than it began on; it then joins that thread's lists). Never destroyed: a frame held by a
// static object may end after the thread's own objects are gone.
using FreeBlocks = std::array<std::vector<void*>, kLargestKept / kStep + 1>;

std::vector<void*>& BlocksOf(std::size_t sizeClass) {
  thread_local FreeBlocks* blocks = new FreeBlocks();
  return (*blocks)[sizeClass];
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
  if (kKeepFrames && size <= kLargestKept) {
    const std::size_t sizeClass = SizeClass(size);
    std::vector<void*>& blocks = BlocksOf(sizeClass);
    if (!blocks.empty()) {
      void* block = blocks.back();
      blocks.pop_back();
      return block;
    }
    const std::size_t blockSize = sizeClass * kStep;
    return ::operator new(blockSize);
  }
  return ::operator new(size);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
  if (kKeepFrames && size <= kLargestKept) {
    std::vector<void*>& blocks = BlocksOf(SizeClass(size));
    if (blocks.size() < kKeptPerSize) {
      try {
        blocks.push_back(frame);
        return;
      } catch (const std::bad_alloc&) {
        // No room to keep it: it goes back to the heap below.
      }
    }
  }
  ::operator delete(frame);
}

}  // namespace engine::detail
