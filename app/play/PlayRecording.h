#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "PlayOptions.h"
#include "ReplayReader.h"
#include "ReplayWriter.h"
#include "ScratchFolder.h"
#include "SessionTape.h"

namespace mk {

class Program;

/// The window's session as a recording or a replay: what the window's frame loop asks of the
/// tape, and where a replay's save lives (a folder of its own, never the player's). Neither
/// --record nor --replay: every call lets the frame through untouched.
class PlayRecording {
public:
    PlayRecording() = default;
    PlayRecording(const PlayRecording&) = delete;
    PlayRecording& operator=(const PlayRecording&) = delete;

    /// Opens the recording to replay (`options` become the recorded ones) or to write; false
    /// with `error` filled when it cannot.
    bool open(PlayOptions& options, std::string& error);
    bool replaying() const { return replaying_; }
    /// The save folder of the run: a replay's own, else `chosen`; empty when none could be made.
    std::filesystem::path dataFolder(const std::filesystem::path& chosen);
    /// The screen the replay starts on (the recorded one), else `width` × `height`.
    int width(int width) const { return replaying_ ? reader_.header().width : width; }
    int height(int height) const { return replaying_ ? reader_.header().height : height; }
    /// Before the first frame, the screen's size set: the clock pinned, then the recorded
    /// settings and save put in place, or the header written (with no --record, into the data
    /// folder's replays/ when the run can be replayed); the tape attached.
    void start(Program& program, const PlayOptions& options);

    /// As SessionTape's, the window's frame between them.
    bool beforeFrame() { return !tape_ || tape_->beforeFrame(); }
    float step(float dt) const { return tape_ ? tape_->step(dt) : dt; }
    void afterBots() {
        if (tape_) tape_->afterBots();
    }
    bool afterFrame(Program& program, float dt) { return !tape_ || tape_->afterFrame(program, dt); }
    bool level(const std::string& line) { return !tape_ || tape_->level(line); }
    /// The session's end: the save written or checked, and a replay's outcome said. The exit
    /// code: 1 when the replay differed.
    int finish(Program& program);

private:
    ReplayReader reader_;
    ReplayWriter writer_;
    std::optional<SessionTape> tape_;
    std::optional<ScratchFolder> scratch_;
    bool replaying_ = false;
};

} // namespace mk
