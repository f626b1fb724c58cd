/*
 * Turns a shared blood level into the strength of a screen overlay. onUpdate fades BloodAmount,
 * and onLateUpdate has OnRenderImage map it to an opacity, ease the shown value toward that and
 * store the result in the material. Enabled instances list themselves in live(), which all()
 * exposes.
 */
#include "game/weapons/BleedBehavior.h"

#include <algorithm>
#include <cmath>

#include "platform/core/StaticReset.h"
#include "platform/math/MathUtil.h"

namespace mk {

float BleedBehavior::BloodAmount = 0;
float BleedBehavior::minBloodAmount = 0;

namespace {
ActiveList<BleedBehavior>& live() {
    static ActiveList<BleedBehavior> list;
    return list;
}
} // namespace

MK_STATIC_RESET {
    BleedBehavior::BloodAmount = 0;
    BleedBehavior::minBloodAmount = 0;
    live().reset();
}

MK_METHODS(BleedBehavior)

const std::vector<BleedBehavior*>& BleedBehavior::all() {
    return live().items();
}

void BleedBehavior::onEnable() {
    live().add(this, slot_);
}

void BleedBehavior::onDisable() {
    live().remove(slot_);
}

void BleedBehavior::onCreate() {
    _material._BlendTex = Image;
    _material._BumpMap = Normals;
}

void BleedBehavior::onUpdate() {
    if (!autoFadeOut || BloodAmount <= 0) return;
    const float dt = Time::deltaTime();
    BloodAmount -= autoFadeOutAbsReduc * dt;
    // Raising to the power dt keeps the relative loss per second the same at any frame rate. From
    // 1, one second taken as a single step gives (1 - 0.05) * 0.5 = 0.475.
    BloodAmount *= std::pow(1 - autoFadeOutRelReduc, dt);
    BloodAmount = std::max(BloodAmount, 0.0f);
}

void BleedBehavior::OnRenderImage(float dt, bool playing) {
    if (!playing) {
        _material._BlendTex = Image;
        _material._BumpMap = Normals;
    }
    const float a = playing ? BloodAmount : TestingBloodAmount;
    // A floor of 0.2 and a level of 0.5 give 0.2 + 0.5 * 0.8 = 0.6; levels above 1 count as 1.
    const float m = minBloodAmount + math::clamp01(a) * (1 - minBloodAmount);
    const float target = math::clamp01(minAlpha + m * (maxAlpha - minAlpha));
    // At updateSpeed 20 a 0.02 s frame closes 0.4 of the gap; the clamp keeps a long frame from
    // overshooting.
    const float shown = math::lerp(prevBloodAmount, target, math::clamp01(updateSpeed * dt));
    prevBloodAmount = shown;
    _material._BlendAmount = shown;
    _material._EdgeSharpness = EdgeSharpness;
    _material._Distortion = distortion;
}

// There is one picture a frame, drawn after it: the effect settles then, so a run with no
// window eases the same way as one with.
void BleedBehavior::onLateUpdate() {
    OnRenderImage(Time::deltaTime());
}

} // namespace mk
