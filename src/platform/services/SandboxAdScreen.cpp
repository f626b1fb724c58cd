/*
 * Runs the card for one test ad at a time. open takes the ad's details and its callback and opens
 * an AdCard overlay, onUpdate counts the time and redraws, and Close releases the card and tells
 * the callback whether the reward was earned.
 */
#include "platform/services/SandboxAdScreen.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/services/OverlayService.h"
#include "platform/ui/Text.h"

namespace mk {

Ref<SandboxAdScreen> SandboxAdScreen::instance;

MK_STATIC_RESET {
    SandboxAdScreen::instance = nullptr;
}

MK_METHODS(SandboxAdScreen, MK_METHOD(SandboxAdScreen, Close))

void SandboxAdScreen::onCreate() {
    instance = this;
}

bool SandboxAdScreen::open(const void* owner, const std::string& network, bool rewarded, float closeAfter,
                           float videoSeconds, Closed closed) {
    if (showing_) return false;
    showing_ = true;
    rewarded_ = rewarded;
    elapsed_ = 0;
    closeAfter_ = closeAfter;
    videoSeconds_ = rewarded ? videoSeconds : 0;
    owner_ = owner;
    closed_ = std::move(closed);
    overlay_ = OverlayService::current().open(OverlayService::Layer::AdCard, "sandbox ad " + network);
    if (Title) Title->setText("TEST AD\n" + network + (rewarded ? "\nrewarded video" : "\ninterstitial"));
    if (Overlay) Overlay->setActive(true);
    refresh();
    Log::info("Sandbox ad on screen: " + network + (rewarded ? " rewarded video" : " interstitial"));
    return true;
}

void SandboxAdScreen::onUpdate() {
    if (!showing_) return;
    // Unscaled time, since the card's own overlay holds the game clock.
    elapsed_ += Time::unscaledDeltaTime();
    refresh();
}

void SandboxAdScreen::refresh() {
    if (CloseButton) CloseButton->setActive(canClose());
    if (!Countdown) return;
    if (!rewarded_) {
        Countdown->setText("");
    } else if (elapsed_ < videoSeconds_) {
        // Rounded up so the count never shows 0 while the video runs: 5 s with 1.2 s elapsed shows
        // 4.
        const int left = static_cast<int>(std::ceil(videoSeconds_ - elapsed_));
        Countdown->setText("Reward in " + std::to_string(left) + " s");
    } else {
        Countdown->setText("Reward earned");
    }
}

void SandboxAdScreen::Close() {
    if (!canClose()) return;
    const bool earned = rewardReached();
    // The callback is taken out and the card released before it runs, so it may open the next ad
    // straight away.
    Closed closed = std::move(closed_);
    closed_ = {};
    release();
    Log::info(earned ? "Sandbox ad closed after its reward" : "Sandbox ad closed");
    if (closed) closed(earned);
}

void SandboxAdScreen::forget(const void* owner) {
    // The ad stays up and can still be closed, but no one is told.
    if (owner_ == owner) closed_ = {};
}

void SandboxAdScreen::release() {
    showing_ = false;
    owner_ = nullptr;
    if (Overlay) Overlay->setActive(false);
    if (auto* overlays = Program::current().findSystem<OverlayService>()) overlays->close(overlay_);
    overlay_ = 0;
}

void SandboxAdScreen::onDestroy() {
    if (showing_) {
        // Destroyed while showing, the card drops the callback and still closes its overlay, or
        // the game would stay held.
        closed_ = {};
        release();
    }
    // A newer screen may have taken the place since.
    if (instance.get() == this) instance = nullptr;
}

} // namespace mk
