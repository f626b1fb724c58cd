#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// Walks `target` round a ring of waypoints: each waypoint it reaches (its trigger meets
/// the waypoint's collider, matched by name) starts the linear leg to the next one.
class BoxMover : public Behaviour {
    MK_COMPONENT(BoxMover, Behaviour)
public:
    /// Seconds of each leg of MoveParent.
    static constexpr float kParentLeg = 1;

    static Ref<BoxMover> _instance;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> box;
    bool isTriggered = false;
    bool IsMoveparent = false;
    /// Seconds per leg.
    float time = 5;
    bool ishit = false;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    /// Moves this object to the next waypoint in 1 s (a scene event).
    void MoveParent();

    int nextWaypoint() const { return triggeredIndex; }

private:
    void moveTargetTo(int waypoint);

    int triggeredIndex = 0;
    int ParentMoveIndex = 0;
};

} // namespace mk
