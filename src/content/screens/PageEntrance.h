#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"

namespace mk {
class RectTransform;
}

namespace mk::content {

/// A page's way in, on unscaled time because pages open while the game is stopped (pause,
/// an overlay): each time it is shown its dimming fades up from clear and what stands on it
/// rises `rise` units into place over `time` seconds. A child with a slide or fade of its
/// own keeps to that one.
class PageEntrance : public Behaviour {
    MK_COMPONENT(PageEntrance, Behaviour)
public:
    float time = 0.3f;
    float rise = 40;

    /// On its way in; every control is where it rests once this is false.
    bool playing() const { return playing_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void place(float progress);

    struct Riser {
        Ref<RectTransform> rect;
        Vec2 rest;    // where it stands once in
        Vec2 written; // where this put it last
    };
    std::vector<Riser> risers_;
    float elapsed_ = 0;
    float dimAlpha_ = 0; // the dimming's own alpha, reached at the end
    bool playing_ = false;
};

} // namespace mk::content
