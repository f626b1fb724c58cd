#pragma once

namespace mk {

/// Whether the machine can reach the network. The setting "network" forces the answer
/// ("online" / "offline"); with "auto" it is true when an interface other than loopback is
/// up with an address and the kernel has a route through it.
class Reachability {
public:
    static bool isOnline();
    /// The automatic answer, ignoring the setting.
    static bool detect();
};

} // namespace mk
