#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace mk {

class DataDirectory;
class PreferenceStore;

/// The house and mini videos a session found already in its data folder: they decide whether
/// an ad shows and how long it plays, so a replay on a fresh folder must find the same.
class StartingFiles {
public:
    struct File {
        std::string name; ///< in the data folder
        std::uint64_t size = 0;
        std::uint64_t hash = 0; ///< of its bytes
        bool kept = false;      ///< the bytes travel with the recording (false: too large)
        std::vector<std::uint8_t> bytes;
    };
    /// A file past this is named in a recording with its size and hash, not its bytes.
    static constexpr std::uint64_t kKeptCap = 8 << 20;

    /// The videos the save names that are in the folder now, in the order of their keys.
    static std::vector<File> take(const PreferenceStore& prefs, const DataDirectory& data);
    /// Puts the recorded files into `data` and checks each is there as recorded; one line for
    /// every file that is not (too large to travel, unwritable, or bytes that are not its own).
    static std::vector<std::string> put(const std::vector<File>& files, DataDirectory& data);
    static std::uint64_t hashOf(const std::vector<std::uint8_t>& bytes);
};

} // namespace mk
