#include "support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <execinfo.h>
#include <unistd.h>

#include "platform/core/AllocationWatch.h"

#if defined(__SANITIZE_ADDRESS__)
#define MK_COUNT_BY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MK_COUNT_BY_SANITIZER 1
#endif
#endif

#ifdef MK_COUNT_BY_SANITIZER
// Both compilers' runtimes have it; GCC ships no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace {
std::atomic<long> gAllocations{0};
std::atomic<long> gPooled{0};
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

void tally(std::atomic<long>& count, std::size_t n) noexcept {
    if (!gCounting.load(std::memory_order_relaxed) || tInTrace) return;
    count.fetch_add(1, std::memory_order_relaxed);
    if (gTracing.load(std::memory_order_relaxed)) trace(n);
}

void counted(std::size_t n) noexcept {
    tally(gAllocations, n);
}

void pooled(std::size_t n) noexcept {
    tally(gPooled, n);
}
} // namespace

#ifdef MK_COUNT_BY_SANITIZER

// The sanitizer's allocator serves every form (the malloc family, every new, the C library's
// own strdup and the like) and calls its hook for each; replacing malloc would take the
// blocks out of its sight.
namespace {
void onMalloc(const volatile void*, std::size_t n) {
    counted(n);
}
void onFree(const volatile void*) {}
[[maybe_unused]] const int gHooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
} // namespace

#else

// The program's own malloc family sits in front of the C library's: every new (plain, array,
// aligned), the C library's own strdup, fopen and the like, and every shared library calls
// these. The C library supports this replacement and hands its allocator out under these names.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void* __libc_valloc(std::size_t);
void* __libc_pvalloc(std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
    counted(n);
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
    counted(count * n);
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
    // freeing through realloc takes nothing new
    if (n > 0) counted(n);
    return __libc_realloc(p, n);
}
void* reallocarray(void* p, std::size_t count, std::size_t n) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, n, &bytes)) return nullptr;
    return realloc(p, bytes);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(std::size_t align, std::size_t n) {
    counted(n);
    return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) {
    counted(n);
    return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) {
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return 22; // EINVAL
    counted(n);
    void* p = __libc_memalign(align, n);
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}
void* valloc(std::size_t n) {
    counted(n);
    return __libc_valloc(n);
}
void* pvalloc(std::size_t n) {
    counted(n);
    return __libc_pvalloc(n);
}
}

#endif

namespace {
// the physics library's blocks come from slabs, out of the heap's sight
[[maybe_unused]] const bool gWatching = (mk::AllocationWatch::listen(pooled), true);
} // namespace

namespace mk::test {

void AllocationCounter::start() {
    gAllocations = 0;
    gPooled = 0;
    gCounting = true;
}

long AllocationCounter::count() {
    return gAllocations.load();
}

long AllocationCounter::pooled() {
    return gPooled.load();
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
