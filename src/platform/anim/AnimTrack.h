#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"

namespace mk {

enum class AnimProperty : std::uint8_t {
    LocalPosition,
    LocalEulerAngles, ///< degrees, interpolated per component (so 0 → 360 is a full turn)
    LocalScale,
    Active, ///< the object's own active flag; steps at each key (x ≠ 0 is on)
    Float,  ///< a number handed to a method by name on the object's components
};

struct AnimKey {
    float time = 0; ///< seconds into the clip
    Vec3 value{};
};

/// The keys of one property of one object under the animated root.
struct AnimTrack {
    std::string path; ///< "" is the animated object itself, else "Child" or "Child/Grandchild"
    AnimProperty property = AnimProperty::LocalPosition;
    std::string method;        ///< Float tracks only
    std::vector<AnimKey> keys; ///< sorted by time
    /// Linear between keys, held before the first and after the last; Active steps.
    Vec3 evaluate(float time) const;
};

} // namespace mk
