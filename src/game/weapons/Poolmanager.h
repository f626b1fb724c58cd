#pragma once
#include <vector>

#include "game/weapons/TypeofBullets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/DormantCopies.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// The level's impact pools (bullet holes and surface effects), one entry per pool number.
class Poolmanager : public Behaviour {
    MK_COMPONENT(Poolmanager, Behaviour)
public:
    /// Pool numbers the shot code places: 0 and 5 holes, 1 to 4 surface effects.
    enum Pool {
        kHole = 0,
        kWoodEffect = 1,
        kDirtEffect = 2,
        kMetalEffect = 3,
        kStoneEffect = 4,
        kSmokeHole = 5
    };

    static Ref<Poolmanager> Obj;
    std::vector<TypeofBullets> Allbulletobjects;

    void onCreate() override;
    void onStart() override;

    /// An object of pool `indexvalue`, switched on and unparented: a new copy while the pool
    /// is below its cap, else the first one something switched off; null when every one is
    /// still in use (or the pool does not exist, which is logged). The pool keeps ownership.
    GameObject* GetPoolobject(int indexvalue);
    /// How many marks the pools can hand out at once: a part struck again and again never
    /// holds more of them as children.
    static std::size_t marksRoom();

private:
    // Copies made at the start, switched off, for the pools to grow by without allocating
    // in play; one reserve per pool.
    GameObject* takeReserved(std::size_t pool, const GameObject& original);
    std::vector<DormantCopies> reserves_;
};

} // namespace mk
