/*
 * Runs the frame around a house video ad: an overlay, a close button that unlocks after a timed
 * fill, and the ad's link. Open resets the click flag, notes which ad is shown and starts the
 * fill; FillCloseButton unlocks the button at the end, and only then does Close get through. The
 * overlay handle is held from Open until Close or onDestroy gives it back, with 0 meaning none.
 */
#include "ads/promo/GameAdController.h"

#include "ads/core/AdManager.h"
#include "ads/promo/VideoController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/services/OverlayService.h"
#include "platform/services/SystemBrowser.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace mk {

Ref<GameAdController> GameAdController::Instance;

MK_STATIC_RESET {
    GameAdController::Instance = nullptr;
}

// The tween in Open names FillCloseButton as text, so the two names must stay the same.
MK_METHODS(GameAdController, MK_METHOD(GameAdController, Close), MK_METHOD(GameAdController, GameAdClick),
           MK_METHOD(GameAdController, FillCloseButton))

GameAdController::GameAdController(const GameAdController& other)
    : Behaviour(other), CloseFillImg(other.CloseFillImg), CloseBtn(other.CloseBtn),
      CurrentGameAdIndex(other.CurrentGameAdIndex) {}

void GameAdController::onCreate() {
    Instance = this;
    gameObject()->setActive(false);
}

void GameAdController::Open() {
    IsGameAdClicked = false;
    // Kept apart from CurrentGameAdIndex, so a change of that index while the ad is up does not
    // change the link it opens.
    shownIndex_ = CurrentGameAdIndex;
    gameObject()->setActive(true);
    // A second Open before a Close keeps the overlay it has; taking another would lose the first
    // handle.
    if (overlay_ == 0)
        overlay_ = OverlayService::current().open(OverlayService::Layer::Video, "house video ad");
    if (Button* close = CloseBtn.get()) close->setInteractable(false);
    // A fill left from an earlier Open could otherwise reach 1 and unlock the button early.
    Tween::stop(gameObject());
    FillCloseButton(0);
    // the overlay holds the time scale at 0: the fill runs on the clock of the wall
    Tween::valueTo(gameObject(), {{"from", 0.0f},
                                  {"to", 1.0f},
                                  {"time", kCloseAfter},
                                  {"easetype", Ease::linear},
                                  {"ignoretimescale", true},
                                  {"onupdate", "FillCloseButton"},
                                  {"onupdatetarget", gameObject()}});
}

void GameAdController::FillCloseButton(float currentVal) {
    if (Image* fill = CloseFillImg.get()) fill->setFillAmount(currentVal);
    // At 0.5 the ring is half full and the button still locked; it unlocks at 1.
    if (currentVal >= 1)
        if (Button* close = CloseBtn.get()) close->setInteractable(true);
}

bool GameAdController::closeUsable() const {
    const Button* close = CloseBtn.get();
    return isOpen() && close && close->interactable();
}

void GameAdController::GameAdClick() {
    IsGameAdClicked = true;
    const AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    const auto& links = ad->GameAdsLinkToList;
    const int index = isOpen() ? shownIndex_ : CurrentGameAdIndex;
    // With 3 links, index 3 is out of range: the log counts from 1 and names ad 4, and no page
    // opens.
    if (index < 0 || index >= static_cast<int>(links.size())) {
        Log::warn("House video ad " + std::to_string(index + 1) + " has no link");
        return;
    }
    SystemBrowser::open(links[static_cast<std::size_t>(index)]);
}

void GameAdController::Close() {
    // the button is locked for its first seconds, and so is every other way of calling this
    if (!closeUsable()) return;
    if (VideoController* video = VideoController::_instance.get()) video->StopVideo();
    Tween::stop(gameObject());
    // Closing without a click opens the link too, once. It comes before the deactivation, while
    // the shown ad's index still applies.
    if (!IsGameAdClicked) GameAdClick();
    gameObject()->setActive(false);
    OverlayService::current().close(overlay_);
    overlay_ = 0;
}

void GameAdController::onDestroy() {
    if (auto* overlays = Program::current().findSystem<OverlayService>()) overlays->close(overlay_);
    overlay_ = 0;
    // A newer controller may have taken the static over; only the current one clears it.
    if (Instance.get() == this) Instance = nullptr;
}

} // namespace mk
