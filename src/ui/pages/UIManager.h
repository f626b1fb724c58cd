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

    void onCreate() override;
    void onStart() override;

    /// Closes the menu, level selection, setting and upgrade pages (not the loading page).
    void HideAll();
    void ShowMenuPage();
    void ShowLevelSelectionPage();
    void ShowUpgradePage();
    /// Leaves the music as it is.
    void ShowSettingPage();
    /// Starts the load of LoadingPage::Levelname on this scene's loading page.
    void ShowLoadingPage();
    /// The loading page closes itself once the scene has loaded.
    void HideLoadingPage() {}
    /// Plays clip `Index` from its start when music is on, else stops the music.
    void PlayBgSounds(int Index);
};

} // namespace mk
