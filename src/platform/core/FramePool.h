#pragma once
#include <cstddef>

namespace mk {

/// Recycles the heap blocks of step routines' coroutine frames, by size class, so starting
/// routines in play allocates nothing once the frames they need have been used before.
/// Freed blocks are kept for reuse (as many as were ever alive at once), never returned.
/// Under the address sanitizer every frame goes to the heap, so it still sees misuse.
class FramePool {
public:
    static void* take(std::size_t bytes);
    static void give(void* block, std::size_t bytes) noexcept;
};

} // namespace mk
