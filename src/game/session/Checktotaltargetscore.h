#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// The score probe: flies straight ahead from a start point and adds up the scores of the
/// hit parts it passes, until a target that stops bullets.
class Checktotaltargetscore : public Behaviour {
    MK_COMPONENT(Checktotaltargetscore, Behaviour)
public:
    static constexpr float kStep = 2;
    Ref<Transform> Mainparent;
    int scoretotal = 0;
    bool Stopchecking = false;
    std::vector<Ref<GameObject>> Allreadytriggeredobj;

    void onEnable() override;
    void onFixedStep() override;
    void onTriggerEnter(Collider& other) override;
    void Checkscore();
};

} // namespace mk
