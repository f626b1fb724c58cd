// marksman-sim: the game without a window (see --help).
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "ReplayReader.h"
#include "ReplayWriter.h"
#include "SessionTape.h"
#include "SimOptions.h"
#include "content/bots/CampaignBot.h"
#include "content/scenes/Install.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/core/WallClock.h"
#include "platform/services/Settings.h"
#include "platform/storage/PreferenceStore.h"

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

int playLevels(mk::Program& program, const mk::SimOptions& options, mk::SessionTape& tape) {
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
    tape.attach();
    bool equal = true, ranOut = false;
    while (!bot.done() && elapsed < limit && equal) {
        bot.tick(kStep);
        if (!tape.beforeFrame()) { // a replay at the end of its recording
            ranOut = true;
            break;
        }
        const float dt = tape.step(kStep);
        program.frame(dt);
        elapsed += dt;
        equal = tape.afterFrame(program, dt);
        for (; equal && printed < bot.reports().size(); ++printed) {
            const std::string line = bot.reports()[printed].line();
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            equal = tape.level(line);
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
    if (equal) tape.finish(program.prefs());
    if (!options.replay.empty()) {
        if (!tape.fault().empty()) {
            std::printf("marksman-sim: %s\n", tape.fault().c_str());
            return 1;
        }
        std::printf("marksman-sim: replayed %llu frames, %llu digests equal%s\n",
                    static_cast<unsigned long long>(tape.frames()),
                    static_cast<unsigned long long>(tape.digestsChecked()),
                    ranOut ? "; the recording ends there, before the run did" : "");
    }
    return other == 0 && !stuck && allAsked && complete > 0 ? 0 : 1;
}

// A fatal signal: the recording is on disk up to its last flush (each second, each level);
// say where, then die of the signal as before. Only async-signal-safe calls in here.
char crashNote[4200];
std::size_t crashNoteLength = 0;

void onFatalSignal(int sig) {
    if (crashNoteLength) (void)!::write(STDERR_FILENO, crashNote, crashNoteLength);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void noteRecordingOnCrash(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path where = std::filesystem::absolute(file, ec);
    const int n =
        std::snprintf(crashNote, sizeof crashNote,
                      "marksman-sim: stopped by a fatal signal; the session is recorded up to its last "
                      "second in %s\n",
                      (ec ? file : where).c_str());
    crashNoteLength = n > 0 ? std::min(static_cast<std::size_t>(n), sizeof crashNote - 1) : 0;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onFatalSignal);
}

// The options a replay runs with: all but where the recording and the save go.
std::vector<std::string> recordedArgs(int argc, char** argv) {
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if ((a == "--record" || a == "--data") && i + 1 < argc) {
            ++i;
            continue;
        }
        out.emplace_back(a);
    }
    return out;
}

// The options a recorded run was started with, its seed among them.
std::optional<mk::SimOptions> recordedOptions(const mk::ReplayReader::Header& header, std::string& error) {
    std::vector<std::string> words = {"marksman-sim"};
    words.insert(words.end(), header.args.begin(), header.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    auto options = mk::SimOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
    if (options) options->seed = static_cast<unsigned>(header.seed);
    return options;
}

// The settings and the save a recording started from, in place of this machine's.
void startAsRecorded(const mk::ReplayReader::Header& header, mk::PreferenceStore& prefs) {
    for (const auto& [key, value] : header.settings) mk::Settings::set(key, value);
    prefs.deleteAll();
    for (const auto& p : header.prefs) {
        if (p.kind == 'i')
            prefs.setInt(p.key, std::atoi(p.value.c_str()));
        else if (p.kind == 'f')
            prefs.setFloat(p.key, std::strtof(p.value.c_str(), nullptr));
        else
            prefs.setString(p.key, p.value);
    }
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
    if (!options->replay.empty()) {
        if (!reader.open(options->replay, error)) {
            std::fprintf(stderr, "marksman-sim: cannot replay %s: %s\n", options->replay.c_str(),
                         error.c_str());
            return 2;
        }
        const std::filesystem::path file = options->replay;
        options = recordedOptions(reader.header(), error);
        if (!options) {
            std::fprintf(stderr, "marksman-sim: cannot replay %s: its options: %s\n", file.c_str(),
                         error.c_str());
            return 2;
        }
        options->replay = file;
    }
    mk::ReplayWriter writer;
    if (!options->record.empty() && !writer.open(options->record, error)) {
        std::fprintf(stderr, "marksman-sim: cannot record into %s: %s\n", options->record.c_str(),
                     error.c_str());
        return 2;
    }
    if (writer.isOpen()) noteRecordingOnCrash(options->record);
    std::optional<ScratchFolder> scratch;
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
        const std::int64_t wallClock =
            options->replay.empty() ? mk::WallClock::now() : reader.header().wallClock;
        mk::WallClock::pin(wallClock);
        options->applySettings();
        if (!options->replay.empty()) startAsRecorded(reader.header(), program.prefs());
        if (writer.isOpen())
            writer.header(options->seed, wallClock, recordedArgs(argc, argv), program.prefs());
        mk::content::installAll(program);
        mk::Screen::setSize(1280,
                            720); // the bot's finger works in the pixels of the window the game would have
        program.boot();
        mk::SessionTape tape(writer.isOpen() ? &writer : nullptr,
                             options->replay.empty() ? nullptr : &reader);
        code = options->menuOnly() ? stayOnMenu(program, *options->seconds)
                                   : playLevels(program, *options, tape);
    }
    return code;
}
