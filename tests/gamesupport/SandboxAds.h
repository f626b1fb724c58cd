#pragma once
#include <string>

namespace mk {
class GameObject;
class Program;
} // namespace mk

namespace mk::test {

/// The sandbox ad networks for a test that builds its own ad manager: the network wrappers,
/// the grant holder and the ad card go on the manager's object, with reward rotation 2.
class SandboxAds {
public:
    /// `policy` as the "ads" setting; quick by default (close after 0.1 s, reward at 0.2 s).
    static void install(GameObject* hub, const std::string& policy = "always,close=0.1,video=0.2");
    /// Asks for the rotation's videos and runs frames until one is loaded; false after 5 s.
    static bool ready(Program& program);
    /// With a card up: runs until it can close (and, `toTheEnd`, until its reward), then
    /// presses close (the offer's answer comes in that press); false when no
    /// card shows.
    static bool watch(Program& program, bool toTheEnd = true);
};

} // namespace mk::test
