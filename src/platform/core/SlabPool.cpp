#include "platform/core/SlabPool.h"

#include <array>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MK_SLAB_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MK_SLAB_POOL 0
#endif
#endif
#ifndef MK_SLAB_POOL
#define MK_SLAB_POOL 1
#endif

namespace mk {

namespace {
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = SlabPool::kLargest / kGrain;
constexpr std::size_t kSlabBytes = 16384; // one heap block cut into many

struct FreeBlock {
    FreeBlock* next;
};

// Objects are made and freed on the thread of the frame loop; a list a thread keeps the
// rest apart.
thread_local std::array<FreeBlock*, kClasses> tFree{};
thread_local std::array<std::uint32_t, kClasses> tFreeCount{};
thread_local std::array<bool, kClasses> tUsed{};

std::size_t classOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes + kGrain - 1) / kGrain - 1;
}

std::size_t blocksPerSlab(std::size_t c) {
    return kSlabBytes / ((c + 1) * kGrain);
}

// Cuts a new slab into blocks of class `c`, first block first in the list.
void refill(std::size_t c) {
    const std::size_t size = (c + 1) * kGrain;
    const std::size_t count = blocksPerSlab(c);
    auto* slab = static_cast<unsigned char*>(::operator new(count* size));
    for (std::size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(slab + i * size);
        b->next = tFree[c];
        tFree[c] = b;
    }
    tFreeCount[c] += static_cast<std::uint32_t>(count);
    tUsed[c] = true;
}

} // namespace

void* SlabPool::take(std::size_t bytes) {
    const std::size_t c = classOf(bytes);
    if (!MK_SLAB_POOL || c >= kClasses) return ::operator new(bytes);
    if (!tFree[c]) refill(c);
    FreeBlock* b = tFree[c];
    tFree[c] = b->next;
    --tFreeCount[c];
    return b;
}

bool SlabPool::pooling() {
    return MK_SLAB_POOL != 0;
}

void SlabPool::stock(std::size_t bytes) {
    const std::size_t c = classOf(bytes);
    if (MK_SLAB_POOL && c < kClasses && !tFree[c]) refill(c);
}

void SlabPool::give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t c = classOf(bytes);
    if (!MK_SLAB_POOL || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = tFree[c];
    tFree[c] = b;
    ++tFreeCount[c];
}

void SlabPool::topUp() {
    if (!MK_SLAB_POOL) return;
    for (std::size_t c = 0; c < kClasses; ++c)
        if (tUsed[c] && tFreeCount[c] < blocksPerSlab(c)) refill(c);
}

} // namespace mk
