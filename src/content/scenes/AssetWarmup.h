#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace mk::content {

/// Sits in the first scene, which waits for its configuration anyway: reads the game's image
/// and sound files and makes the generated images a level needs, one a frame, so the first
/// level a player opens loads as fast as the ones after it. What it has not reached when the
/// scene ends is read on first use, as before. It starts after the launch's first frame, which
/// needs none of it.
class AssetWarmup : public Behaviour {
    MK_COMPONENT(AssetWarmup, Behaviour)
public:
    void onStart() override;
    void onUpdate() override;

    /// Jobs still to do (0 once everything is read).
    std::size_t left() const { return jobs_.size() - next_; }

private:
    struct Job {
        enum class Kind { Texture, Sound, Blood } kind;
        std::string name;
    };
    std::vector<Job> jobs_;
    std::size_t next_ = 0;
    bool firstFrameShown_ = false;
};

} // namespace mk::content
