#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

enum class eFADE_MODE { FadeIn = 0, fadeOut = 1 };

/// An entrance of a page element: each time it is enabled its picture fades from clear
/// (FadeIn) or opaque (fadeOut) to `fadeAmount`.
class FadeEffectHandler : public Behaviour {
    MK_COMPONENT(FadeEffectHandler, Behaviour)
public:
    eFADE_MODE _fademode = eFADE_MODE::FadeIn;
    float fadeAmount = 1;
    float fadeTime = 0.5f;
    float fadeDelay = 0;

    void onEnable() override;
    /// A fade from the mode's start to `amount` over `time` after `delay`.
    void RequestToFadeFrom(float time, float delay, float amount);
    /// One step of the fade: the picture's alpha, its colour otherwise as it is.
    void OnUpdateProcess(float value);
};

} // namespace mk
