// marksman-sim: the game without a window (see --help).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "SimOptions.h"
#include "content/bots/CampaignBot.h"
#include "content/scenes/Install.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/services/Settings.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kDefaultSecondsPerLevel = 180.0f;

// A save folder of the run's own, so a proving run never touches a player's progress.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "marksman-sim-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

int stayOnMenu(mk::Program& program, float seconds) {
    program.runFor(seconds, kStep);
    const std::string& scene = program.scenes().activeName();
    std::printf("marksman-sim: %.1f s of game time; the game is on scene \"%s\"\n",
                static_cast<double>(seconds), scene.c_str());
    return scene == "UI" ? 0 : 1;
}

int playLevels(mk::Program& program, const mk::SimOptions& options) {
    mk::content::CampaignBot::Plan plan;
    plan.levels = options.levels;
    plan.autoplay = options.autoplay || options.levels.empty();
    plan.secondsPerLevel = options.seconds.value_or(kDefaultSecondsPerLevel);
    // a policy given on purpose is a wish to see the videos taken
    plan.takeVideos = !mk::Settings::getString("ads").empty();
    mk::content::CampaignBot bot(plan);
    const std::size_t expected =
        plan.levels.empty() ? static_cast<std::size_t>(plan.menuLevels) : plan.levels.size();
    // room for every level's time, its loads and its pages, and no more: a stuck run still ends
    const double limit = (plan.secondsPerLevel + 30.0) * static_cast<double>(expected) + 30.0;
    std::size_t printed = 0;
    double elapsed = 0;
    while (!bot.done() && elapsed < limit) {
        bot.tick(kStep);
        program.frame(kStep);
        elapsed += kStep;
        for (; printed < bot.reports().size(); ++printed) {
            std::printf("%s\n", bot.reports()[printed].line().c_str());
            std::fflush(stdout);
        }
    }
    int complete = 0, other = 0, missing = 0;
    for (const auto& r : bot.reports()) {
        using O = mk::content::LevelReport::Outcome;
        if (r.outcome == O::Complete)
            ++complete;
        else if (plan.levels.empty() && (r.outcome == O::NoData || r.outcome == O::DidNotLoad))
            ++missing; // the menu's road passes levels that have no content yet
        else
            ++other;
    }
    const bool stuck = !bot.done();
    std::printf("marksman-sim: %d of %zu levels complete", complete, bot.reports().size());
    if (other) std::printf(", %d not", other);
    if (missing) std::printf(", %d without content", missing);
    if (stuck) std::printf(", stopped after %.0f s of game time with the run unfinished", elapsed);
    std::printf("\n");
    const bool allAsked = plan.levels.empty() || bot.reports().size() == plan.levels.size();
    return other == 0 && !stuck && allAsked && complete > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = mk::SimOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "marksman-sim: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(mk::SimOptions::usage(), stdout);
        return 0;
    }
    if (const std::string problem = options->dataFolderProblem(); !problem.empty()) {
        std::fprintf(stderr, "marksman-sim: %s\n", problem.c_str());
        return 2;
    }
    std::optional<ScratchFolder> scratch;
    std::filesystem::path data = options->dataDir;
    if (data.empty()) {
        scratch.emplace();
        if (scratch->path().empty()) {
            std::fprintf(stderr, "marksman-sim: could not make a temporary save folder\n");
            return 1;
        }
        data = scratch->path();
    }
    int code = 0;
    {
        mk::Program program({data, options->seed});
        options->applySettings();
        mk::content::installAll(program);
        mk::Screen::setSize(1280,
                            720); // the bot's finger works in the pixels of the window the game would have
        program.boot();
        code = options->menuOnly() ? stayOnMenu(program, *options->seconds) : playLevels(program, *options);
    }
    return code;
}
