#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"

namespace mk {

class Component;

/// Pending calls by method name, due in scaled time. A call outlives its object's
/// deactivation and dies with its component.
class DelayedCalls {
public:
    DelayedCalls() { calls_.reserve(128); } // a level's pending calls, without growing in play
    void schedule(Component& target, const MethodEntry& method, double due, float repeatRate);
    void cancel(const Component& target, std::string_view method);
    void cancelAll(const Component& target);
    bool pending(const Component& target, std::string_view method) const;
    bool pendingAny(const Component& target) const;
    /// Runs every call due at `now`, earliest first (ties in the order they were made).
    void runDue(double now);
    void clear() { calls_.clear(); }
    std::size_t size() const { return calls_.size(); }

private:
    struct Call {
        ObjectId target;
        const MethodEntry* method;
        double due;
        float repeat;
        std::uint64_t seq;
    };
    std::vector<Call> calls_;
    std::uint64_t nextSeq_ = 1;
};

} // namespace mk
