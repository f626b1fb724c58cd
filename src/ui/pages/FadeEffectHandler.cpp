/*
 * Fades the alpha of the object's Graphic each time the component is enabled. RequestToFadeFrom
 * starts a value tween that calls OnUpdateProcess by name, which is why that method is registered.
 */
#include "ui/pages/FadeEffectHandler.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace mk {

MK_METHODS(FadeEffectHandler, MK_METHOD(FadeEffectHandler, OnUpdateProcess))

void FadeEffectHandler::onEnable() {
    RequestToFadeFrom(fadeTime, fadeDelay, fadeAmount);
}

void FadeEffectHandler::RequestToFadeFrom(float time, float delay, float amount) {
    // Ends a fade still running, so two tweens don't both write the alpha.
    Tween::stop(gameObject());
    const float start = _fademode == eFADE_MODE::FadeIn ? 0.0f : 1.0f;
    // Applied now so that the start alpha already shows during the delay.
    OnUpdateProcess(start);
    Tween::valueTo(gameObject(), {{"from", start},
                                  {"to", amount},
                                  {"time", time},
                                  {"delay", delay},
                                  {"easetype", Ease::linear},
                                  {"onupdate", "OnUpdateProcess"},
                                  {"onupdatetarget", gameObject()}});
}

void FadeEffectHandler::OnUpdateProcess(float value) {
    if (Graphic* g = getComponent<Graphic>()) {
        Color c = g->color();
        c.a = value;
        g->setColor(c);
    }
}

} // namespace mk
