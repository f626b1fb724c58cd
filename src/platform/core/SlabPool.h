#pragma once
#include <cstddef>

namespace mk {

/// Small heap blocks by size class, handed out from slabs of consecutive blocks and kept for
/// reuse when freed (never returned). Components and step routines' frames come from here:
/// components made one after another sit next to each other, which is what a frame's walk
/// over them wants, and what play makes and frees again reuses blocks instead of asking the
/// heap. Under the address sanitizer every block goes to the heap, so it still sees misuse.
class SlabPool {
public:
    /// Blocks up to this size come from slabs; bigger ones straight from the heap.
    static constexpr std::size_t kLargest = 4096;
    static void* take(std::size_t bytes);
    static void give(void* block, std::size_t bytes) noexcept;
    /// Makes sure blocks of this size are on hand, so the first one taken (in play, say)
    /// does not cut a new slab.
    static void stock(std::size_t bytes);
    /// Every size in use gets at least a slab of free blocks, so what play makes beyond
    /// the most made so far (pieces joining the physics, a few more effects) finds them.
    static void topUp();
    /// False in builds that hand every block to the heap (under the address sanitizer,
    /// which must see each one).
    static bool pooling();
};

} // namespace mk
