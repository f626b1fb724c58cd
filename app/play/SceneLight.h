#pragma once
#include <epoxy/gl.h>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace mk {

class Camera;
class ShaderProgram;

/// The light, ambient and fog a camera's lit meshes are drawn in, as the lit shaders take it.
struct SceneLight {
    /// Where a lit program takes these values.
    struct Locations {
        GLint lightDir = -1, lightColor = -1, ambient = -1, fog = -1, fogColor = -1, camPos = -1;
        explicit Locations(const ShaderProgram& program);
        Locations() = default;
    };

    Vec3 lightDir;
    Vec3 lightColor;
    Vec3 ambient;
    float fog = 0;
    Vec3 fogColor;
    Vec3 camPos;

    /// The first directional light's, the scene's ambient and fog, seen from `camera`.
    static SceneLight of(const Camera& camera);
    bool operator==(const SceneLight&) const = default;
    void apply(const Locations& at) const;
};

} // namespace mk
