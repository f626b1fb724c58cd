#pragma once
#include <filesystem>

namespace mk {

/// On a fatal signal, says where the session's recording stands (it is on disk up to its last
/// flush: each second, each level), then lets the signal end the program as before.
class CrashNote {
public:
    /// From now on, for `program`'s recording into `file`.
    static void arm(const char* program, const std::filesystem::path& file);
};

} // namespace mk
