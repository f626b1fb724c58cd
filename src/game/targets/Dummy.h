#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace mk {

/// A timed path mover: covers its points in `Fulltimervalue` seconds, an equal share per
/// segment, and stops at the last.
class Dummy : public Behaviour {
    MK_COMPONENT(Dummy, Behaviour)
public:
    /// How close to a point hands over to the next segment, world units.
    static constexpr float kHandOver = 1;

    Vec3 start{};
    Vec3 Difference{};
    std::vector<Ref<Transform>> targetpos;
    int count = 0;
    float timer = 0;
    float seconds = 0;
    float percent = 0;
    /// Seconds for the whole path.
    float Fulltimervalue = 0;

    void onStart() override;
    void onUpdate() override;

private:
    void beginSegment(Vec3 from, int to);
};

} // namespace mk
