// Memory for routine frames, reused: a finished routine's frame goes on a free list by size, and
// the next routine of that size takes it, so starting routines during play allocates nothing once
// the lists have grown. Per thread; routines run on the main thread only.
#pragma once

#include <cstddef>

namespace platform::RoutineFrames {

void* Allocate(std::size_t size);
void Free(void* frame, std::size_t size) noexcept;

} // namespace platform::RoutineFrames
