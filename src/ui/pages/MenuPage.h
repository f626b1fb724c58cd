#pragma once
#include <array>
#include <string>

#include "platform/core/Ref.h"
#include "ui/pages/Page.h"

namespace mk {

class GameObject;

/// The main menu: its opening pads the saved progress, and its play button goes straight
/// into the highest unlocked level the first time in a run, to level selection after that.
class MenuPage : public Page {
    MK_COMPONENT(MenuPage, Page)
public:
    /// An ad object of the scene; this page does not drive it.
    Ref<GameObject> MiniAd;
    /// Preference key: "false" until the first play press of this run.
    static const std::string isnewsessionStart;
    /// Written for gun keys that are absent: "Unlock" for "Gun1", "Lock" for the rest.
    std::array<std::string, 20> UpgradeLocks = defaultLocks();
    /// Length the stars string is padded to.
    int totallevels = 60;

    /// Writes "false" under the first-play key when it is absent.
    void onStart() override;
    /// Opens the page, pads the stars string, writes absent gun keys and reports the page.
    void Open() override;
    /// Pads the stars string with "0" to totallevels; a longer one is left alone.
    void StarsStringSet();
    /// First press of a run: loads the highest unlocked level; later presses: level selection.
    void ClickOnPlayButton();

private:
    static std::array<std::string, 20> defaultLocks();
};

} // namespace mk
