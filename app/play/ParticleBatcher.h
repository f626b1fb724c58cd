#pragma once
#include <cstdint>
#include <epoxy/gl.h>
#include <unordered_map>
#include <vector>

#include "ShaderProgram.h"
#include "platform/core/Object.h"

namespace mk {

class Camera;
class ParticleEffect;

/// Draws particle effects with their flight worked out on the GPU: each effect keeps a ring
/// of its particles' births in a GL buffer, written once when a particle is born; where each
/// is, its streak, fade and size follow in the vertex shader from the effect's clock. A frame
/// sends only the particles born since the last one, and draws an effect in one call.
class ParticleBatcher {
public:
    ParticleBatcher();
    ~ParticleBatcher();
    ParticleBatcher(const ParticleBatcher&) = delete;
    ParticleBatcher& operator=(const ParticleBatcher&) = delete;

    bool ok() const { return program_.ok(); }
    /// Brings every effect's ring up to date; once a frame, before the cameras draw.
    void prepare();
    /// The particles `camera` sees, blended as the caller set; face culling off.
    void draw(const Camera& camera);

private:
    struct Ring {
        GLuint vao = 0, vbo = 0;
        ObjectId owner;
        std::size_t capacity = 0, head = 0;
        std::size_t used = 0;      // slots written since the ring last started
        unsigned idle = 0;         // frames its effect has been off
        std::uint64_t seen = 0;    // births already in the ring
        std::uint32_t drops = 0;   // the effect's drops when last brought up to date
        double epoch = 0;          // the effect's clock that the ring's birth times count from
        std::vector<float> deaths; // per slot, on the ring's clock
        std::vector<float> births; // what the buffer holds
    };

    void sync(Ring& ring, const ParticleEffect& fx);
    void restart(Ring& ring, const ParticleEffect& fx);
    bool append(Ring& ring, const ParticleEffect& fx);
    static void send(const Ring& ring, std::size_t from, std::size_t to);

    ShaderProgram program_;
    GLint viewProjAt_ = -1, clockAt_ = -1, pullAt_ = -1, fadeAt_ = -1, endSizeAt_ = -1, rightAt_ = -1,
          upAt_ = -1, eyeAt_ = -1;
    std::unordered_map<const ParticleEffect*, Ring> rings_;
};

} // namespace mk
