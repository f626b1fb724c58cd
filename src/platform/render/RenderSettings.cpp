/*
 * Holds the scene-wide look in a single State that all the static getters and setters share. The
 * initial values in State are the defaults, and the reset block restores them by assigning a fresh
 * State, which also lets go of the sky material.
 */
#include "platform/render/RenderSettings.h"

#include <utility>

#include "platform/core/StaticReset.h"

namespace mk {

namespace {
struct State {
    std::shared_ptr<Material> sky;
    Color skyColor{0.45f, 0.62f, 0.85f, 1.0f};
    Color ambient{0.2f, 0.2f, 0.22f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
};
// Built on first use, so the settings can be reached even while other static objects are still
// being initialised.
State& state() {
    static State s;
    return s;
}
} // namespace

MK_STATIC_RESET {
    state() = State{};
}

const std::shared_ptr<Material>& RenderSettings::skyMaterial() {
    return state().sky;
}
void RenderSettings::setSkyMaterial(std::shared_ptr<Material> material) {
    state().sky = std::move(material);
}
Color RenderSettings::skyColor() {
    return state().skyColor;
}
void RenderSettings::setSkyColor(Color c) {
    state().skyColor = c;
}
Color RenderSettings::ambientColor() {
    return state().ambient;
}
void RenderSettings::setAmbientColor(Color c) {
    state().ambient = c;
}
bool RenderSettings::fog() {
    return state().fog;
}
void RenderSettings::setFog(bool on) {
    state().fog = on;
}
Color RenderSettings::fogColor() {
    return state().fogColor;
}
void RenderSettings::setFogColor(Color c) {
    state().fogColor = c;
}
float RenderSettings::fogDensity() {
    return state().fogDensity;
}
// A negative density would make exp(−density × distance) grow past 1 with distance, so it becomes
// 0, which means no fading.
void RenderSettings::setFogDensity(float density) {
    state().fogDensity = density < 0 ? 0 : density;
}

} // namespace mk
