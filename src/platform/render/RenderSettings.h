#pragma once
#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace mk {

/// Look of the whole scene: sky, ambient light and fog. Back to the defaults at every
/// program start; a scene that wants its own look sets it when it is built.
class RenderSettings {
public:
    /// Drawn behind cameras that clear to the sky; null falls back to skyColor().
    static const std::shared_ptr<Material>& skyMaterial();
    static void setSkyMaterial(std::shared_ptr<Material> material);
    static Color skyColor();
    static void setSkyColor(Color c);
    /// Light that reaches every surface from nowhere in particular.
    static Color ambientColor();
    static void setAmbientColor(Color c);
    static bool fog();
    static void setFog(bool on);
    static Color fogColor();
    static void setFogColor(Color c);
    /// Exponential fog: visibility falls as exp(−density × distance).
    static float fogDensity();
    static void setFogDensity(float density);
};

} // namespace mk
