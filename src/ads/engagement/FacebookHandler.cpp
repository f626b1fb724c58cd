/*
 * Starts the social network service when the component is created, and tells it the app is active
 * after that start and when a desktop window is restored. Log-in, log-out and link sharing go to
 * the same service; the log-in and share results come back in callbacks that only log them. The
 * lifecycle subscription is held from onCreate to onDestroy.
 */
#include "ads/engagement/FacebookHandler.h"

#include "ads/core/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/Services.h"

namespace mk {

Ref<FacebookHandler> FacebookHandler::instance;

MK_STATIC_RESET {
    FacebookHandler::instance = nullptr;
}

MK_METHODS(FacebookHandler, MK_METHOD(FacebookHandler, FBLogIn), MK_METHOD(FacebookHandler, FBLogOut),
           MK_METHOD(FacebookHandler, FBShare))

void FacebookHandler::onCreate() {
    instance = this;
    SocialNetwork& social = Services::social();
    // An initialized service is not initialized again; the app is then activated here, because
    // InitCallback, which otherwise does it, will not run.
    if (!social.isInitialized())
        social.initialize([this] { InitCallback(); }, [this](bool shown) { OnHideUnity(shown); });
    else
        social.activateApp();
    // a desktop game comes back from its pause when its window is restored
    lifecycle_ = AppLifecycle::current().listen([](AppLifecycle::Event e) {
        // A restore can come before initialization has finished; InitCallback activates the app in
        // that case.
        if (e == AppLifecycle::Event::Restored && Services::social().isInitialized())
            Services::social().activateApp();
    });
}

void FacebookHandler::onDestroy() {
    if (instance.get() == this) instance = nullptr;
    // Looked up with a null check, so destruction goes on when the program has no lifecycle
    // system.
    if (auto* lifecycle = Program::current().findSystem<AppLifecycle>()) lifecycle->stopListening(lifecycle_);
}

void FacebookHandler::InitCallback() {
    SocialNetwork& social = Services::social();
    if (social.isInitialized())
        social.activateApp();
    else
        Log::info("Failed to Initialize the Facebook SDK");
}

void FacebookHandler::OnHideUnity(bool isGameShown) {
    Log::debug(std::string("Is game shown: ") + (isGameShown ? "True" : "False"));
}

void FacebookHandler::FBLogIn() {
    SocialNetwork& social = Services::social();
    // Works as a toggle: a call while logged in logs the player out and asks for nothing.
    if (social.isLoggedIn()) {
        FBLogOut();
        return;
    }
    social.logIn(perms, [this](const SocialNetwork::LogIn& r) { AuthCallback(r); });
}

void FacebookHandler::FBLogOut() {
    Services::social().logOut();
}

void FacebookHandler::AuthCallback(const SocialNetwork::LogIn& result) {
    // Success is judged by the service's state, not by the result, so every outcome short of being
    // logged in is logged as a cancel.
    if (!Services::social().isLoggedIn()) {
        Log::info("User cancelled login");
        return;
    }
    Log::info("------ FB login successfull");
    Log::info(result.userId);
    for (const std::string& p : result.granted) Log::info(p);
}

void FacebookHandler::FBShare() {
    const AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    Services::social().shareLink(ad->ShareUrl, [this](const std::string& error) { ShareCallback(error); });
}

void FacebookHandler::ShareCallback(const std::string& error) {
    if (error.empty())
        Log::info("Share succeeded");
    else
        Log::info("Share failed: " + error);
}

} // namespace mk
