/*
 * Keeps one process-wide callback and passes it each noted block size.
 */
#include "platform/core/AllocationWatch.h"

#include <atomic>

namespace mk {

namespace {
std::atomic<AllocationWatch::Listener> gListener{nullptr};
} // namespace

void AllocationWatch::listen(Listener listener) noexcept {
    gListener.store(listener, std::memory_order_relaxed);
}

void AllocationWatch::note(std::size_t bytes) noexcept {
    // A single load feeds both test and call, so a concurrent listen(nullptr) cannot come between
    // them.
    if (Listener l = gListener.load(std::memory_order_relaxed)) l(bytes);
}

} // namespace mk
