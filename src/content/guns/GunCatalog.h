#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace mk::content {

/// The game's twenty guns: what the upgrade page shows (name, four ratings, a side view)
/// and what the rig holds (model, damage, type). Both are made from the same part list, so
/// the gun bought on the page is the gun seen in the level.
class GunCatalog {
public:
    static constexpr int kCount = 20;

    enum class Kind { Sniper, Assault };

    /// One box of a gun model in the gun's own space: x across, y up, z along the barrel,
    /// units of the level world; the grip sits at the origin.
    struct Part {
        std::string name;
        Vec3 centre;
        Vec3 size;
        Color color;
    };

    struct Gun {
        std::string name;
        Kind kind;
        /// A shot that strikes a target is followed by the hit camera.
        bool hitCamera;
        int accuracy, reload, range, power;
        int damage;
        // the shape
        float barrel;      ///< barrel length
        float barrelWidth; ///< barrel thickness
        float body;        ///< receiver length
        float stock;       ///< stock length (0: none)
        float stockDrop;   ///< how far the stock's heel hangs below the receiver
        float scope;       ///< scope length (0: open sights)
        float scopeWidth;
        float magazine; ///< magazine depth below the receiver
        bool muzzleBrake;
        bool bipod;
        Color bodyColor, stockColor, metalColor;
    };

    /// Gun i (0-based, as the upgrade page and the rig count them).
    static const Gun& gun(int i);
    /// The boxes gun i is built of, back to front; the page draws them in this order.
    static std::vector<Part> parts(int i);
    /// The index of the first gun of that kind.
    static int firstOf(Kind kind);
    /// Distance from the grip to the muzzle of gun i.
    static float muzzleAt(int i);
};

} // namespace mk::content
