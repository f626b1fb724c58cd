/*
 * Keeps one owning slot for each of three services and fills an empty slot with the desktop
 * implementation when it is asked for. An object put in with use() before the first request keeps
 * the default from being made.
 */
#include "platform/services/Services.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ProcessRunner.h"
#include "platform/services/WebSocialNetwork.h"

namespace mk {
namespace {

struct Held {
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<GameServices> games;
    std::unique_ptr<SocialNetwork> social;
};
Held& held() {
    static Held h;
    return h;
}

// Destroys the held services, so references taken from the getters end here; the next request
// makes new ones.
MK_STATIC_RESET {
    held() = Held{};
}

} // namespace

LocalNotifications& Services::notifications() {
    auto& s = held().notifications;
    if (!s) s = std::make_unique<DesktopNotifications>(std::make_unique<ProcessRunner>());
    return *s;
}

GameServices& Services::games() {
    auto& s = held().games;
    if (!s) s = std::make_unique<LocalGameServices>();
    return *s;
}

SocialNetwork& Services::social() {
    auto& s = held().social;
    if (!s) s = std::make_unique<WebSocialNetwork>();
    return *s;
}

// Replacing a service destroys the old one and ends references to it. A null pointer empties the
// slot, so the next request makes the desktop one.
void Services::use(std::unique_ptr<LocalNotifications> s) {
    held().notifications = std::move(s);
}
void Services::use(std::unique_ptr<GameServices> s) {
    held().games = std::move(s);
}
void Services::use(std::unique_ptr<SocialNetwork> s) {
    held().social = std::move(s);
}

} // namespace mk
