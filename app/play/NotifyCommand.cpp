#include "NotifyCommand.h"

#include "PlayOptions.h"
#include "platform/core/Program.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/ProcessRunner.h"
#include "platform/storage/UserDataFolder.h"

namespace mk {

int NotifyCommand::run(const PlayOptions& options) {
    Program program({options.dataDir.empty() ? UserDataFolder::path() : options.dataDir, 1});
    options.applySettings();
    ProcessRunner runner;
    // a reminder nobody answers in this time lets its notifier go
    constexpr double kWaitSeconds = 6 * 3600;
    return DesktopNotifier::showKept(*options.notify, runner, kWaitSeconds);
}

} // namespace mk
