#pragma once
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace mk::test {

/// Stands in for the game's behaviours that clips and animators call by name.
class Probe : public Behaviour {
    MK_COMPONENT(Probe, Behaviour)
public:
    std::vector<std::string> calls;
    float fieldOfView = -1;
    Vec3 handTarget{};

    void Ping() { calls.push_back("Ping"); }
    void Pong() { calls.push_back("Pong"); }
    void setFieldOfView(float v) { fieldOfView = v; }
    // what a character with steering hands does in its limb pass
    void onIKPass() {
        calls.push_back("ik");
        if (auto* a = getComponent<Animator>()) {
            a->setIKPosition(IKGoal::RightHand, handTarget);
            a->setIKPositionWeight(IKGoal::RightHand, 1);
        }
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& c : calls) n += c == what;
        return n;
    }
};

} // namespace mk::test
