// marksman-sim: the game without a window (see --help).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "CrashNote.h"
#include "ReplayReader.h"
#include "ReplayWriter.h"
#include "ScratchFolder.h"
#include "SessionStart.h"
#include "SessionTape.h"
#include "SimOptions.h"
#include "content/bots/CampaignBot.h"
#include "content/scenes/Install.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/core/WallClock.h"
#include "platform/services/HeadlessRun.h"
#include "platform/services/Settings.h"
#include "platform/storage/PreferenceStore.h"

namespace {

// Game time moves in fixed steps, whatever real time they take.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kDefaultSecondsPerLevel = 180.0f;

// Runs the game without a bot and succeeds only if the active scene is "UI" at the end.
int stayOnMenu(mk::Program& program, float seconds) {
    program.runFor(seconds, kStep);
    const std::string& scene = program.scenes().activeName();
    std::printf("marksman-sim: %.1f s of game time; the game is on scene \"%s\"\n",
                static_cast<double>(seconds), scene.c_str());
    return scene == "UI" ? 0 : 1;
}

// A recording from the window: its bot (if it had one) takes the time a player does, and the
// run goes on as long as the recording does, the player's own hands after the bot's.
struct WindowRun {
    bool fromWindow = false;
    bool hasBot(const mk::SimOptions& o) const { return !fromWindow || !o.levels.empty() || o.autoplay; }
};

int playLevels(mk::Program& program, const mk::SimOptions& options, mk::SessionTape& tape, WindowRun run) {
    mk::content::CampaignBot::Plan plan;
    plan.levels = options.levels;
    plan.autoplay = options.autoplay || (options.levels.empty() && !run.fromWindow);
    plan.secondsPerLevel = run.fromWindow ? std::numeric_limits<float>::infinity()
                                          : options.seconds.value_or(kDefaultSecondsPerLevel);
    // a policy given on purpose is a wish to see the videos taken
    plan.takeVideos = !mk::Settings::getString("ads").empty();
    std::optional<mk::content::CampaignBot> bot;
    if (run.hasBot(options)) bot.emplace(plan);
    const std::size_t expected =
        plan.levels.empty() ? static_cast<std::size_t>(plan.menuLevels) : plan.levels.size();
    // room for every level's time, its loads and its pages, and no more: a stuck run still ends
    const double limit = run.fromWindow
                             ? std::numeric_limits<double>::infinity()
                             : (plan.secondsPerLevel + 30.0) * static_cast<double>(expected) + 30.0;
    std::size_t printed = 0;
    double elapsed = 0;
    bool equal = true, ranOut = false;
    while ((run.fromWindow || !bot->done()) && elapsed < limit && equal) {
        if (!tape.beforeFrame()) { // a replay at the end of its recording
            ranOut = true;
            break;
        }
        const float dt = tape.step(kStep);
        if (bot) bot->tick(dt);
        tape.afterBots();
        program.frame(dt);
        elapsed += dt;
        equal = tape.afterFrame(program, dt);
        for (; bot && equal && printed < bot->reports().size(); ++printed) {
            const std::string line = bot->reports()[printed].line();
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            equal = tape.level(line);
        }
    }
    int complete = 0, other = 0, missing = 0;
    const std::vector<mk::content::LevelReport> none;
    const auto& reports = bot ? bot->reports() : none;
    for (const auto& r : reports) {
        using O = mk::content::LevelReport::Outcome;
        if (r.outcome == O::Complete)
            ++complete;
        else if (plan.levels.empty() && (r.outcome == O::NoData || r.outcome == O::DidNotLoad))
            ++missing; // the menu's road passes levels that have no content yet
        else
            ++other;
    }
    const bool stuck = bot && !bot->done();
    std::printf("marksman-sim: %d of %zu levels complete", complete, reports.size());
    if (other) std::printf(", %d not", other);
    if (missing) std::printf(", %d without content", missing);
    if (stuck && !run.fromWindow)
        std::printf(", stopped after %.0f s of game time with the run unfinished", elapsed);
    std::printf("\n");
    const bool allAsked = plan.levels.empty() || reports.size() == plan.levels.size();
    if (equal) tape.finish(program.prefs());
    if (!options.replay.empty()) {
        if (!tape.fault().empty()) {
            std::printf("marksman-sim: %s\n", tape.fault().c_str());
            return 1;
        }
        std::printf("marksman-sim: replayed %llu frames, %llu digests equal%s\n",
                    static_cast<unsigned long long>(tape.frames()),
                    static_cast<unsigned long long>(tape.digestsChecked()),
                    ranOut && !run.fromWindow ? "; the recording ends there, before the run did" : "");
        if (run.fromWindow) return 0; // the player's session, whatever its levels came to
    }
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
    // a replay plays on a fresh folder from the save and the options it recorded
    mk::ReplayReader reader;
    WindowRun run;
    if (!options->replay.empty()) {
        if (!reader.open(options->replay, error)) {
            std::fprintf(stderr, "marksman-sim: cannot replay %s: %s\n", options->replay.c_str(),
                         error.c_str());
            return 2;
        }
        const std::filesystem::path file = options->replay;
        run.fromWindow = reader.header().program == "marksman-play";
        if (!run.fromWindow && reader.header().program != "marksman-sim") {
            std::fprintf(stderr, "marksman-sim: cannot replay %s: recorded by another program (%s)\n",
                         file.c_str(), reader.header().program.c_str());
            return 2;
        }
        options = mk::SessionStart::options<mk::SimOptions>(reader.header(), error);
        if (!options) {
            std::fprintf(stderr, "marksman-sim: cannot replay %s: its options: %s\n", file.c_str(),
                         error.c_str());
            return 2;
        }
        options->seed = static_cast<unsigned>(reader.header().seed);
        options->replay = file;
    }
    mk::ReplayWriter writer;
    if (!options->record.empty() && !writer.open(options->record, error)) {
        std::fprintf(stderr, "marksman-sim: cannot record into %s: %s\n", options->record.c_str(),
                     error.c_str());
        return 2;
    }
    if (writer.isOpen()) mk::CrashNote::arm("marksman-sim", options->record);
    std::optional<mk::ScratchFolder> scratch;
    std::filesystem::path data = options->replay.empty() ? options->dataDir : std::filesystem::path();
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
        // the calendar runs on the program's own time from the start, so a replay reads the same dates
        mk::ReplayReader::Header start;
        start.program = "marksman-sim";
        start.seed = options->seed;
        start.wallClock = options->replay.empty() ? mk::WallClock::now() : reader.header().wallClock;
        mk::WallClock::pin(start.wallClock);
        options->applySettings();
        mk::HeadlessRun::apply();
        // alone, the launch is one after the welcome page was accepted: the start as players meet it daily
        if (options->menuOnly() && options->replay.empty() && !program.prefs().hasKey("IsGotWelcomeGift"))
            program.prefs().setString("IsGotWelcomeGift", "true");
        if (!options->replay.empty()) {
            mk::SessionStart::restore(reader.header(), program.prefs(), program.dataDir());
            start.width = reader.header().width;
            start.height = reader.header().height;
        }
        // the bot's finger works in the pixels of the window the game would have
        mk::Screen::setSize(start.width, start.height);
        start.args = mk::SessionStart::recordedArgs(argc, argv, {"--record", "--data"});
        if (writer.isOpen()) writer.header(start, program.prefs(), program.dataDir());
        mk::content::installAll(program);
        // attached before the first scene, which may ask the network at once
        mk::SessionTape tape(writer.isOpen() ? &writer : nullptr,
                             options->replay.empty() ? nullptr : &reader);
        tape.attach();
        program.boot();
        code = options->menuOnly() ? stayOnMenu(program, *options->seconds)
                                   : playLevels(program, *options, tape, run);
    }
    return code;
}
