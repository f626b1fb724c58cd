#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/anim/ClipState.h"
#include "platform/anim/OnceLog.h"
#include "platform/core/Behaviour.h"

namespace mk {

/// The simple animation component: named clips played one at a time on this object's
/// tree. Clips step with Time::deltaTime() × their speed, so a time scale of 0 holds
/// them. A clip that does not loop ends at its length (holding its last pose) and stops
/// reporting playing. Disabling the player holds every clip where it is.
class ClipPlayer : public Behaviour {
    MK_COMPONENT(ClipPlayer, Behaviour)
public:
    ClipPlayer() = default;
    /// Shares the clips; the copy is at rest, with the same speeds.
    ClipPlayer(const ClipPlayer& other);

    /// Adds a clip, or replaces the one of the same name. State references stay valid
    /// until the next addClip.
    ClipState& addClip(AnimClip clip);
    ClipState& addClip(std::shared_ptr<const AnimClip> clip);
    int clipCount() const { return static_cast<int>(states_.size()); }

    /// Played when the player is enabled and nothing plays yet, if playAutomatically.
    void setDefaultClip(std::string_view name);
    void setPlayAutomatically(bool on) { playAutomatically_ = on; }
    bool playAutomatically() const { return playAutomatically_; }

    /// Stops every other clip and starts this one from the start, or from the time set on
    /// its state since it last started. False (and logged once) for an unknown name.
    bool play(std::string_view name);
    /// Stops every clip; their times go back to 0.
    void stop();
    void stop(std::string_view name);
    /// Any clip is playing.
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    /// Null (logged once) for an unknown name.
    ClipState* state(std::string_view name);
    const ClipState* state(std::string_view name) const;

    void onEnable() override;
    void onUpdate() override;

private:
    ClipState* find(std::string_view name) const;
    ClipState* lookup(std::string_view name) const;
    void stopState(ClipState& s);

    std::vector<ClipState> states_;
    std::string defaultClip_;
    bool playAutomatically_ = true;
    mutable OnceLog nameWarnings_;
    OnceLog pathWarnings_;
};

} // namespace mk
