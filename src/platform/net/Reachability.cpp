/*
 * Answers whether the machine looks online without sending anything: it compares the system's
 * interface list with the kernel's routing tables. isOnline() takes a forced setting first, then a
 * replay's recorded answer, then detect(). The two hooks are plain globals without a lock.
 */
#include "platform/net/Reachability.h"

#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/socket.h>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Settings.h"

namespace mk {
namespace {

// Interface names that carry at least one route, from the kernel's IPv4 and IPv6 tables.
std::set<std::string> routedInterfaces() {
    // A set, since an interface appears once for each of its routes. A table that cannot be opened
    // adds no names.
    std::set<std::string> names;
    std::ifstream v4("/proc/net/route");
    std::string line;
    std::getline(v4, line); // header
    while (std::getline(v4, line)) {
        std::istringstream in(line);
        std::string name;
        if (in >> name) names.insert(name);
    }
    std::ifstream v6("/proc/net/ipv6_route");
    while (std::getline(v6, line)) {
        // the device is the last column
        const std::size_t end = line.find_last_not_of(" \t");
        // A blank line names no device.
        if (end == std::string::npos) continue;
        const std::size_t start = line.find_last_of(" \t", end);
        // For a line ending in "lo" at positions 10 and 11, end is 11 and start is 9, so two
        // characters are taken from position 10.
        names.insert(line.substr(start == std::string::npos ? 0 : start + 1, end - start));
    }
    return names;
}

std::function<void(bool)> onlineRecorder;
std::function<bool()> recorded;

MK_STATIC_RESET {
    onlineRecorder = nullptr;
    recorded = nullptr;
}

} // namespace

void Reachability::setRecorder(std::function<void(bool)> r) {
    onlineRecorder = std::move(r);
}

void Reachability::setRecorded(std::function<bool()> r) {
    recorded = std::move(r);
}

bool Reachability::detect() {
    ifaddrs* list = nullptr;
    // A failed query counts as offline.
    if (getifaddrs(&list) != 0) return false;
    const std::set<std::string> routed = routedInterfaces();
    bool online = false;
    for (ifaddrs* a = list; a && !online; a = a->ifa_next) {
        // An interface may be listed without an address, and its family could not be read then.
        if (!a->ifa_addr || !a->ifa_name) continue;
        const unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        online = routed.count(a->ifa_name) > 0;
    }
    freeifaddrs(list);
    return online;
}

bool Reachability::isOnline() {
    // Forced answers return before the hooks, so a recording holds automatic answers alone and a
    // replay under the same setting consumes them in step.
    const std::string forced = Settings::getString("network");
    if (forced == "online") return true;
    if (forced == "offline") return false;
    if (forced != "auto" && !forced.empty())
        Log::warn("Setting network is online, offline or auto, not '" + forced + "'; using auto");
    const bool online = recorded ? recorded() : detect();
    if (onlineRecorder) onlineRecorder(online);
    return online;
}

} // namespace mk
