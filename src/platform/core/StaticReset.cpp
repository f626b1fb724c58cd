/*
 * Collects reset functions as static objects are constructed and runs them in registration order
 * on request.
 */
#include "platform/core/StaticReset.h"

#include <vector>

namespace mk {
namespace {
// Function-local, so it exists whichever source file registers first.
std::vector<StaticReset::Fn>& registry() {
    static std::vector<StaticReset::Fn> fns;
    return fns;
}
} // namespace

StaticReset::StaticReset(Fn fn) {
    registry().push_back(fn);
}

void StaticReset::resetAll() {
    for (Fn fn : registry()) fn();
}

} // namespace mk
