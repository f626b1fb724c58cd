#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "StartingFiles.h"
#include "game/session/StateDigest.h"
#include "platform/input/InputEvent.h"
#include "platform/net/WebClient.h"
#include "platform/services/SandboxAdNetwork.h"

namespace mk {

/// Reads a recording back (the format is in ReplayFormat.h): the header at open, then the
/// session a record at a time, so a replay of any length holds one record in memory.
class ReplayReader {
public:
    struct Header {
        std::uint64_t seed = 1;
        std::int64_t wallClock = 0; ///< the calendar second the session started at
        std::string program;        ///< "marksman-sim" or "marksman-play"
        int width = 1280, height = 720;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> settings;
        struct Pref {
            char kind;
            std::string key, value;
        };
        std::vector<Pref> prefs;
        std::vector<StartingFiles::File> files; ///< the videos the data folder held
    };
    struct Record {
        enum class Kind {
            Frames,
            Input,
            Command,
            Screen,
            Lifecycle,
            Answer,
            Online,
            Fill,
            Digest,
            Level,
            Save,
            End
        } kind = Kind::End;
        std::uint64_t frame = 0; ///< input, command, digest: the frame it belongs to
        std::uint64_t count = 0; ///< frames: how many
        float dt = 0;
        InputEvent input;
        int command = 0, argument = 0, second = 0; ///< also screen: width, height; lifecycle: its event
        StateDigest digest;
        std::string line;                  ///< level: its line; save: its words
        WebClient::Answer answer;          ///< a web request's
        bool online = false;               ///< also a fill: filled
        SandboxAdNetwork::FillAnswer fill; ///< an ad network's
    };

    ReplayReader() = default;
    ~ReplayReader();
    ReplayReader(const ReplayReader&) = delete;
    ReplayReader& operator=(const ReplayReader&) = delete;

    /// Opens and reads the header; refuses another format version or another build's file.
    bool open(const std::filesystem::path& path, std::string& error);
    const Header& header() const { return header_; }
    /// The next record of the session; End at the end of the file (a cut-off file ends there).
    /// A malformed line ends it too, with `error()` saying which.
    Record next();
    const std::string& error() const { return error_; }
    /// The line last read, counted from 1.
    int lineNumber() const { return lineNumber_; }

private:
    bool readLine(std::string& line);
    bool readFile(std::string_view rest);
    std::FILE* file_ = nullptr;
    Header header_;
    std::string error_;
    int lineNumber_ = 0;
};

} // namespace mk
