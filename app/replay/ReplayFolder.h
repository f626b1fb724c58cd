#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace mk {

class DataDirectory;

/// The data folder's own recordings, so a player can send the session that went wrong: each
/// launch of the window records into "replays/" (through the folder's walls), and only the
/// last few sessions are kept.
class ReplayFolder {
public:
    static constexpr const char* kFolder = "replays";
    static constexpr std::size_t kKept = 5;
    /// A new recording named for `now` (seconds since the epoch, UTC) to write, and the oldest
    /// past kKept removed. The descriptor (the caller closes it) and its name in the data
    /// folder; -1 (logged) when none could be made.
    static int create(DataDirectory& data, std::int64_t now, std::string& name);
    /// "session-YYYYMMDD-HHMMSS.rec", sorting as the sessions came.
    static std::string nameFor(std::int64_t now, int again);
};

} // namespace mk
