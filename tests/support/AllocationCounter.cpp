#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

// Every plain, array and no-throw form goes to malloc/free, so a block is always freed the
// way it was taken (the address sanitizer checks that). GCC sees the malloc behind our new
// and warns when it inlines the matching delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};
std::atomic<bool> gTracing{false};
thread_local bool tInTrace = false;

// Writes the caller's stack to standard error without touching the heap, so the trace
// itself is not counted or traced.
void trace(std::size_t n) noexcept {
    if (tInTrace) return;
    tInTrace = true;
    void* frames[48];
    const int depth = backtrace(frames, 48);
    char head[64];
    const int len = snprintf(head, sizeof head, "--- allocation of %zu bytes\n", n);
    if (len > 0) (void)!write(2, head, static_cast<std::size_t>(len));
    backtrace_symbols_fd(frames, depth, 2);
    tInTrace = false;
}

void* take(std::size_t n) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        if (gTracing.load(std::memory_order_relaxed)) trace(n);
    }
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

void AllocationCounter::traceToStderr(bool on) {
    if (on) {
        // the first backtrace() loads the unwinder, which allocates: do it before counting
        void* frame[1];
        backtrace(frame, 1);
    }
    gTracing = on;
}

long AllocationCounter::stop() {
    gCounting = false;
    return gAllocations.load();
}

} // namespace mk::test
