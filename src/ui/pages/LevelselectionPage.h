#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/render/Sprite.h"
#include "ui/pages/Page.h"

namespace mk {

class GameObject;
class Scrollbar;

/// The level selection page: every level as an entry of a scrollable row (locked, newest
/// unlocked with its number, finished with its mark and stars), a pointer that slides to
/// the newest unlocked level, and the choice of a level, which leads to the gun upgrade page.
///
/// An entry is a child of LevelsParent whose name contains "Level", with the children
/// "Lock", "Completed", "Star_1".."Star_3" and "Unlock" (holding the text "LevelNo"); its
/// button calls SelectLevel with the level number.
class LevelselectionPage : public Page {
    MK_COMPONENT(LevelselectionPage, Page)
public:
    Ref<Transform> LevelsParent;
    /// The stored unlocked count at the last opening.
    int unlokedlevelcount = 0;
    /// Children of LevelsParent at the last opening: the number of levels.
    static int totallevels;
    Ref<GameObject> LevelnumberObj;
    Ref<GameObject> UnlockObject;
    /// The chosen level (from 1); names the level being played across scenes.
    static int CurrentLevel;
    static int PageOpenCount;
    /// The sprite of a filled star.
    Sprite CompletedStar;
    static Ref<LevelselectionPage> instance;
    Ref<Scrollbar> _scrollbar;
    Ref<Transform> pointer;
    /// The level entries in child order.
    std::vector<Ref<GameObject>> AllLevels;
    /// The scale a star takes before its pop-in.
    Vec3 tempSclae{3, 3, 3};

    void onCreate() override;
    /// Shows the page: clamps the unlocked count to the entries, pads the stars string,
    /// paints the entries and reports the page.
    void Open() override;
    /// Pads the stars string with "0" to the number of levels; a longer one is left whole.
    void StarsStringSet();
    /// Paints every entry, sets the scroll position and moves the pointer.
    void AssignLocks();
    /// Puts the pointer on the entry of `level`, sliding in from the one before from level 2 on.
    void MovePointer(int level);
    /// End of the pointer's slide: it moves under the first locked entry, keeping its place.
    void Makeparent();
    /// An entry's button: an unlocked level becomes the current one and the upgrade page opens.
    void SelectLevel(int Index);
    /// Back to the menu page.
    void ShowMenu();
    void ShowAndHideLevels(bool isActive);
    void ShowUpgradePage() {}

private:
    GameObject* entry(int level) const;
    void paint(GameObject& entry, int i, int unlocked, int stars);
    int pointerLevel_ = 0;
};

} // namespace mk
