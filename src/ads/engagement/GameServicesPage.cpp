/*
 * Fills a text page with either the unlocked achievements or the best scores, read from the game
 * services each time Open is called. Open activates the page's object and Close hides it again.
 * The text is built once per Open, so a page left open does not pick up later changes.
 */
#include "ads/engagement/GameServicesPage.h"

#include <ctime>

#include "ads/engagement/PlayServicesHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

namespace mk {

Ref<GameServicesPage> GameServicesPage::instance;

MK_STATIC_RESET {
    GameServicesPage::instance = nullptr;
}

MK_METHODS(GameServicesPage, MK_METHOD(GameServicesPage, Close))

namespace {

// Gives the time in the device's local time zone as year-month-day hour:minute; a time that cannot
// be converted gives an empty string.
std::string date(std::int64_t at) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm local{};
    char out[32] = "";
    if (localtime_r(&t, &local)) std::strftime(out, sizeof out, "%Y-%m-%d %H:%M", &local);
    return out;
}

} // namespace

void GameServicesPage::onCreate() {
    instance = this;
    // Hiding the object leaves instance set, so the page can still be found and opened.
    gameObject()->setActive(false);
}

void GameServicesPage::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

std::string GameServicesPage::listing(GameServices::Screen screen) {
    const GameServices& services = Services::games();
    std::string lines;
    if (screen == GameServices::Screen::Achievements) {
        const PlayServicesHandler* handler = PlayServicesHandler::instance.get();
        for (const auto& a : services.unlocked()) {
            // Without a handler, or for an id it does not know, the level is 0 and the raw id is
            // listed instead of a line such as "Level 5 cleared".
            const int level = handler ? handler->levelOf(a.id) : 0;
            lines += (level > 0 ? "Level " + std::to_string(level) + " cleared" : a.id) + "   unlocked " +
                     date(a.unlockedAt) + "\n";
        }
        if (lines.empty()) lines = "No achievement unlocked yet\n";
    } else {
        for (const auto& s : services.bestScores())
            lines += "Best score " + std::to_string(s.best) + "   " + date(s.at) + "\n";
        if (lines.empty()) lines = "No score yet\n";
    }
    return lines;
}

void GameServicesPage::Open(GameServices::Screen screen) {
    gameObject()->setActive(true);
    setText(Title, screen == GameServices::Screen::Achievements ? "Achievements" : "Leaderboard");
    setText(Entries, listing(screen));
}

void GameServicesPage::Close() {
    gameObject()->setActive(false);
}

} // namespace mk
