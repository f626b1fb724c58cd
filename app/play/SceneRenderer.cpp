/*
 * Draws a frame camera by camera, each into its own pixel rectangle: opaque meshes first, then
 * transparent meshes and effects blended over them. setDrawing chooses whether meshes and
 * particles go through the batched helpers or are issued one by one here; trails are built as
 * quads on the CPU either way. The batcher and the effect buffers wait for build, which
 * drawCameras runs once there is a camera. A current GL context is needed for that, for drawing
 * and for destruction.
 */
#include "SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "LitShaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"

namespace mk {
namespace {

// The inverse transpose keeps normals perpendicular to surfaces under uneven scale, where the
// plain model matrix would tilt them. uTexST holds scale in xy and offset in zw: a u of 0.5 with
// scale 2 and offset 0.25 becomes 1.25.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform vec4 uTexST;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vWorld = (uModel * vec4(aPos, 1.0)).xyz;
    vNormal = transpose(inverse(mat3(uModel))) * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
}
)";

// The prefix goes in front because #version must precede all other code. The macro makes
// surfaceColor stand for the per-object uniform.
std::string litFragment() {
    return std::string(
               "#version 330 core\nuniform vec4 uColor;\nuniform vec3 uEmission;\nuniform int uUnlit;\n"
               "#define surfaceColor uColor\n") +
           lit_shaders::kFragmentBody;
}

// Effect vertices arrive in world space, so there is no model matrix. The three locations must
// match the attribute pointers set in build.
const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() { gl_Position = uViewProj * vec4(aPos, 1.0); vColor = aColor; vUv = aUv; }
)";

// Particles faster than this (units per second) are streaks as long as this many seconds of travel.
constexpr float kStreakSpeed = 6;
// At 20 units per second a streak is 1 unit long; just above the threshold it is about 0.3.
constexpr float kStreakSeconds = 0.05f;

bool seenBy(const Camera& camera, const Component& c) {
    return camera.cullingMask().contains(c.gameObject()->layer());
}

// Parallel directions have a zero cross product, which stays zero here; the streak or trail
// segment then has no width instead of NaN corners.
Vec3 normalized(Vec3 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > 1e-6f ? Vec3{v.x / len, v.y / len, v.z / len} : Vec3{0, 0, 0};
}

Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

SceneRenderer::SceneRenderer(TextureCache& textures) : textures_(textures) {}

bool SceneRenderer::build() {
    // batcher_ doubles as the "already built" mark, so later calls only report the state again.
    if (batcher_) return ok();
    batcher_.emplace(textures_, meshes_);
    particles_.emplace();
    effects_.emplace(kEffectVertex, lit_shaders::kSoftDotFragment);

    effectsVP_ = effects_->uniform("uViewProj");
    glGenVertexArrays(1, &effectVao_);
    glGenBuffers(1, &effectVbo_);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    glEnableVertexAttribArray(0);
    // The null offset relies on the position being the first thing in EffectVertex; colour and uv
    // use offsetof.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<const void*>(offsetof(EffectVertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<const void*>(offsetof(EffectVertex, u)));
    glBindVertexArray(0);
    // Six vertices per quad gives room for 4096 quads before the vector has to grow.
    effectVertices_.reserve(6 * 4096);
    return ok();
}

SceneRenderer::~SceneRenderer() {
    if (effectVao_) glDeleteVertexArrays(1, &effectVao_);
    if (effectVbo_) glDeleteBuffers(1, &effectVbo_);
}

// Per-object drawing has to be chosen through here, because drawMeshes uses lit_ without testing
// it. Once built, the program is kept when the mode switches back.
void SceneRenderer::setDrawing(Drawing drawing) {
    drawing_ = drawing;
    if (drawing_ == Drawing::PerObject && !lit_) {
        // built on first use: a player's game never draws this way
        lit_ = std::make_unique<ShaderProgram>(kLitVertex, litFragment().c_str());
        // Filled by position, so this order must follow the order of the fields.
        litAt_ = {lit_->uniform("uMvp"),   lit_->uniform("uModel"),     lit_->uniform("uColor"),
                  lit_->uniform("uTex"),   lit_->uniform("uTexST"),     lit_->uniform("uEmission"),
                  lit_->uniform("uUnlit"), SceneLight::Locations(*lit_)};
    }
}

void SceneRenderer::drawCameras(int width, int height) {
    glEnable(GL_SCISSOR_TEST);
    // what no camera covers stays black, as on a device
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    // glClear leaves depth untouched while depth writes are masked, so the mask is opened before
    // clearing.
    glDepthMask(GL_TRUE);
    const auto& cameras = Camera::allCameras();
    // no camera, no depth and no shader: the launch's first frame is made without them
    glClear(cameras.empty() ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cameras.empty() || !build()) { // one that does not build the front end reports and stops
        // Both ways out turn the scissor off, or whatever is drawn next would stay clipped to the
        // last rectangle.
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    if (drawing_ == Drawing::Batched) {
        // Preparation happens once for all cameras; the index passed to drawCamera refers to this
        // same list, so the list must not change in between.
        batcher_->prepare(cameras);
        particles_->prepare();
    }
    for (std::size_t i = 0; i < cameras.size(); ++i) drawCamera(i, *cameras[i], width, height);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::drawCamera(std::size_t index, const Camera& camera, int width, int height) {
    const Rect r = camera.pixelRect();
    // Edges are clamped and rounded, not the width. A rect from -10 to 640 gives 0 to 640, and two
    // cameras meeting at 640.5 both round to 641, leaving neither gap nor overlap.
    const auto x0 = static_cast<GLint>(std::lround(std::clamp(r.x, 0.0f, static_cast<float>(width))));
    const auto y0 = static_cast<GLint>(std::lround(std::clamp(r.y, 0.0f, static_cast<float>(height))));
    const auto x1 = static_cast<GLint>(std::lround(std::clamp(r.xMax(), 0.0f, static_cast<float>(width))));
    const auto y1 = static_cast<GLint>(std::lround(std::clamp(r.yMax(), 0.0f, static_cast<float>(height))));
    // A camera wholly off the screen, or thinner than a pixel after rounding, neither clears nor
    // draws.
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // glClear ignores the viewport but obeys the scissor, so this is what keeps one camera's clear
    // out of another's picture.
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags()) {
    case Camera::ClearFlags::Skybox: {
        // The sky is a flat clear colour: the sky material's when there is one, else the one from
        // RenderSettings.
        const auto& sky = RenderSettings::skyMaterial();
        const Color c = sky ? sky->color : RenderSettings::skyColor();
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case Camera::ClearFlags::SolidColor: {
        const Color c = camera.backgroundColor();
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    // Keeps the colours of earlier cameras but forgets their depth, so this camera's meshes land
    // on top of them. With Nothing the old depth stays too and can still hide them.
    case Camera::ClearFlags::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case Camera::ClearFlags::Nothing:
        break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Clockwise triangles are the front here, the reverse of GL's default; with back faces culled,
    // a mesh wound the other way would show its inside.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // Opaque meshes go first with depth writes on, so that the blended passes are hidden behind
    // them where they should be.
    drawMeshes(index, camera, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces still test depth but do not write it, so one cannot cut out another drawn
    // after it.
    glDepthMask(GL_FALSE);
    drawMeshes(index, camera, true);
    drawEffects(camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Called twice per camera, and the caller sets blending and the depth mask beforehand; transparent
// only selects which renderers are drawn.
void SceneRenderer::drawMeshes(std::size_t index, const Camera& camera, bool transparent) {
    if (drawing_ == Drawing::Batched) {
        batcher_->draw(index, camera, transparent);
        return;
    }
    lit_->use();
    const Mat4 viewProj = camera.viewProjectionMatrix();
    SceneLight::of(camera).apply(litAt_.light);
    ShaderProgram::set(litAt_.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    for (MeshRenderer* renderer : MeshRenderer::all()) {
        const auto& mesh = renderer->mesh();
        const auto& material = renderer->material();
        if (!mesh || !material || mesh->indices().empty() || !seenBy(camera, *renderer)) continue;
        const Color color = renderer->tint();
        // The tint's alpha alone sorts a renderer into one of the two passes: 0.9995 counts as
        // opaque, 0.99 as transparent. Testing for inequality with the flag means it is drawn in
        // exactly one.
        if ((color.a < 0.999f) != transparent) continue;
        const GpuMeshCache::Entry& gpu = meshes_.get(mesh);
        const Mat4 model = renderer->transform()->localToWorldMatrix();
        ShaderProgram::set(litAt_.mvp, viewProj * model);
        ShaderProgram::set(litAt_.model, model);
        ShaderProgram::set(litAt_.color, color);
        ShaderProgram::set(litAt_.emission,
                           Vec3{material->emission.r, material->emission.g, material->emission.b});
        ShaderProgram::set(litAt_.unlit, material->unlit ? 1 : 0);
        glUniform4f(litAt_.texST, material->textureScale.x, material->textureScale.y,
                    material->textureOffset.x, material->textureOffset.y);
        glBindTexture(GL_TEXTURE_2D, textures_.get(material->texture));
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

// A quad that is not round gets uv 0.5, 0.5 at all four corners, so it samples only the middle of
// the dot and shows no fade at its edges.
void SceneRenderer::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb, bool round) {
    // a, b carry colour ca; c, d carry cb; a round quad's corners span the uv square
    const float lo = round ? 0.0f : 0.5f, hi = round ? 1.0f : 0.5f;
    const EffectVertex va{a.x, a.y, a.z, ca.r, ca.g, ca.b, ca.a, lo, lo};
    const EffectVertex vb{b.x, b.y, b.z, ca.r, ca.g, ca.b, ca.a, lo, hi};
    const EffectVertex vc{c.x, c.y, c.z, cb.r, cb.g, cb.b, cb.a, hi, hi};
    const EffectVertex vd{d.x, d.y, d.z, cb.r, cb.g, cb.b, cb.a, hi, lo};
    // The triangles abc and acd share the diagonal a-c, so callers must pass the corners in order
    // around the outline.
    effectVertices_.insert(effectVertices_.end(), {va, vb, vc, va, vc, vd});
}

// Relies on drawCamera having blending on and depth writes off. Everything not batched is gathered
// into one vertex list and sent with a single draw call.
void SceneRenderer::drawEffects(const Camera& camera) {
    effectVertices_.clear();
    const Vec3 right = camera.transform()->right();
    const Vec3 up = camera.transform()->up();
    const Vec3 eye = camera.transform()->position();
    // Streaks and trails can turn either winding towards the camera depending on their direction,
    // so culling is off until the end; both exits turn it back on.
    glDisable(GL_CULL_FACE);
    if (drawing_ == Drawing::Batched) particles_->draw(camera);
    for (const ParticleEffect* fx : ParticleEffect::all()) {
        // In batched mode particles_ has already drawn these, so adding them again would blend
        // each one twice.
        if (drawing_ == Drawing::Batched || !seenBy(camera, *fx)) continue;
        const auto positions = fx->positions();
        const auto velocities = fx->velocities();
        const auto colors = fx->colors();
        const auto sizes = fx->sizes();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const Vec3 p = positions[i];
            const Vec3 v = velocities[i];
            const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            if (speed > kStreakSpeed) {
                // fast drops (rain, sparks) are drawn as streaks along their motion
                const Vec3 half = v * (kStreakSeconds * 0.5f);
                // Perpendicular to both the motion and the line to the eye, so the streak shows
                // its full width to the camera; size sets only that width.
                const Vec3 side = normalized(cross(v, eye - p)) * (sizes[i] * 0.5f);
                addQuad(p - half - side, p + half - side, p + half + side, p - half + side, colors[i],
                        colors[i], true);
                continue;
            }
            // Slower particles are squares in the camera's own right and up directions, half a
            // size each way from the centre.
            const Vec3 rx = right * (sizes[i] * 0.5f);
            const Vec3 uy = up * (sizes[i] * 0.5f);
            addQuad(p - rx - uy, p - rx + uy, p + rx + uy, p + rx - uy, colors[i], colors[i], true);
        }
    }
    for (const TrailRenderer* trail : TrailRenderer::all()) {
        if (!seenBy(camera, *trail) || trail->pointCount() < 2) continue;
        // Adding to i avoids an unsigned wrap that subtracting from a zero count would cause; n
        // points give n - 1 segments.
        for (std::size_t i = 0; i + 1 < trail->pointCount(); ++i) {
            const Vec3 p0 = trail->position(i);
            const Vec3 p1 = trail->position(i + 1);
            // widen across the segment, facing the camera
            const Vec3 side = normalized(cross(p1 - p0, eye - p0));
            const float a0 = trail->age(i);
            const float a1 = trail->age(i + 1);
            const Vec3 s0 = side * (trail->widthAt(a0) * 0.5f);
            const Vec3 s1 = side * (trail->widthAt(a1) * 0.5f);
            addQuad(p0 - s0, p0 + s0, p1 + s1, p1 - s1, trail->colorAt(a0), trail->colorAt(a1), false);
        }
    }
    if (effectVertices_.empty()) {
        glEnable(GL_CULL_FACE);
        return;
    }
    effects_->use();
    ShaderProgram::set(effectsVP_, camera.viewProjectionMatrix());
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    const std::size_t bytes = effectVertices_.size() * sizeof(EffectVertex);
    // Growing to twice the need spares a reallocation on small rises: 1000 bytes reserve 2000, so
    // a later 1800 fits. The buffer never shrinks.
    if (bytes > effectCapacity_) {
        effectCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    // Only the used part is uploaded, and the draw count comes from the same vector, so leftovers
    // beyond it are not read.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), effectVertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(effectVertices_.size()));
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

} // namespace mk
