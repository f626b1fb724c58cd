#include "platform/physics/internal/PhysicsMemory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <cstddef>
#include <cstdint>

#include "platform/core/AllocationWatch.h"
#include "platform/core/SlabPool.h"

namespace mk::physics {

namespace {

// In front of every block: what to hand back to the slabs.
struct alignas(16) Header {
    void* raw;
    std::size_t bytes;
};
static_assert(sizeof(Header) == 16);

void* take(std::size_t size, int alignment) {
    const std::size_t align = alignment > 16 ? static_cast<std::size_t>(alignment) : 16;
    const std::size_t bytes = sizeof(Header) + size + (align - 16);
    void* raw = SlabPool::take(bytes);
    AllocationWatch::note(size);
    auto at = reinterpret_cast<std::uintptr_t>(raw) + sizeof(Header);
    at = (at + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    auto* h = reinterpret_cast<Header*>(at) - 1;
    h->raw = raw;
    h->bytes = bytes;
    return reinterpret_cast<void*>(at);
}

void give(void* block) {
    if (!block) return;
    const Header* h = static_cast<Header*>(block) - 1;
    SlabPool::give(h->raw, h->bytes);
}

bool installed = false;

} // namespace

void PhysicsMemory::install() {
    if (installed) return;
    installed = true;
    btAlignedAllocSetCustomAligned(take, give);
    // Sizes the library asks for while a level plays (proxies, nodes, shapes, manifolds, the
    // arrays of islands and contacts as they first grow): every slab size, cut at load rather
    // than by the first shot that needs one.
    for (std::size_t bytes = 16; bytes <= SlabPool::kLargest; bytes += 16) SlabPool::stock(bytes);
}

namespace {
// before any world exists, so no block of the library's own allocator is ever given to ours
[[maybe_unused]] const bool installedAtLoad = (PhysicsMemory::install(), true);
} // namespace

} // namespace mk::physics
