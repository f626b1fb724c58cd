/*
 * Collects what lit shaders need to know about a scene as seen from one camera, then uploads it as
 * uniforms. The gathered value is independent of any program, so it can be compared or applied to
 * several, each with its own Locations.
 */
#include "SceneLight.h"

#include <cmath>

#include "ShaderProgram.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace mk {
namespace {

Vec3 toVec3(Color c) {
    return {c.r, c.g, c.b};
}

Vec3 normalized(Vec3 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A length of 1e-6 or less gives the zero vector instead of a division by almost nothing.
    return len > 1e-6f ? Vec3{v.x / len, v.y / len, v.z / len} : Vec3{0, 0, 0};
}

} // namespace

SceneLight::Locations::Locations(const ShaderProgram& program)
    : lightDir(program.uniform("uLightDir")), lightColor(program.uniform("uLightColor")),
      ambient(program.uniform("uAmbient")), fog(program.uniform("uFog")),
      fogColor(program.uniform("uFogColor")), camPos(program.uniform("uCamPos")) {}

SceneLight SceneLight::of(const Camera& camera) {
    // With no directional light this direction stays, paired with black.
    Vec3 dir{0.3f, -1, 0.4f};
    Color color = Color::black();
    for (const Light* light : Light::all()) {
        if (light->type() != Light::Type::Directional) continue;
        dir = light->transform()->forward();
        const Color c = light->color();
        // Intensity is folded in without a clamp: 0.5 at intensity 3 becomes 1.5.
        color = {c.r * light->intensity(), c.g * light->intensity(), c.b * light->intensity(), 1};
        break;
    }
    return {normalized(dir),
            toVec3(color),
            toVec3(RenderSettings::ambientColor()),
            RenderSettings::fog() ? RenderSettings::fogDensity() : 0.0f,
            toVec3(RenderSettings::fogColor()),
            camera.transform()->position()};
}

// set is given only a location, so the program these came from must already be in use.
void SceneLight::apply(const Locations& at) const {
    ShaderProgram::set(at.lightDir, lightDir);
    ShaderProgram::set(at.lightColor, lightColor);
    ShaderProgram::set(at.ambient, ambient);
    ShaderProgram::set(at.fog, fog);
    ShaderProgram::set(at.fogColor, fogColor);
    ShaderProgram::set(at.camPos, camPos);
}

} // namespace mk
