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
// rest apart. A new slab is handed out from its start onwards and its blocks are written only
// when taken: a slab cut ahead (stocked at load) costs no page of memory until it is used.
thread_local std::array<FreeBlock*, kClasses> tFree{};
thread_local std::array<unsigned char*, kClasses> tFresh{};    // the newest slab's next block
thread_local std::array<unsigned char*, kClasses> tFreshEnd{}; // and its end
thread_local std::array<std::uint32_t, kClasses> tFreeCount{}; // freed and fresh blocks
thread_local std::array<bool, kClasses> tUsed{};

std::size_t classOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes + kGrain - 1) / kGrain - 1;
}

std::size_t blocksPerSlab(std::size_t c) {
    return kSlabBytes / ((c + 1) * kGrain);
}

// A new slab for class `c`; what was left of the one before goes to the free list.
void refill(std::size_t c) {
    const std::size_t size = (c + 1) * kGrain;
    for (; tFresh[c] != tFreshEnd[c]; tFresh[c] += size) {
        auto* b = reinterpret_cast<FreeBlock*>(tFresh[c]);
        b->next = tFree[c];
        tFree[c] = b;
    }
    const std::size_t count = blocksPerSlab(c);
    tFresh[c] = static_cast<unsigned char*>(::operator new(count* size));
    tFreshEnd[c] = tFresh[c] + count * size;
    tFreeCount[c] += static_cast<std::uint32_t>(count);
    tUsed[c] = true;
}

bool empty(std::size_t c) {
    return !tFree[c] && tFresh[c] == tFreshEnd[c];
}

} // namespace

void* SlabPool::take(std::size_t bytes) {
    const std::size_t c = classOf(bytes);
    if (!MK_SLAB_POOL || c >= kClasses) return ::operator new(bytes);
    if (empty(c)) refill(c);
    --tFreeCount[c];
    if (FreeBlock* b = tFree[c]) {
        tFree[c] = b->next;
        return b;
    }
    void* fresh = tFresh[c];
    tFresh[c] += (c + 1) * kGrain;
    return fresh;
}

bool SlabPool::pooling() {
    return MK_SLAB_POOL != 0;
}

void SlabPool::stock(std::size_t bytes) {
    const std::size_t c = classOf(bytes);
    if (MK_SLAB_POOL && c < kClasses && empty(c)) refill(c);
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
