#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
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

    std::vector<Ref<Transform>> BaloonPosi;
    /// Copied for each balloon; it may be an inactive scene object or a resource template.
    Ref<GameObject> Baloon;

    /// Schedules the first balloon.
    void onStart() override;
    /// Spawns one balloon at a random spawn point; run as the delayed call "InstanceBaloon".
    void InstanceBaloon();
};

} // namespace mk
