/*
 * Lets a window run write itself down or play a recording back; replaying_ and an open writer_ are
 * the two states that steer each step. open comes first, because a replay swaps in the recorded
 * options and sets the flag dataFolder reads. start then builds the tape the frame calls go
 * through, and finish settles it.
 */
#include "PlayRecording.h"

#include <cstdio>

#include "CrashNote.h"
#include "ReplayFolder.h"
#include "SessionStart.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/core/WallClock.h"
#include "platform/storage/DataDirectory.h"

namespace mk {

bool PlayRecording::open(PlayOptions& options, std::string& error) {
    if (!options.replay.empty()) {
        const std::filesystem::path file = options.replay;
        if (!reader_.open(file, error)) {
            error = "cannot replay " + file.string() + ": " + error;
            return false;
        }
        // Checked before the options are parsed, since another program's arguments need not mean
        // anything to PlayOptions.
        if (reader_.header().program != "marksman-play") {
            error = "cannot replay " + file.string() + " in the window: recorded by " +
                    reader_.header().program + " (replay it there)";
            return false;
        }
        auto recorded = SessionStart::options<PlayOptions>(reader_.header(), error);
        if (!recorded) {
            error = "cannot replay " + file.string() + ": its options: " + error;
            return false;
        }
        options = std::move(*recorded);
        // The assignment above replaces the whole struct, so the path copied out at the top is put
        // back.
        options.replay = file;
        replaying_ = true;
        return true;
    }
    if (options.record.empty()) return true;
    if (!writer_.open(options.record, error)) {
        error = "cannot record into " + options.record.string() + ": " + error;
        return false;
    }
    CrashNote::arm("marksman-play", options.record);
    return true;
}

std::filesystem::path PlayRecording::dataFolder(const std::filesystem::path& chosen) {
    if (!replaying_) return chosen;
    // Kept in a member so that the folder object lives as long as this recording, not just for
    // this call.
    scratch_.emplace();
    return scratch_->path();
}

void PlayRecording::start(Program& program, const PlayOptions& options) {
    if (!replaying_ && !writer_.isOpen() && options.recordable() && !options.noRecord) {
        std::string name, error;
        // A negative fd means no file was made, and the session goes on unrecorded. Failing here
        // is never fatal, unlike a failed --record in open.
        if (const int fd = ReplayFolder::create(program.dataDir(), WallClock::now(), name); fd >= 0) {
            if (writer_.adopt(fd, error))
                CrashNote::arm("marksman-play", program.dataDir().root() / name);
            else
                Log::warn("No recording of this session: " + error);
        }
    }
    // Returning here leaves tape_ empty, which is what the per-frame calls test to let a frame
    // through.
    if (!replaying_ && !writer_.isOpen()) return;
    ReplayReader::Header start;
    start.program = "marksman-play";
    start.seed = program.options().seed;
    // the calendar runs on the program's own time, so a replay reads the dates the session did
    start.wallClock = replaying_ ? reader_.header().wallClock : WallClock::now();
    WallClock::pin(start.wallClock);
    if (replaying_) {
        SessionStart::restore(reader_.header(), program.prefs(), program.dataDir());
    } else {
        start.width = Screen::width();
        start.height = Screen::height();
        start.args = options.sessionArgs;
        writer_.header(start, program.prefs(), program.dataDir());
    }
    // Just one of the two pointers is set: a replay never opens the writer, and a run that is not
    // a replay gets here only with the writer open.
    tape_.emplace(writer_.isOpen() ? &writer_ : nullptr, replaying_ ? &reader_ : nullptr);
    tape_->attach();
}

int PlayRecording::finish(Program& program) {
    if (!tape_) return 0;
    // Must come before close, as the tape may still write the save through writer_.
    tape_->finish(program.prefs());
    writer_.close();
    if (!replaying_) return 0;
    if (!tape_->fault().empty()) {
        std::printf("marksman-play: %s\n", tape_->fault().c_str());
        return 1;
    }
    std::printf("marksman-play: replayed %llu frames, %llu digests equal\n",
                static_cast<unsigned long long>(tape_->frames()),
                static_cast<unsigned long long>(tape_->digestsChecked()));
    return 0;
}

} // namespace mk
