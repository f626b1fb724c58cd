/*
 * Keeps the enabled lights in one shared ActiveList: onEnable and onDisable add and remove a light
 * through its own slot_, and all() exposes the packed, unordered result.
 */
#include "platform/render/Light.h"

#include "platform/core/StaticReset.h"
#include "platform/math/MathUtil.h"

namespace mk {

MK_METHODS(Light)

namespace {
ActiveList<Light>& lights() {
    static ActiveList<Light> list;
    return list;
}
} // namespace

MK_STATIC_RESET {
    lights().reset();
}

void Light::setSpotAngle(float degrees) {
    spotAngle_ = math::clamp(degrees, 1.0f, 179.0f);
}

const std::vector<Light*>& Light::all() {
    return lights().items();
}

void Light::onEnable() {
    lights().add(this, slot_);
}

void Light::onDisable() {
    lights().remove(slot_);
}

} // namespace mk
