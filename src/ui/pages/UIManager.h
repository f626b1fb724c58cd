#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class AudioSource;
class LoadingPage;
class MenuPage;
class Page;
class SettingPage;

/// The menu scene's page manager: one of the menu, level selection, upgrade and setting
/// pages at a time, the background music, and the page the scene opens on.
class UIManager : public Behaviour {
    MK_COMPONENT(UIManager, Behaviour)
public:
    /// The manager created last; null outside the menu scene.
    static Ref<UIManager> Obj;
    Ref<MenuPage> _menupage;
    Ref<Page> _levelselectionpage;
    Ref<SettingPage> _settingpage;
    Ref<Page> _upgradepage;
    Ref<LoadingPage> _loadingpage;
    /// Set by the outcome pages: the next menu scene opens on level selection.
    static bool isFromIngame;
    Ref<AudioSource> BGSound;
    /// [0] main menu, [1] level selection and upgrades.
    std::vector<AudioClip> BgClips;

    /// Publishes Obj and writes "true" under the sound and music switches when absent.
    void onCreate() override;
    /// Opens the upgrade page when the level asked for it, else level selection after an
    /// outcome page, else the menu page.
    void onStart() override;

    /// Closes the menu, level selection, setting and upgrade pages (not the loading page).
    void HideAll();
    /// Only the menu page open, with music clip 0.
    void ShowMenuPage();
    /// Only level selection open, with music clip 1.
    void ShowLevelSelectionPage();
    /// Only the upgrade page open, with music clip 1.
    void ShowUpgradePage();
    /// Only the setting page open; the music stays as it is.
    void ShowSettingPage();
    /// Starts the load of LoadingPage::Levelname on this scene's loading page.
    void ShowLoadingPage();
    /// The loading page closes itself once the scene has loaded.
    void HideLoadingPage() {}
    /// Plays clip `Index` from its start when music is on, else stops the music.
    void PlayBgSounds(int Index);
};

} // namespace mk
