#pragma once
#include <cstddef>

namespace mk {

/// Blocks handed out through the allocator hooks the engine gives a library (the physics
/// library's aligned allocator) are served from slabs and mostly never reach malloc; a heap
/// counter listens here to see that path too.
class AllocationWatch {
public:
    using Listener = void (*)(std::size_t bytes) noexcept;
    /// One listener for the process (null: none); told of every block, on the thread taking it.
    static void listen(Listener listener) noexcept;
    static void note(std::size_t bytes) noexcept;
};

} // namespace mk
