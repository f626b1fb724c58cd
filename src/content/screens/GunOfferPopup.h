#pragma once

namespace mk {
class Transform;
class Watchvideoupgradescript;
class World;
} // namespace mk

namespace mk::content {

/// The level scene's gun offer ("Watchvideoupgradepopup"): two layouts, each with the
/// offered gun's picture, the display rows of the level-complete offers and the claim
/// buttons ("Watch", "Close") that appear 5 s after it opens.
class GunOfferPopup {
public:
    static Watchvideoupgradescript* build(World& w, Transform* canvas);
};

} // namespace mk::content
