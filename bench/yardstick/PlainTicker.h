#pragma once
#include <memory>

namespace mk::bench {

/// The dispatch benchmark's yardstick: a plain class hierarchy with one virtual call a
/// frame. Defined in its own translation unit, so the loop that calls it cannot see the
/// final type and must make a real indirect call.
class PlainBase {
public:
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};

/// A ticker doing the same work as the engine-side one: adds its value to `sink`.
std::unique_ptr<PlainBase> makePlainTicker(long& sink);

} // namespace mk::bench
