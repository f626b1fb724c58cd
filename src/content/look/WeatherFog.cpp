/*
 * Turns global fog on with this component's colour and density each time it is enabled.
 */
#include "content/look/WeatherFog.h"

#include "platform/render/RenderSettings.h"

namespace mk::content {

MK_METHODS(WeatherFog)

void WeatherFog::onEnable() {
    RenderSettings::setFog(true);
    RenderSettings::setFogColor(color);
    RenderSettings::setFogDensity(density);
}

} // namespace mk::content
