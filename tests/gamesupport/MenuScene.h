#pragma once
#include "platform/core/World.h"
#include "platform/render/Sprite.h"

namespace mk {
class AudioSource;
class Image;
class LoadingPage;
class MenuPage;
class Page;
class SettingPage;
class Text;
class UIManager;
} // namespace mk

namespace mk::test {

/// The menu scene "UI": a canvas with the page manager and its pages (all closed until the
/// manager starts), the menu music source with the silent clips "menu0" and "menu1", the
/// setting page's labels and switch images with the sprites "SwitchOn" and "SwitchOff", and
/// the loading page with its bar, label and skipped-level label.
struct MenuScene {
    UIManager* manager = nullptr;
    MenuPage* menu = nullptr;
    Page* levelSelection = nullptr;
    Page* upgrade = nullptr;
    SettingPage* settings = nullptr;
    LoadingPage* loading = nullptr;
    AudioSource* music = nullptr;
    Text* soundText = nullptr;
    Text* musicText = nullptr;
    Image* soundSwitch = nullptr;
    Image* musicSwitch = nullptr;
    Sprite switchOn, switchOff;
    GameObject* privacyBox = nullptr;
    Image* loadingBar = nullptr;
    Text* loadingLabel = nullptr;
    GameObject* skippedLabel = nullptr;

    /// Builds it all in one construction scope, so the manager is created with its pages set.
    static MenuScene build(World& world);
};

/// A sprite of the running program's texture registry by name, made (white) on first use,
/// so scenes built again and again do not pile up sprites.
Sprite namedSprite(const char* name);

/// The loading page with a filled bar, a percent label and a hidden skipped-level label,
/// as one closed page object under `parent`.
LoadingPage* buildLoadingPage(World& world, Transform* parent, Image** bar = nullptr, Text** label = nullptr,
                              GameObject** skipped = nullptr);

} // namespace mk::test
