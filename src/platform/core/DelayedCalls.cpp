/*
 * Keeps named calls in an unsorted list and picks the earliest due one by scanning. Targets are
 * held as ids and looked up just before the call, so an entry whose component is gone is dropped
 * without running. The list is updated before each callback, which may therefore schedule or
 * cancel calls itself.
 */
#include "platform/core/DelayedCalls.h"

#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mk {

// The growing sequence number settles ties between equal due times, as the list order is not kept.
void DelayedCalls::schedule(Component& target, const MethodEntry& method, double due, float repeatRate) {
    calls_.push_back({target.objectId(), &method, due, repeatRate, nextSeq_++});
}

void DelayedCalls::cancel(const Component& target, std::string_view method) {
    std::erase_if(calls_,
                  [&](const Call& c) { return c.target == target.objectId() && c.method->name == method; });
}

void DelayedCalls::cancelAll(const Component& target) {
    std::erase_if(calls_, [&](const Call& c) { return c.target == target.objectId(); });
}

bool DelayedCalls::pending(const Component& target, std::string_view method) const {
    for (const Call& c : calls_)
        if (c.target == target.objectId() && c.method->name == method) return true;
    return false;
}

bool DelayedCalls::pendingAny(const Component& target) const {
    for (const Call& c : calls_)
        if (c.target == target.objectId()) return true;
    return false;
}

void DelayedCalls::runDue(double now) {
    // The scan starts afresh after each callback, so a call scheduled by one runs in this same
    // pass if it is already due.
    for (;;) {
        std::size_t best = calls_.size();
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (c.due > now) continue;
            if (best == calls_.size() || c.due < calls_[best].due ||
                (c.due == calls_[best].due && c.seq < calls_[best].seq))
                best = i;
        }
        if (best == calls_.size()) return;
        // Copied because the callback may grow or shrink calls_, which would leave a reference
        // dangling.
        Call call = calls_[best];
        auto* target = static_cast<Component*>(ObjectTable::get(call.target));
        if (call.repeat > 0 && target) {
            // Advances from the due time, not from now, so late repeats catch up: due 1.0, repeat
            // 0.5 and now 2.1 run for 1.0, 1.5 and 2.0, leaving 2.5 pending.
            calls_[best].due += call.repeat;
            calls_[best].seq = nextSeq_++;
        } else {
            calls_[best] = calls_.back();
            calls_.pop_back();
        }
        if (!target) continue; // died with its component
        try {
            call.method->fn(*target, Value{});
        } catch (const std::exception& e) {
            Log::error(std::string("Exception in delayed call ") + target->className() + "." +
                       std::string(call.method->name) + ": " + e.what());
        }
    }
}

} // namespace mk
