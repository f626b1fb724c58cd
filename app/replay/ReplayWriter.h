#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ReplayReader.h"
#include "game/session/StateDigest.h"
#include "platform/input/InputEvent.h"

namespace mk {

class DataDirectory;
class PreferenceStore;

/// Writes a session's recording as it goes (the format is in ReplayFormat.h). Nothing is
/// kept in memory but the frames not yet written; the file is flushed at every level's end
/// and when a digest falls, so a run that dies leaves a file that replays up to there.
class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    bool open(const std::filesystem::path& path, std::string& error);
    /// Writes to `fd`, a new regular file opened through the data folder's walls (owned from now on).
    bool adopt(int fd, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    /// The header: the program, seed, clock, screen and options of `start` (its settings,
    /// save and files are not read), the settings in force, the save in `prefs` and the videos
    /// it names that are in `data`.
    void header(const ReplayReader::Header& start, const PreferenceStore& prefs, const DataDirectory& data);
    /// Before frame `frame` (counted from 0): an event or a bot's direct call.
    void input(std::uint64_t frame, const InputEvent& e);
    void command(std::uint64_t frame, int command, int argument);
    void screen(std::uint64_t frame, int width, int height);
    void lifecycle(std::uint64_t frame, int event);
    /// In frame `frame`: a web request's answer, the network's presence.
    void answer(std::uint64_t frame, const WebClient::Answer& a);
    void online(std::uint64_t frame, bool online);
    void fill(std::uint64_t frame, const SandboxAdNetwork::FillAnswer& a);
    /// A frame of `dt` has run.
    void frame(float dt);
    void digest(std::uint64_t frame, int second, const StateDigest& d);
    void level(const std::string& line);
    /// The save as it was at the end, as SessionTape words it.
    void save(const std::string& text);
    void flush();
    void close();

private:
    void writeFrames();
    std::FILE* file_ = nullptr;
    float runDt_ = 0;
    std::uint64_t runCount_ = 0;
};

} // namespace mk
