#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace mk::content {

/// Rides on a weather effect: the air thickens when the effect is shown. The scene is built
/// clear, so the fog comes only with the look that shows the effect.
class WeatherFog : public Behaviour {
    MK_COMPONENT(WeatherFog, Behaviour)
public:
    /// Exponential fog density, and its colour (the weather's horizon).
    float density = 0.01f;
    Color color = Color::white();

    void onEnable() override;
};

} // namespace mk::content
