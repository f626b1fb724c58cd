#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ReplayReader.h"

namespace mk {

class PreferenceStore;
class Program;
class ReplayWriter;

/// The sim's loop as a recording or a replay sees it: before each frame the replay feeds
/// what was recorded for it, each frame's step comes from the recording, after each frame
/// a digest falls once a second of play (written, or checked against the recording), and
/// each level's line is written or checked. Without a writer or a reader it does nothing.
class SessionTape {
public:
    SessionTape(ReplayWriter* writer, ReplayReader* reader);
    /// Lets go of every hook attach() set: none may call into a tape that is gone.
    ~SessionTape();
    SessionTape(const SessionTape&) = delete;
    SessionTape& operator=(const SessionTape&) = delete;

    /// Listens to the input, the window's events and the bots' direct calls (recording), or
    /// mutes the bots (replay).
    void attach();
    /// Notes a change of the screen's size (recording), or feeds the frame's recorded input,
    /// sizes and window events (replay); false when the recording has no frame left.
    bool beforeFrame();
    /// A replay's recorded bot calls of this frame, made once the (muted) bots have had their
    /// tick: where a recording's bot made them, after its decision.
    void afterBots();
    /// The step of this frame: the recorded one in a replay, else `dt`.
    float step(float dt) const { return replaying() ? dt_ : dt; }
    /// Writes or checks the second's digest; false once the replay differs.
    bool afterFrame(Program& program, float dt);
    /// Writes or checks a level's line; false when the replay printed another.
    bool level(const std::string& line);
    /// Writes or checks the save as it is at the end; false when the replay's differs.
    bool finish(const PreferenceStore& prefs);
    /// Why the replay stopped short, or "" while all is equal.
    const std::string& fault() const { return fault_; }
    std::uint64_t frames() const { return frame_; }
    std::uint64_t digestsChecked() const { return checked_; }

private:
    bool replaying() const { return reader_ != nullptr; }
    void advance();
    ReplayWriter* writer_;
    ReplayReader* reader_;
    bool attached_ = false;
    std::uint64_t frame_ = 0;
    int width_ = 0, height_ = 0; // the screen as last recorded
    std::uint64_t framesLeft_ = 0;
    float dt_ = 0;
    int second_ = 0;
    std::uint64_t checked_ = 0;
    std::string fault_;
    ReplayReader::Record pending_;              // read ahead of the frame it belongs to
    std::vector<std::pair<int, int>> commands_; // this frame's, until the bots have ticked
    std::vector<bool> online_;                  // this frame's answers of the network's presence
    bool lastOnline_ = false;
};

} // namespace mk
