#pragma once
#include <string_view>

#include "platform/math/Vec2.h"

namespace mk {
class GameObject;
}

namespace mk::content {

/// Taps on-screen buttons the way a finger does: down on the button's rectangle one frame,
/// up the next, and busy one frame more while the game answers the release. Call step()
/// once before every frame.
class ScreenFinger {
public:
    /// The active button named `name` under `root` (itself included), or null.
    static GameObject* findButton(GameObject* root, std::string_view name);
    /// Starts a tap on the button; false when it is not on screen, a tap is under way or the
    /// game would hold the press back from it (an overlay above it, or one just closed).
    bool tap(GameObject* button);
    bool busy() const { return down_ || settling_; }
    void step();

private:
    Vec2 at_{};
    bool down_ = false;
    bool lift_ = false;
    bool settling_ = false;
};

} // namespace mk::content
