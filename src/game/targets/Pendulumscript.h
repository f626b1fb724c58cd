#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// Swings its object about the local z axis between ±`Maxangle` (a quaternion's z), from a
/// random start time up to 3 s and a random first direction.
class Pendulumscript : public Behaviour {
    MK_COMPONENT(Pendulumscript, Behaviour)
public:
    /// Latest random start, seconds.
    static constexpr float kLatestStart = 3;

    float Speed = 1;
    bool Counterdir = false;
    float Maxangle = 1;
    bool Startnow = false;

    void onStart() override;
    void onFixedStep() override;
    void Enablestartnow();
};

} // namespace mk
