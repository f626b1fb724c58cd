/*
 * Connects the game to the game services: onStart reads the leaderboard and achievement ids from
 * the settings and registers GameServicesPage as the way to draw screens. While the player is
 * signed out, achievements and scores are dropped, not queued, whereas asking for a screen starts
 * a sign-in. UnlockAchievementsInLvls and AchievementIds are parallel lists, so a position must
 * mean the same achievement in both.
 */
#include "ads/engagement/PlayServicesHandler.h"

#include <algorithm>

#include "ads/engagement/GameServicesPage.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/StaticReset.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

namespace mk {

Ref<PlayServicesHandler> PlayServicesHandler::instance;

MK_STATIC_RESET {
    PlayServicesHandler::instance = nullptr;
}

MK_METHODS(PlayServicesHandler, MK_METHOD(PlayServicesHandler, CheckAutoSignIn),
           MK_METHOD(PlayServicesHandler, SignIn), MK_METHOD(PlayServicesHandler, ShowLeaderBoards),
           MK_METHOD(PlayServicesHandler, ShowAchievements))

namespace {

const char* const kSignedInKey = "IsGoogleAuthenticate";

const char* result(bool ok) {
    return ok ? "True" : "False";
}

} // namespace

void PlayServicesHandler::onCreate() {
    instance = this;
}

void PlayServicesHandler::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void PlayServicesHandler::onStart() {
    GameServices& services = Services::games();
    LeaderboardId = Settings::getString("leaderboard-id");
    services.setDefaultLeaderboard(LeaderboardId);
    // this platform has no screens of its own: the game draws them
    services.setPresenter([](GameServices::Screen screen) {
        // The page is looked up at each request, not captured, so a request made while no page
        // exists does nothing.
        if (GameServicesPage* page = GameServicesPage::instance.get()) page->Open(screen);
    });
    Log::info(std::string("---------- play services authenticated=") + result(services.isAuthenticated()));
    const std::string ids = Settings::getString("achievement-ids");
    std::size_t at = 0;
    int filled = 0;
    // Splits the comma list into the slots by position. With "a,,b" the first slot gets "a", the
    // second stays empty, the third gets "b" and filled ends at 2; the empty entry keeps later ids
    // in line with their levels. Entries beyond the last slot are ignored.
    for (std::string& id : AchievementIds) {
        // After a trailing comma, at equals the size and still gives one empty entry. Stopping
        // only beyond that keeps substr within its allowed start positions.
        if (at > ids.size()) break;
        // With no comma left, find returns npos, the largest value, and min turns it into the end
        // of the string.
        const std::size_t comma = std::min(ids.find(',', at), ids.size());
        id = ids.substr(at, comma - at);
        at = comma + 1;
        filled += id.empty() ? 0 : 1;
    }
    if (filled != static_cast<int>(AchievementIds.size()))
        Log::warn("Setting achievement-ids names " + std::to_string(filled) + " of the " +
                  std::to_string(AchievementIds.size()) + " achievements; the others are not reported");
}

void PlayServicesHandler::CheckAutoSignIn() {
    if (IsCheckedSignIn) return;
    // SignInCallback stores "true" after a success, so the flag tells whether a sign-in has worked
    // before. The two branches differ in the first argument to authenticate: false through SignIn,
    // true here.
    if (Prefs::getString(kSignedInKey, "false") == "false")
        SignIn();
    else
        Services::games().authenticate(true, [this](bool ok) { SignInCallback(ok); });
    // Set once the attempt is made, not when it succeeds, so a failed one is not repeated by this
    // method.
    IsCheckedSignIn = true;
}

void PlayServicesHandler::SignIn() {
    GameServices& services = Services::games();
    if (services.isAuthenticated()) return;
    services.authenticate(false, [this](bool ok) { SignInCallback(ok); });
}

void PlayServicesHandler::SignInCallback(bool success) {
    if (success) {
        Prefs::setString(kSignedInKey, "true");
        Log::info("---------- play services sign-in successful");
    } else {
        Log::info("---------- play services sign-in failed");
    }
}

void PlayServicesHandler::ShowLeaderBoards() {
    showScreen(GameServices::Screen::Leaderboard, "Cannot show leaderboard: not authenticated");
}

void PlayServicesHandler::ShowAchievements() {
    showScreen(GameServices::Screen::Achievements, "Cannot show Achievements, not logged in");
}

// A screen asked for while signed out starts a sign-in and is not shown after it.
void PlayServicesHandler::showScreen(GameServices::Screen screen, const char* signedOutLine) {
    if (Services::games().isAuthenticated()) {
        Services::games().showScreen(screen);
        return;
    }
    SignIn();
    Log::info(signedOutLine);
}

void PlayServicesHandler::Check_UnlockAchievement(int LvlNo) {
    // With levels {5, 10}, level 10 gives k = 1 and reports AchievementIds[1]; a level outside the
    // list reports nothing.
    const auto it = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
    if (it == UnlockAchievementsInLvls.end()) return;
    const auto k = static_cast<std::size_t>(it - UnlockAchievementsInLvls.begin());
    GameServices& services = Services::games();
    // The level list can be longer than the id array, so k is checked before it is used as an
    // index. An empty id means the setting named none for this slot.
    if (k >= AchievementIds.size() || AchievementIds[k].empty() || !services.isAuthenticated()) return;
    services.reportProgress(AchievementIds[k], 100,
                            [](bool ok) { Log::info(std::string("Achievement unlocked ") + result(ok)); });
}

void PlayServicesHandler::SubmitScoreToLB(int score) {
    GameServices& services = Services::games();
    if (!services.isAuthenticated()) return;
    services.reportScore(LeaderboardId, score,
                         [](bool ok) { Log::info(std::string("Score submitted to LB ") + result(ok)); });
}

int PlayServicesHandler::levelOf(const std::string& id) const {
    // The reverse of the lookup in Check_UnlockAchievement, bounded by the shorter of the two
    // lists.
    for (std::size_t k = 0; k < AchievementIds.size() && k < UnlockAchievementsInLvls.size(); ++k)
        if (AchievementIds[k] == id) return UnlockAchievementsInLvls[k];
    return 0;
}

} // namespace mk
