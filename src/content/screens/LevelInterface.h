#pragma once
#include <string_view>

namespace mk {
class AddBullets;
class GameObject;
class LevelCompletePage;
class LevelFailPage;
class UIcontrol;
class UpdateMyCoins;
class World;
} // namespace mk

namespace mk::content {

class HiddenDuringHitCamera;

/// A level scene's interface: the session controller "UIcontrol" with its HUD (score and
/// ammo texts, target bar, three stars, shot-score popup, crosshair, cancel, pause and
/// sound switches), its sound sources and clips, and the outcome pages (level complete,
/// level fail, add bullets, loading) with the coin counter, all closed.
class LevelInterface {
public:
    /// The screen canvas everything above hangs from.
    GameObject* canvas = nullptr;
    UIcontrol* control = nullptr;
    LevelCompletePage* complete = nullptr;
    LevelFailPage* fail = nullptr;
    AddBullets* addBullets = nullptr;
    UpdateMyCoins* coins = nullptr;
    /// What puts the HUD away while the hit camera shows.
    HiddenDuringHitCamera* hud = nullptr;

    /// Builds it for a themed scene ("THEME1"...), whose music bed it plays; call inside a
    /// construction scope so the controller starts with its fields set.
    static LevelInterface build(World& world, std::string_view scene);
};

} // namespace mk::content
