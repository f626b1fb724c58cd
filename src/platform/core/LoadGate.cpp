/*
 * Counts the unreleased holds under one mutex; the gate is open at zero, so with two holds waiters
 * pass only after both are released.
 */
#include "platform/core/LoadGate.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace mk {
namespace {

std::mutex mutex;
std::condition_variable opened;
int shut = 0;

void release() {
    {
        std::lock_guard lock(mutex);
        if (shut > 0) --shut;
    }
    opened.notify_all();
}

} // namespace

LoadGate::Shut::Shut() {
    std::lock_guard lock(mutex);
    ++shut;
}

LoadGate::Shut::~Shut() {
    open();
}

void LoadGate::Shut::open() {
    // Only the first call gives its count back; later ones return here.
    if (std::exchange(open_, true)) return;
    release();
}

void LoadGate::waitOpen() {
    std::unique_lock lock(mutex);
    opened.wait(lock, [] { return shut == 0; });
}

bool LoadGate::isOpen() {
    std::lock_guard lock(mutex);
    return shut == 0;
}

} // namespace mk
