#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/services/CommandRunner.h"

namespace mk::test {

/// Records the command lines it is given instead of running them; shared so a test keeps
/// reading it after handing the runner over.
class CommandRecorder : public CommandRunner {
public:
    struct Log {
        std::vector<std::vector<std::string>> ran;
        std::vector<std::vector<std::string>> started;
        /// What run() answers.
        int status = 0;
    };
    explicit CommandRecorder(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    int run(const std::vector<std::string>& argv) override {
        log_->ran.push_back(argv);
        return log_->status;
    }
    bool start(const std::vector<std::string>& argv) override {
        log_->started.push_back(argv);
        return true;
    }

private:
    std::shared_ptr<Log> log_;
};

} // namespace mk::test
