#pragma once
#include "platform/services/CommandRunner.h"

namespace mk {

/// Runs programs with posix_spawnp, their output thrown away.
class ProcessRunner : public CommandRunner {
public:
    int run(const std::vector<std::string>& argv) override;
    bool start(const std::vector<std::string>& argv) override;
};

} // namespace mk
