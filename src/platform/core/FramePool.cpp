#include "platform/core/FramePool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MK_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MK_FRAME_POOL 0
#endif
#endif
#ifndef MK_FRAME_POOL
#define MK_FRAME_POOL 1
#endif

namespace mk {

namespace {
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64; // frames up to 4 KiB; bigger ones are rare and go to the heap

struct FreeBlock {
    FreeBlock* next;
};

// Routines run on the thread of the frame loop; a list a thread keeps the rest apart.
thread_local std::array<FreeBlock*, kClasses> tFree{};

std::size_t classOf(std::size_t bytes) {
    return (bytes + kGrain - 1) / kGrain - 1;
}
} // namespace

void* FramePool::take(std::size_t bytes) {
    const std::size_t c = classOf(bytes);
    if (!MK_FRAME_POOL || c >= kClasses) return ::operator new(bytes);
    if (FreeBlock* b = tFree[c]) {
        tFree[c] = b->next;
        return b;
    }
    return ::operator new((c + 1) * kGrain);
}

void FramePool::give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t c = classOf(bytes);
    if (!MK_FRAME_POOL || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = tFree[c];
    tFree[c] = b;
}

} // namespace mk
