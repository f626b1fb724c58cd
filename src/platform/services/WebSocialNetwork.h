#pragma once
#include "platform/services/SocialNetwork.h"

namespace mk {

/// The social network from a desktop: log-in is a sandbox that succeeds or fails by the setting
/// "social-login" ("succeed", "fail" or "cancel"); sharing opens the network's web share page
/// (the setting "social-share-page", the link appended encoded) in the player's browser. Only
/// http and https pages and links are opened.
class WebSocialNetwork : public SocialNetwork {
public:
    bool isInitialized() const override { return initialized_; }
    void initialize(std::function<void()> initialized, std::function<void(bool shown)> hideGame) override;
    void activateApp() override { ++activations_; }
    bool isLoggedIn() const override { return loggedIn_; }
    void logIn(const std::vector<std::string>& permissions, std::function<void(const LogIn&)> done) override;
    void logOut() override { loggedIn_ = false; }
    void shareLink(const std::string& link, std::function<void(const std::string& error)> done) override;

    int activations() const { return activations_; }
    /// The share page for `link`, or "" when the page or the link is not http or https.
    static std::string sharePage(const std::string& link);

private:
    bool initialized_ = false;
    bool loggedIn_ = false;
    int activations_ = 0;
};

} // namespace mk
