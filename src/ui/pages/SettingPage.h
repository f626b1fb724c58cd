#pragma once
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "ui/pages/Page.h"

namespace mk {

class GameObject;
class Image;
class Text;

/// The settings page: the sound and music switches, rating, and the privacy panel.
class SettingPage : public Page {
    MK_COMPONENT(SettingPage, Page)
public:
    /// Optional labels ("ON" / "OFF").
    Ref<Text> SoundTxt;
    Ref<Text> MusicTxt;
    Ref<Text> NotificationTxt;
    Sprite on;
    Sprite off;
    Ref<Image> Sound;
    Ref<Image> Music;
    /// Drawn by the scene; the notification switch has no logic.
    Ref<Image> Notification;
    Ref<GameObject> PrivacyBox;

    /// Shows the switches the first time the page shows.
    void onStart() override;
    /// Opens the page showing the current switches.
    void Open() override;
    /// Back to the menu page, when the page manager exists.
    void ShowMenu();
    /// Shows the sound switch; a value other than "true" or "false" changes nothing.
    void CheckSound();
    /// Shows the music switch, like CheckSound.
    void CheckMusic();
    /// Swaps "true" and "false"; any other value is left.
    void OnSoundClick();
    /// Swaps the music switch and starts or stops the menu music to match.
    void OnMusicClick();
    /// The ad manager's rate popup, once the ad manager offers one.
    void RateUs();
    /// Shows the privacy panel.
    void ShowPriavcyPage();
    /// Hides the privacy panel.
    void ClosePriavcyPage();
    /// Opens the privacy policy through the ad manager, once it offers one.
    void ClickPricayButton();
    /// Opens the terms of service through the ad manager, once it offers them.
    void ClickTermsButton();
};

} // namespace mk
