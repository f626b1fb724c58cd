/*
 * Keeps a circular buffer of birth records for each particle effect and lets the vertex shader
 * work out the flight from them. Once a frame, prepare drops the rings of effects long gone and
 * has sync bring the others up to date, either by appending the new births or by restarting the
 * ring. Afterwards draw issues one instanced call per visible effect. Birth times, slot deaths and
 * the shader's clock all count from the ring's epoch, so these must change together. The CPU copy
 * in births mirrors the GL buffer, and a GL context must be current throughout.
 */
#include "ParticleBatcher.h"

#include <algorithm>
#include <limits>

#include "LitShaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"

namespace mk {
namespace {

// A particle's birth: position and birth time, velocity and lifetime, colour, size.
constexpr std::size_t kFloats = 16;
// The ring's clock starts again this often, so its birth times keep their precision as floats.
constexpr double kEpochSeconds = 600;
constexpr float kGravity = 9.81f;
// Frames an effect that is switched off keeps its ring.
constexpr unsigned kIdleFrames = 600;

// The quads and streaks of the plain drawing, worked out per corner: six corners a particle.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aBirth;  // position, birth time
layout(location = 1) in vec4 aFlight; // velocity, lifetime
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSize;
uniform mat4 uViewProj;
uniform float uClock;
uniform vec3 uPull;
uniform int uFade;
uniform float uEndSize;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uEye;
out vec4 vColor;
out vec2 vUv;
const int kCorner[6] = int[6](0, 1, 2, 0, 2, 3);
const vec2 kSigns[4] = vec2[4](vec2(-1, -1), vec2(-1, 1), vec2(1, 1), vec2(1, -1));
void main() {
    float age = uClock - aBirth.w;
    if (age < 0.0 || age >= aFlight.w) { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); return; }
    vec3 v = aFlight.xyz + uPull * age;
    vec3 p = aBirth.xyz + aFlight.xyz * age + uPull * (0.5 * age * age);
    float t = age / aFlight.w;
    vColor = uFade == 1 ? vec4(aColor.rgb, aColor.a * (1.0 - t)) : aColor;
    float size = aSize * mix(1.0, uEndSize, t);
    vec2 s = kSigns[kCorner[gl_VertexID]];
    vec3 x, y;
    if (length(v) > 6.0) {
        // fast drops (rain, sparks) are streaks along their motion, 0.05 s of it long
        vec3 c = cross(v, uEye - p);
        float n = length(c);
        x = (n > 1e-6 ? c / n : vec3(0.0)) * (size * 0.5);
        y = v * 0.025;
    } else {
        x = uRight * (size * 0.5);
        y = uUp * (size * 0.5);
    }
    gl_Position = uViewProj * vec4(p + x * s.x + y * s.y, 1.0);
    vUv = (s + 1.0) * 0.5;
}
)";

// An effect of at most 10 particles gets 64 slots, one of 100 gets 200. A changed result makes
// sync restart the ring with a new store.
std::size_t ringSize(const ParticleEffect& fx) {
    // twice the most alive: room for those of a longer life to outlast the wrap
    return std::max<std::size_t>(64, 2 * static_cast<std::size_t>(fx.maxParticles()));
}

} // namespace

ParticleBatcher::ParticleBatcher() : program_(kVertex, lit_shaders::kSoftDotFragment) {
    viewProjAt_ = program_.uniform("uViewProj");
    clockAt_ = program_.uniform("uClock");
    pullAt_ = program_.uniform("uPull");
    fadeAt_ = program_.uniform("uFade");
    endSizeAt_ = program_.uniform("uEndSize");
    rightAt_ = program_.uniform("uRight");
    upAt_ = program_.uniform("uUp");
    eyeAt_ = program_.uniform("uEye");
}

// Ring has no destructor of its own, so the GL names are deleted here while the context still
// exists.
ParticleBatcher::~ParticleBatcher() {
    for (auto& [fx, ring] : rings_) {
        glDeleteVertexArrays(1, &ring.vao);
        glDeleteBuffers(1, &ring.vbo);
    }
}

void ParticleBatcher::prepare() {
    const auto& live = ParticleEffect::all();
    // An effect switched off keeps its ring a while: pooled hit effects come and go with
    // each shot, and start again in the buffer they had. One gone for good gives it back.
    for (auto it = rings_.begin(); it != rings_.end();) {
        // The idle count rises only when the effect is not in the live list, and the 600th such
        // call in a row gives up the ring. The key is only compared as a pointer here, as its
        // effect may be gone.
        if (std::find(live.begin(), live.end(), it->first) != live.end() || ++it->second.idle < kIdleFrames) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        it = rings_.erase(it);
    }
    for (const ParticleEffect* fx : live) {
        // A first sight of an effect makes a ring with vao 0, which sync takes as the sign to
        // restart it.
        Ring& ring = rings_[fx];
        ring.idle = 0;
        sync(ring, *fx);
    }
}

// Restarts when the ring can't be continued: the owner, size or drops count differs, births or
// clock ran backwards, or the epoch is over 600 s old. The shader shows a particle until its
// lifetime ends, so a change in drops can't be met by appending.
void ParticleBatcher::sync(Ring& ring, const ParticleEffect& fx) {
    // another effect made where one that is gone was is no continuation of it
    if (ring.vao == 0 || ring.owner != fx.objectId() || ring.capacity != ringSize(fx) ||
        ring.drops != fx.drops() || fx.births() < ring.seen || fx.clock() < ring.epoch ||
        fx.clock() - ring.epoch > kEpochSeconds)
        restart(ring, fx);
    if (!append(ring, fx)) {
        // a long-lived particle would be written over: start the ring again from what is alive
        restart(ring, fx);
        append(ring, fx);
    }
}

// Empties the ring and sets seen to 0, so the next append writes each particle still listed,
// whatever its serial. Those already in flight get negative birth times: with age 2 at the new
// epoch, birth is -2 and the shader still finds age 2.
void ParticleBatcher::restart(Ring& ring, const ParticleEffect& fx) {
    const std::size_t capacity = ringSize(fx);
    ring.owner = fx.objectId();
    ring.head = 0;
    ring.seen = 0;
    ring.drops = fx.drops();
    ring.epoch = fx.clock();
    // Minus infinity is never later than now, so append finds each slot free.
    ring.deaths.assign(capacity, -std::numeric_limits<float>::infinity());
    if (ring.vao != 0 && ring.capacity == capacity) {
        // the same store: only the slots written since the last start are emptied
        std::fill(ring.births.begin(), ring.births.begin() + static_cast<std::ptrdiff_t>(ring.used * kFloats),
                  0.0f);
        if (ring.used > 0) {
            glBindBuffer(GL_ARRAY_BUFFER, ring.vbo);
            send(ring, 0, ring.used);
        }
        ring.used = 0;
        return;
    }
    if (ring.vao == 0) {
        glGenVertexArrays(1, &ring.vao);
        glGenBuffers(1, &ring.vbo);
    }
    ring.capacity = capacity;
    ring.used = 0;
    // an empty slot has no life: the shader puts it nowhere
    ring.births.assign(ring.capacity * kFloats, 0.0f);
    // The vertex array records the buffer bound when each pointer is set, so both are bound before
    // the loop.
    glBindVertexArray(ring.vao);
    glBindBuffer(GL_ARRAY_BUFFER, ring.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ring.births.size() * sizeof(float)),
                 ring.births.data(), GL_DYNAMIC_DRAW);
    const auto stride = static_cast<GLsizei>(kFloats * sizeof(float));
    // Locations 0 to 3 start at bytes 0, 16, 32 and 48 of a 64-byte record. The last reads one
    // float, the size, and the divisor moves on one record per particle, not per corner.
    for (GLuint at = 0; at < 4; ++at) {
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, at == 3 ? 1 : 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(at * 4 * sizeof(float)));
        glVertexAttribDivisor(at, 1);
    }
    glBindVertexArray(0);
}

// Returns false before sending anything if the next slot is still in use. Slots already filled
// then differ from the buffer and seen stays old, so the caller must restart the ring.
bool ParticleBatcher::append(Ring& ring, const ParticleEffect& fx) {
    const std::size_t from = ring.head;
    std::size_t written = 0;
    const float now = static_cast<float>(fx.clock() - ring.epoch);
    const auto serials = fx.serials();
    for (std::size_t i = 0; i < serials.size(); ++i) {
        if (serials[i] < ring.seen) continue;
        const std::size_t slot = ring.head;
        // The second test stops a pass from lapping itself, which the first would miss for
        // particles whose life is already over.
        if (ring.deaths[slot] > now || written == ring.capacity) return false;
        // Subtracts in double and narrows last: clock 130.5, epoch 100 and age 0.5 give 30.
        const float birth = static_cast<float>(fx.clock() - ring.epoch - fx.ages()[i]);
        const Vec3 p = fx.birthPositions()[i];
        const Vec3 v = fx.birthVelocities()[i];
        const Color c = fx.birthColors()[i];
        const float life = fx.lifetimes()[i];
        float* out = &ring.births[slot * kFloats];
        const float values[kFloats] = {
            p.x, p.y, p.z, birth, v.x, v.y, v.z, life, c.r, c.g, c.b, c.a, fx.birthSizes()[i], 0, 0, 0};
        std::copy(std::begin(values), std::end(values), out);
        ring.deaths[slot] = birth + life;
        ring.head = (ring.head + 1) % ring.capacity;
        ring.used = std::max(ring.used, slot + 1);
        ++written;
    }
    ring.seen = fx.births();
    if (written == 0) return true;
    glBindBuffer(GL_ARRAY_BUFFER, ring.vbo);
    // With 64 slots, 10 births from slot 60 leave head at 6, so slots 60 to 63 go first, then 0 to
    // 5.
    if (from + written <= ring.capacity) {
        send(ring, from, from + written);
    } else {
        send(ring, from, ring.capacity);
        send(ring, 0, ring.head);
    }
    return true;
}

// Writes slots from up to but not including to, into whatever buffer the caller has bound to
// GL_ARRAY_BUFFER.
void ParticleBatcher::send(const Ring& ring, std::size_t from, std::size_t to) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(from * kFloats * sizeof(float)),
                    static_cast<GLsizeiptr>((to - from) * kFloats * sizeof(float)),
                    &ring.births[from * kFloats]);
}

void ParticleBatcher::draw(const Camera& camera) {
    bool begun = false;
    for (const ParticleEffect* fx : ParticleEffect::all()) {
        if (fx->particleCount() == 0 || !camera.cullingMask().contains(fx->gameObject()->layer())) continue;
        const auto it = rings_.find(fx);
        // An effect that came to life after prepare has no ring yet and is left out.
        if (it == rings_.end()) continue;
        const Ring& ring = it->second;
        if (!begun) {
            begun = true;
            program_.use();
            ShaderProgram::set(viewProjAt_, camera.viewProjectionMatrix());
            ShaderProgram::set(rightAt_, camera.transform()->right());
            ShaderProgram::set(upAt_, camera.transform()->up());
            ShaderProgram::set(eyeAt_, camera.transform()->position());
        }
        // Must use the same epoch as the stored births, or each age would be off by the
        // difference.
        ShaderProgram::set(clockAt_, static_cast<float>(fx->clock() - ring.epoch));
        ShaderProgram::set(pullAt_, Vec3{0, -kGravity * fx->gravityModifier(), 0});
        ShaderProgram::set(fadeAt_, fx->fadeOut() ? 1 : 0);
        ShaderProgram::set(endSizeAt_, fx->endSizeScale());
        glBindVertexArray(ring.vao);
        // Draws the whole capacity, live or not; the shader puts all six corners of a dead or
        // empty slot on one point outside the view.
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(ring.capacity));
    }
    if (begun) glBindVertexArray(0);
}

} // namespace mk
