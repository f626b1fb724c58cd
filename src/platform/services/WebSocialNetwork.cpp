/*
 * Plays the social network without a client library of its own: the start succeeds at once, a
 * setting decides how a log-in ends, and sharing opens a web page through SystemBrowser. Callbacks
 * run before the call that received them returns, so callers must be ready for that.
 */
#include "platform/services/WebSocialNetwork.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/storage/FileUri.h"

namespace mk {
namespace {

bool isWeb(std::string_view url) {
    if (!SystemBrowser::isAllowed(url)) return false; // also no spaces or control characters
    std::string head(url.substr(0, 8));
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head.starts_with("http://") || head.starts_with("https://");
}

} // namespace

void WebSocialNetwork::initialize(std::function<void()> initialized, std::function<void(bool)> hideGame) {
    initialized_ = true;
    (void)hideGame; // a browser page never covers the game
    if (initialized) initialized();
}

void WebSocialNetwork::logIn(const std::vector<std::string>& permissions,
                             std::function<void(const LogIn&)> done) {
    const std::string how = Settings::getString("social-login");
    LogIn result;
    if (how == "succeed") {
        loggedIn_ = true;
        result.userId = "local-player";
        result.granted = permissions;
    } else if (how == "cancel") {
        result.cancelled = true;
    } else {
        result.error = "log-in refused (setting social-login is '" + how + "')";
    }
    if (done) done(result);
}

std::string WebSocialNetwork::sharePage(const std::string& link) {
    const std::string page = Settings::getString("social-share-page");
    // An empty result tells shareLink() that the page or the link was refused.
    if (!isWeb(page) || !isWeb(link)) return {};
    return page + FileUri::encodePath(link);
}

void WebSocialNetwork::shareLink(const std::string& link, std::function<void(const std::string&)> done) {
    const std::string page = sharePage(link);
    std::string error;
    if (page.empty()) {
        error = "the share page or the link '" + link + "' is not an http or https address";
        Log::warn("Share refused: " + error);
    } else if (!SystemBrowser::open(page)) {
        error = "the browser refused the share page";
    }
    if (done) done(error);
}

} // namespace mk
