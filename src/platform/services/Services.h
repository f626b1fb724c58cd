#pragma once
#include <memory>

namespace mk {

class LocalNotifications;
class GameServices;
class SocialNetwork;

/// The platform services of the running program. Each is made on first use as this build's
/// desktop one; a test puts its sandbox in place with use(). Reset at every program start.
class Services {
public:
    static LocalNotifications& notifications();
    static GameServices& games();
    static SocialNetwork& social();

    static void use(std::unique_ptr<LocalNotifications> s);
    static void use(std::unique_ptr<GameServices> s);
    static void use(std::unique_ptr<SocialNetwork> s);
};

} // namespace mk
