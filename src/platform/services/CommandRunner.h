#pragma once
#include <string>
#include <vector>

namespace mk {

/// Runs outside programs from an argument vector; there is never a shell in between, so no
/// argument can become a command.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    /// Runs argv[0] (looked up on PATH) to its end; its exit status, or -1 when it did not start
    /// or ended by a signal.
    virtual int run(const std::vector<std::string>& argv) = 0;
    /// Starts argv[0] in a session of its own and does not wait for it; false when it did not start.
    virtual bool start(const std::vector<std::string>& argv) = 0;
};

} // namespace mk
