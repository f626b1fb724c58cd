/*
 * Runs one showing of the menu ad, from a delayed start to its close. Open notes the manager's
 * current index and schedules showMenuAd by name, which activates the page and starts its
 * animations. A tap opens the link for the noted index and then goes through Close, so both ways
 * out cancel a pending showing, have the manager set its next index and clear its loaded flag.
 */
#include "ads/promo/MenuAdPageHandler.h"

#include <string>

#include "ads/core/AdManager.h"
#include "ads/engagement/PopupMotion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/services/SystemBrowser.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace mk {

Ref<MenuAdPageHandler> MenuAdPageHandler::instance;

MK_STATIC_RESET {
    MenuAdPageHandler::instance = nullptr;
}

MK_METHODS(MenuAdPageHandler, MK_METHOD(MenuAdPageHandler, Open), MK_METHOD(MenuAdPageHandler, showMenuAd),
           MK_METHOD(MenuAdPageHandler, Close), MK_METHOD(MenuAdPageHandler, MenuAdClick))

namespace {

void opaque(Graphic* g) {
    if (!g) return;
    Color c = g->color();
    c.a = 1;
    g->setColor(c);
}

} // namespace

// Registers first and then deactivates its own object, so the page starts hidden and is reached
// through `instance`.
void MenuAdPageHandler::onCreate() {
    instance = this;
    gameObject()->setActive(false);
}

void MenuAdPageHandler::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MenuAdPageHandler::Open() {
    AdManager* ad = AdManager::instance.get();
    // Kept for the whole showing, so a tap uses the entry current at opening. Without a manager it
    // is -1, which MenuAdClick treats as having no link.
    OpenedMenuAdIndex = ad ? ad->CurrentMenuAdIndex : -1;
    invoke("showMenuAd", ad ? ad->menuAdDelay : 1.0f);
    if (ad) ad->IsMenuadloaded = true;
}

void MenuAdPageHandler::showMenuAd() {
    gameObject()->setActive(true);
    // The page is an overlay and stills the game's time: its tweens run on unscaled time.
    if (Image* frame = MenuAdImg.get()) {
        // The old fade is stopped before the alpha is put back to 1; left running, it could change
        // the restored value again.
        Tween::stop(frame->gameObject());
        // a showing closed halfway through its fade leaves no dimmed picture for the next one
        opaque(frame);
        opaque(MenuAdImgNew.get());
        Tween::fadeFrom(frame->gameObject(),
                        {{"alpha", 0.0f}, {"time", kFadeSeconds}, {"ignoretimescale", true}});
    }
    if (GameObject* close = CloseBtn.get()) {
        PopupMotion::growIn(close, kCloseGrowSeconds, kCloseDelay);
    }
}

void MenuAdPageHandler::MenuAdClick() {
    AdManager* ad = AdManager::instance.get();
    // The index is checked against the list as it stands at the tap. An unknown entry opens
    // nothing, but the page still closes.
    const bool known =
        ad && OpenedMenuAdIndex >= 0 && OpenedMenuAdIndex < static_cast<int>(ad->MenuAdLinkTo.size());
    const std::string link =
        known ? ad->MenuAdLinkTo[static_cast<std::size_t>(OpenedMenuAdIndex)] : std::string();
    Log::info("MenuAdLink=" + link);
    if (known) SystemBrowser::open(link);
    Close();
}

void MenuAdPageHandler::Close() {
    // Closing before the delay is over must also drop the waiting call, or the page would appear
    // after it was closed.
    cancelInvoke("showMenuAd");
    AdManager* ad = AdManager::instance.get();
    if (ad) ad->SetCurrentMenuAdIndex();
    gameObject()->setActive(false);
    if (ad) ad->IsMenuadloaded = false;
}

} // namespace mk
