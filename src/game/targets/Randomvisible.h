#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// A flip-up board: stands up for 1–2 s, lies flat (90° about x) for 2–3 s, and again,
/// turning smoothly between the two.
class Randomvisible : public Behaviour {
    MK_COMPONENT(Randomvisible, Behaviour)
public:
    static constexpr float kShowMin = 1, kShowMax = 2, kHideMin = 2, kHideMax = 3;
    /// Angle about x of the lying board, degrees.
    static constexpr float kFlat = 90;

    bool Show = false;
    bool Hide = false;

    void onEnable() override;
    void onLateUpdate() override;

    float showSeconds() const { return Showtimer; }
    float hideSeconds() const { return Hidetimer; }

private:
    float Showtimer = 0;
    float Hidetimer = 0;
    float timervalue = 0;
};

} // namespace mk
