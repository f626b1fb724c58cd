#pragma once
#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Value.h"
#include "platform/math/Vec3.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenSettings.h"

namespace mk {

class Component;
class GameObject;

/// The start and end values of one tween and how they are written to its object.
class TweenTrack {
public:
    /// For a "from" tween, at creation: the object's own value becomes the end and the
    /// given value is applied at once (so it holds through the delay).
    void prepareFrom(GameObject& go, const TweenSettings& spec);
    /// For a "to" tween, when its delay is over: the object's current value becomes the start.
    void begin(GameObject& go, const TweenSettings& spec);
    /// Writes the value at shaped progress `p` (exactly the start at 0, the end at 1) and
    /// returns it as the update callback receives it.
    Value apply(GameObject& go, const TweenSettings& spec, float p);

private:
    Vec3 read(const GameObject& go, const TweenSettings& spec) const;
    void write(GameObject& go, const TweenSettings& spec, Vec3 v) const;
    void collectFaded(GameObject& go, const TweenSettings& spec);
    Value lanesValue(const TweenSettings& spec, float p) const;

    Vec3 start_{};
    Vec3 end_{};
    TweenPath path_;
    struct Faded {
        Ref<Component> target;
        float start;
        float end;
    };
    std::vector<Faded> faded_;
    float alphaStart_ = 0;
    float alphaEnd_ = 0;
};

} // namespace mk
