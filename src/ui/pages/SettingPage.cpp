/*
 * Shows and flips the stored sound and music switches, and passes rating, privacy policy and terms
 * clicks to the ad manager by method name. A sound or music click changes the store first and
 * redraws from it afterwards, so the page keeps no copy of a switch that could fall out of step.
 */
#include "ui/pages/SettingPage.h"

#include <string>

#include "ads/core/AdManager.h"
#include "game/session/StoreManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/pages/UIManager.h"

namespace mk {

MK_METHODS(SettingPage, MK_METHOD(SettingPage, ShowMenu), MK_METHOD(SettingPage, CheckSound),
           MK_METHOD(SettingPage, CheckMusic), MK_METHOD(SettingPage, OnSoundClick),
           MK_METHOD(SettingPage, OnMusicClick), MK_METHOD(SettingPage, RateUs),
           MK_METHOD(SettingPage, ShowPriavcyPage), MK_METHOD(SettingPage, ClosePriavcyPage),
           MK_METHOD(SettingPage, ClickPricayButton), MK_METHOD(SettingPage, ClickTermsButton))

namespace {
// Redraws one switch. Without a readable on/off value both widgets keep what they show, and either
// widget may be missing.
void show(const std::string& key, const Ref<Text>& label, const Ref<Image>& image, Sprite on, Sprite off) {
    std::optional<bool> v = StoreManager::switchValue(key);
    if (!v) return;
    const bool isOn = *v;
    if (Text* t = label.get()) t->setText(isOn ? "ON" : "OFF");
    if (Image* i = image.get()) i->setSprite(isOn ? on : off);
}

// The ad manager's page actions are reached by name, so they work as soon as it has them.
void askAdManager(const char* method) {
    // A false result only leads to a log line, and without an ad manager the click does nothing.
    if (AdManager* ad = AdManager::instance.get())
        if (!ad->callByName(method)) Log::info(std::string("The ad manager has no ") + method + " yet");
}
} // namespace

void SettingPage::onStart() {
    CheckSound();
    CheckMusic();
}

void SettingPage::Open() {
    Page::Open();
    // onStart covers only the first showing, so later openings redraw here to pick up a switch
    // changed meanwhile.
    CheckSound();
    CheckMusic();
}

void SettingPage::ShowMenu() {
    if (UIManager* m = UIManager::Obj.get()) m->ShowMenuPage();
}

void SettingPage::CheckSound() {
    show(StoreManager::ISPLAYING_SOUND, SoundTxt, Sound, on, off);
}

void SettingPage::CheckMusic() {
    show(StoreManager::ISPLAYING_Music, MusicTxt, Music, on, off);
}

void SettingPage::OnSoundClick() {
    StoreManager::flipSwitch(StoreManager::ISPLAYING_SOUND);
    CheckSound();
    Log::info("Code for OnSoundClick :::");
}

void SettingPage::OnMusicClick() {
    // PlayBgSounds reads the switch itself, so it has to run after the flip: music now on starts
    // clip 0, music now off stops. If the flip's result tests false, the music is left alone.
    if (StoreManager::flipSwitch(StoreManager::ISPLAYING_Music))
        if (UIManager* m = UIManager::Obj.get()) m->PlayBgSounds(0);
    CheckMusic();
}

void SettingPage::RateUs() {
    askAdManager("ShowRatePopUp");
}

void SettingPage::ShowPriavcyPage() {
    if (GameObject* box = PrivacyBox.get()) box->setActive(true);
}

void SettingPage::ClosePriavcyPage() {
    if (GameObject* box = PrivacyBox.get()) box->setActive(false);
}

void SettingPage::ClickPricayButton() {
    askAdManager("Privacypolicybuttonfunction");
}

void SettingPage::ClickTermsButton() {
    askAdManager("Termsofserviceuttonfunction");
}

} // namespace mk
