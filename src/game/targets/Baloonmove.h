#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Vec3.h"

namespace mk {

/// A free-floating balloon: climbs steadily, sways and drifts between two sides of where
/// it started. It holds still until the intro is over and while the hit camera shows.
class Baloonmove : public Behaviour {
    MK_COMPONENT(Baloonmove, Behaviour)
public:
    /// Fraction of the way to the aim point covered per second.
    float Speed = 0.25f;
    /// Limit of the sway, compared with the rotation's z component.
    float Rotationvalue = 10;
    bool Counterdir = false;

    /// Draws its side, speed, climb and drift width.
    void onStart() override;
    /// One step of sway, drift and climb (frame time; none while the player cannot look).
    void onLateUpdate() override;
    /// Draws the side to drift to anew.
    void Setrandorot();
    /// A burst bottle nearby is nothing to a balloon.
    void OnDamage() {}

private:
    Vec3 Currentpos{};
    Vec3 Initialpos{};
    float value = 0.5f;
    int Multiplier = 1;
    float Yoffsetvalue = 1;
};

} // namespace mk
