#pragma once
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace mk::test {

/// A session bus of the test's own: a dbus-daemon with a bare configuration (no services to
/// start on demand) on a socket in a temporary folder, ended with the object.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    /// Empty when the daemon did not start.
    const std::string& address() const { return address_; }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::string address_;
};

} // namespace mk::test
