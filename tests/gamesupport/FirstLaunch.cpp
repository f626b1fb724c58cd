/*
 * Plays the first launch through simulated touches and keys, while the caller's frame function
 * advances the game. Accepting runs in order: wait until the page can be answered, press its
 * button, then check that the page has gone. Each press and release gets a frame of its own, so
 * the two are never handed over within a single frame.
 */
#include "gamesupport/FirstLaunch.h"

#include <chrono>
#include <thread>

#include "ads/engagement/WelcomePageHandler.h"
#include "content/bots/ScreenFinger.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDriver.h"
#include "platform/services/MediaPlayer.h"
#include "platform/ui/RectTransform.h"

namespace mk::test {

GameObject* FirstLaunch::welcomePage() {
    WelcomePageHandler* page = WelcomePageHandler::instance.get();
    return page && page->gameObject()->activeInHierarchy() ? page->gameObject() : nullptr;
}

bool FirstLaunch::untilWelcomeAnswerable(const Frame& frame, const std::function<bool()>& orElse) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        // Tested before the page, so a true result may come with no page up; accept() looks again
        // for that reason.
        if (orElse && orElse()) return true;
        if (welcomePage() && !MediaPlayer::isPlaying()) {
            // These frames run without another look at the deadline or at orElse.
            for (int i = 0; i < 30; ++i) frame(); // it has dropped in
            return true;
        }
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool FirstLaunch::tap(GameObject* root, const std::string& button, const Frame& frame) {
    GameObject* b = content::ScreenFinger::findButton(root, button);
    if (!b) return false;
    const Vec2 at = static_cast<RectTransform*>(b->transform())->screenRect().center();
    InputDriver::touchBegin(0, at);
    frame();
    InputDriver::touchEnd(0, at);
    frame();
    return true;
}

void FirstLaunch::back(const Frame& frame) {
    InputDriver::key(Key::Escape, true);
    frame();
    InputDriver::key(Key::Escape, false);
    frame();
}

bool FirstLaunch::accept(const Frame& frame, const std::function<bool()>& orElse) {
    if (!untilWelcomeAnswerable(frame, orElse)) return false;
    // Here orElse ended the wait, so there is nothing to accept and that counts as success.
    if (!welcomePage()) return true;
    // a bot's finger, as the campaign bot's: the machine does not become a touch screen
    content::ScreenFinger finger;
    if (!finger.tap(content::ScreenFinger::findButton(welcomePage(), "Accept"))) return false;
    do {
        finger.step();
        frame();
    } while (finger.busy());
    return welcomePage() == nullptr;
}

} // namespace mk::test
