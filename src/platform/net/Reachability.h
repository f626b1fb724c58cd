#pragma once
#include <functional>

namespace mk {

/// Whether the machine can reach the network. The setting "network" forces the answer
/// ("online" / "offline"); with "auto" it is true when an interface other than loopback is
/// up with an address and the kernel has a route through it.
class Reachability {
public:
    static bool isOnline();
    /// The automatic answer, ignoring the setting.
    static bool detect();
    /// A session's recording hears each automatic answer; null for none.
    static void setRecorder(std::function<void(bool online)> recorder);
    /// A replay gives the recorded answers in place of the machine's; null for the machine's.
    static void setRecorded(std::function<bool()> recorded);
};

} // namespace mk
