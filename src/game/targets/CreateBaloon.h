#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/DormantCopies.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// Spawns balloons one after another: the first 1 s after start, each next one when the
/// previous one has finished its rise.
class CreateBaloon : public Behaviour {
    MK_COMPONENT(CreateBaloon, Behaviour)
public:
    /// Seconds from start to the first balloon.
    static constexpr float kFirstDelay = 1;
    /// Balloons made ahead at start. One rises every 8 s, so this covers a spawner's first
    /// eight and a half minutes of play; later balloons are copied when they are needed.
    static constexpr std::size_t kReserveSize = 64;

    std::vector<Ref<Transform>> BaloonPosi;
    /// Copied for each balloon; it may be an inactive scene object or a resource template.
    Ref<GameObject> Baloon;

    /// Makes the reserve and schedules the first balloon.
    void onStart() override;
    /// The copies still waiting go with the spawner.
    void onDestroy() override;
    /// Spawns one balloon at a random spawn point; run as the delayed call "InstanceBaloon".
    void InstanceBaloon();

    /// Copies of `Baloon` made at start and not yet spawned (for checks).
    std::size_t reserved() const { return reserve_.size(); }

private:
    // Fresh copies of the template as it was at start, switched off: nothing in them is
    // created, found, drawn or simulated until one is spawned.
    DormantCopies reserve_;
};

} // namespace mk
