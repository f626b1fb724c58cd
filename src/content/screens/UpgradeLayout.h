#pragma once

namespace mk {
class Component;
class Transform;
class UpgradePage;
class World;
} // namespace mk

namespace mk::content {

/// The gun upgrade page of the menu scene: the twenty gun displays ("Gun1".."Gun20", each
/// the gun's picture with its name) with their ratings from the catalogue, previous and next
/// ("Prev", "Next"), the action button ("Action"), the coin counter, the coin video button
/// ("CoinVideo"), the coin burst, the free-gun popup ("Unlockpopup" with "Claim") and back
/// to level selection ("Back").
class UpgradeLayout {
public:
    static UpgradePage* build(World& w, Transform* root, Component* manager);
};

} // namespace mk::content
