#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace mk {

/// A path follower: carries its object (and the target on it) from point to point each
/// physics step, back and forth, round a loop or jumping back to the start; it stands
/// still while the hit camera is showing.
class Moveobject : public Behaviour {
    MK_COMPONENT(Moveobject, Behaviour)
public:
    enum class Speedstats { Default = 0, Random = 1 };
    enum class Pointselection { Default = 0, Random = 1, Custom = 2 };
    /// How close to a point counts as arrived, world units.
    static constexpr float kArrived = 0.1f;

    Speedstats Currentobjspeedstats = Speedstats::Default;
    Pointselection Currentpoint = Pointselection::Default;
    int Indexvalue = 0;
    std::vector<Ref<Transform>> points;
    /// Units per second.
    float Speed = 0.1f;
    bool Isreverse = false;
    bool Isloop = true;
    bool Isteleportype = false;
    bool Checkrotation = false;

    void onStart() override;
    void onFixedStep() override;

    /// The point it heads for.
    int headingFor() const { return count; }

private:
    void chooseNext();
    Transform* pointAt(int i) const;

    int count = 0;
    bool Reachedmaxnode = false;
    Vec3 Dir{};
};

} // namespace mk
