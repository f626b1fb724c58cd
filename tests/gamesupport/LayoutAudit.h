#pragma once
#include <string>
#include <vector>

#include "platform/ui/FontMetrics.h"

namespace mk {
class GameObject;
}

namespace mk::test {

/// What a player would find wrong with an interface in the window as it is now: a control or
/// label past the window's edge, two pressable controls on top of each other, a label that
/// does not fit its box at its font size (wrapped as the front end wraps it). One line each.
class LayoutAudit {
public:
    LayoutAudit();
    /// Everything shown under `root` (itself included); a scrolling row's entries may run off
    /// the window, as they are meant to, but must not overlap.
    std::vector<std::string> problems(GameObject* root) const;
    /// Points of the window that none of the black images under `mask` covers, one line each
    /// (sampled on a grid of about 20 px).
    static std::vector<std::string> uncovered(GameObject* mask);
    /// "Canvas/UpgradePage/Title": how a problem names an object.
    static std::string pathOf(const GameObject* go);

private:
    FontMetrics body_;
    FontMetrics display_;
};

} // namespace mk::test
