#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every plain, array and no-throw form goes to malloc/free, so a block is always freed the
// way it was taken (the address sanitizer checks that). GCC sees the malloc behind our new
// and warns when it inlines the matching delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};

void* take(std::size_t n) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
} // namespace

void* operator new(std::size_t n) {
    if (void* p = take(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = take(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return take(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return take(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace mk::test {

void AllocationCounter::start() {
    gAllocations = 0;
    gCounting = true;
}

long AllocationCounter::count() {
    return gAllocations.load();
}

long AllocationCounter::stop() {
    gCounting = false;
    return gAllocations.load();
}

} // namespace mk::test
