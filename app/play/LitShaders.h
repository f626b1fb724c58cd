#pragma once

namespace mk::lit_shaders {

// Particles are soft round dots (uv across the quad); trails keep uv at the centre.
inline constexpr const char* kSoftDotFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * clamp((1.0 - d) * 2.5, 0.0, 1.0));
}
)";

// Lighting and fog of a lit surface, after what each program declares itself: the surface
// colour as `surfaceColor`, its emission `uEmission` and unlit switch `uUnlit`.
inline constexpr const char* kFragmentBody = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uFog;
uniform vec3 uFogColor;
uniform vec3 uCamPos;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTex, vUv) * surfaceColor;
    if (uUnlit == 1) { fragColor = base; return; }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
    if (uFog > 0.0) {
        float f = exp(-uFog * distance(vWorld, uCamPos));
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

} // namespace mk::lit_shaders
