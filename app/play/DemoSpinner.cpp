/*
 * Rotates by speed times frame time, so the turn rate does not depend on frame rate.
 */
#include "DemoSpinner.h"

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"

namespace mk {

MK_METHODS(DemoSpinner)

void DemoSpinner::onUpdate() {
    transform()->rotate({0, degreesPerSecond * Time::deltaTime(), 0});
}

} // namespace mk
