// The memory of routine frames. Routines start and end all the time (a cannon's firing rhythm, a
// merge's steps, a tap's cool-down), and each frame would be a heap allocation and a free: ended
// frames' blocks are kept by size and handed to the next frames of that size instead. Builds with
// the address sanitizer take every frame from the heap, so that a frame used after its end is
// still caught.
#pragma once

#include <cstddef>

namespace engine::detail {

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine::detail
