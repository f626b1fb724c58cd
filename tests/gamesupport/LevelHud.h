#pragma once
#include <array>

#include "platform/core/World.h"
#include "platform/render/Sprite.h"

namespace mk {
class AudioSource;
class Image;
class Page;
class Text;
class UIcontrol;
} // namespace mk

namespace mk::test {

/// A level scene's HUD with its controller: score and ammo texts, the target bar, three
/// stars, the shot-score popup, switches, sound sources with named silent clips, and the
/// outcome pages (closed). Clip names: "bg0".."bg2", "other0".."other7", "score1".."score20",
/// "voice20".."voice22".
struct LevelHud {
    UIcontrol* control = nullptr;
    Text* targetText = nullptr;
    Text* ammoText = nullptr;
    Text* shotText = nullptr;
    Image* targetBar = nullptr;
    std::array<Image*, 3> stars{};
    Sprite emptyStar, fillStar, soundOn, soundOff, musicOn, musicOff;
    GameObject* headshot = nullptr;
    GameObject* starEffect = nullptr;
    GameObject* allControls = nullptr;
    GameObject* pauseSet = nullptr;
    GameObject* cancelButton = nullptr;
    GameObject* levelCompleteEffect = nullptr;
    Image* crosshair = nullptr;
    Image* soundButton = nullptr;
    Image* musicButton = nullptr;
    AudioSource* ambience = nullptr;
    AudioSource* other = nullptr;
    Page* completePage = nullptr;
    Page* failPage = nullptr;
    Page* addBulletPage = nullptr;

    /// Builds it all in one construction scope, so the controller is created with its fields set.
    static LevelHud build(World& world);
};

} // namespace mk::test
