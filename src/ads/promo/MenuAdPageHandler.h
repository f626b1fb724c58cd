#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;
class Image;
class RawImage;

/// The full-screen menu ad: one promoted game's picture and a close button. It shows
/// `AdManager::menuAdDelay` seconds after Open(), fades in, and lets the player see the ad alone
/// for 2.5 s before the close button grows in. A tap on the picture opens the game's store link.
/// Lives under the first scene's canvas; the ad manager opens it (its menu ad rule).
class MenuAdPageHandler : public Behaviour {
    MK_COMPONENT(MenuAdPageHandler, Behaviour)
public:
    /// The frame that fades in, with the picture in it.
    Ref<Image> MenuAdImg;
    /// The picture; the ad manager and the configuration loader put it here.
    Ref<RawImage> MenuAdImgNew;
    Ref<GameObject> CloseBtn;
    static Ref<MenuAdPageHandler> instance;

    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kCloseDelay = 2.5f;
    static constexpr float kCloseGrowSeconds = 0.4f;

    void onCreate() override;
    void onDestroy() override;
    void Open();
    /// By name, as a delayed call from Open().
    void showMenuAd();
    void Close();
    void MenuAdClick();

    int openedIndex() const { return OpenedMenuAdIndex; }

private:
    int OpenedMenuAdIndex = -1;
};

} // namespace mk
