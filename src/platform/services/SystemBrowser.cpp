/*
 * Checks a link, turns a store link into a web address, records it, and then either starts
 * xdg-open or logs the address. Refusals happen before the link is recorded, so the list holds
 * accepted links whether or not a browser was started. The list is shared by the whole program and
 * emptied at the static reset.
 */
#include "platform/services/SystemBrowser.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/services/AsciiPrefix.h"
#include "platform/services/Settings.h"

extern char** environ;

namespace mk {
namespace {

std::vector<std::string>& openedLinks() {
    static std::vector<std::string> links;
    return links;
}

MK_STATIC_RESET {
    openedLinks().clear();
}

void launch(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // argv is passed as is: a link can never become a command
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::warn("Could not start xdg-open for " + url);
        return;
    }
    // reaped aside, so no zombie is left and the frame does not wait
    std::thread([pid] {
        // waitpid needs somewhere to put the status, but it is not looked at: how xdg-open ended
        // is not reported.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

constexpr std::string_view kStoreLink = "market://details?id=";

// A package id as the store writes it; anything else could smuggle a query or a path into its page.
bool isPackageId(std::string_view id) {
    // An empty id would open a page for no game, and the upper limit keeps the address short.
    if (id.empty() || id.size() > 255) return false;
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return false;
    return true;
}

} // namespace

bool SystemBrowser::isAllowed(std::string_view url) {
    // Refuses spaces, control characters and DEL anywhere in the link, before its scheme is looked
    // at.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    if (detail::startsWithNoCase(url, "https://") || detail::startsWithNoCase(url, "http://"))
        return url.size() > url.find("//") + 2;
    return detail::startsWithNoCase(url, kStoreLink) && isPackageId(url.substr(kStoreLink.size()));
}

std::string SystemBrowser::webAddress(std::string_view url) {
    // Expects a link that isAllowed() accepted; the id is appended without another check.
    if (!detail::startsWithNoCase(url, kStoreLink)) return std::string(url);
    return Settings::getString("store-page") + std::string(url.substr(kStoreLink.size()));
}

bool SystemBrowser::open(std::string_view url) {
    const std::string link(url);
    if (!isAllowed(url)) {
        Log::warn("Refused to open a link that is not http, https or a store page: '" + link + "'");
        return false;
    }
    const std::string web = webAddress(link);
    // Web links come back unchanged and were checked above. A rewritten link starts with the text
    // of a setting, so the joined address is checked too: an empty "store-page" would leave a bare
    // id, which is refused.
    if (web != link && (!isAllowed(web) || detail::startsWithNoCase(web, kStoreLink))) {
        Log::warn("Refused to open the store page '" + web +
                  "': the setting store-page is not an http or https address");
        return false;
    }
    auto& links = openedLinks();
    if (links.size() >= 64) links.erase(links.begin());
    links.push_back(link);
    if (Settings::getString("browser") == "system")
        launch(web);
    else
        Log::info("Link (not opened: setting browser is not system): " + web);
    return true;
}

const std::vector<std::string>& SystemBrowser::opened() {
    return openedLinks();
}

} // namespace mk
