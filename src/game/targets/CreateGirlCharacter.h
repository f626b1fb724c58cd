#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// The hostage's place in a level: on creation spawns "Allobjects/GirlCharacter<index>"
/// where it stands and hands her the starting animation, lives, patrol and steering points.
class CreateGirlCharacter : public Behaviour {
    MK_COMPONENT(CreateGirlCharacter, Behaviour)
public:
    enum class GirlAnimation {
        idle = 0,
        sneakwalk = 1,
        jump = 2,
        sit = 3,
        walk = 4,
        sandjump = 5,
        Drive = 6
    };
    static const char* animationName(GirlAnimation a);
    /// The resource path of a character index.
    static std::string resourcePath(int index);

    GirlAnimation CurrentAnim = GirlAnimation::idle;
    bool isMove = false;
    std::vector<Ref<Transform>> MovingPoints;
    std::vector<Ref<Transform>> Ikpoints;
    float movingspeed = 0;
    int DamageCount = 1;
    std::vector<Ref<Behaviour>> Assignbehaviours;
    int Characterindexvalue = 1;

    void onCreate() override;

    /// The hostage it spawned, if any.
    GameObject* spawned() const { return spawned_.get(); }

private:
    Ref<GameObject> spawned_;
};

} // namespace mk
