#pragma once
#include <functional>
#include <string>

namespace mk {
class GameObject;
}

namespace mk::test {

/// How a test's player meets a first launch of the shipped game, whatever runs its frames.
class FirstLaunch {
public:
    using Frame = std::function<void()>;
    /// The welcome page when it is up, else null.
    static GameObject* welcomePage();
    /// Runs frames until the welcome page takes presses (the splash movie over it plays on the
    /// wall clock) or `orElse` holds; false when neither came within 20 s.
    static bool untilWelcomeAnswerable(const Frame& frame, const std::function<bool()>& orElse = {});
    /// A finger down on the active button named `button` under `root`, then up a frame later.
    static bool tap(GameObject* root, const std::string& button, const Frame& frame);
    /// Accepts the welcome page once it takes presses, unless `orElse` holds first.
    static bool accept(const Frame& frame, const std::function<bool()>& orElse = {});
    /// One press of the back key (Escape): down for a frame, then up for a frame.
    static void back(const Frame& frame);
};

} // namespace mk::test
