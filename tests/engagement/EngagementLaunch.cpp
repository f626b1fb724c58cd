#include "EngagementLaunch.h"

#include "content/scenes/Install.h"
#include "gamesupport/FirstLaunch.h"
#include "platform/core/SceneManager.h"
#include "platform/services/OverlayService.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

namespace mk::test {

void EngagementLaunch::start(std::optional<std::string> fromNotification) {
    if (started_) {
        knownPlayer_ = knownPlayer_ || (games && games->knownPlayer);
        program.restart();
    }
    started_ = true;
    Settings::set("network", "offline");
    auto n = std::make_unique<SandboxNotifications>();
    notifications = n.get();
    if (fromNotification) n->launch = LaunchNotification{1, *fromNotification};
    Services::use(std::move(n));
    auto g = std::make_unique<SandboxGameServices>();
    games = g.get();
    g->acceptSignIn = acceptSignIn;
    g->knownPlayer = knownPlayer_;
    Services::use(std::move(g));
    if (beforeBoot) beforeBoot();
    // what beforeBoot put in place instead is not a sandbox of ours
    notifications = dynamic_cast<SandboxNotifications*>(&Services::notifications());
    games = dynamic_cast<SandboxGameServices*>(&Services::games());
    content::installAll(*program);
    program->boot();
}

bool EngagementLaunch::toMenu() {
    // a first launch asks for the welcome page's acceptance first
    if (!FirstLaunch::accept([this] { run(0.02f); },
                             [this] { return program->scenes().activeName() == "UI"; }))
        return false;
    for (int i = 0; i < 300; ++i) {
        // once the hold after the page's close is over, the menu takes presses
        if (program->scenes().activeName() == "UI" && !OverlayService::current().blocks(0)) return true;
        run(0.02f);
    }
    return program->scenes().activeName() == "UI";
}

} // namespace mk::test
