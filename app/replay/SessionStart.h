#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ReplayReader.h"

namespace mk {

class DataDirectory;
class PreferenceStore;

/// How a recorded session starts again: with the options it was started with and the settings
/// and save it found, in place of this machine's.
class SessionStart {
public:
    /// The options of a run worth recording: all but `dropped`, each taken with its value
    /// (where the recording and the save go, how the window is drawn).
    static std::vector<std::string> recordedArgs(int argc, char** argv,
                                                 std::initializer_list<std::string_view> dropped);
    /// The recorded options read by a program's own parser (`Options::parse`).
    template <class Options>
    static std::optional<Options> options(const ReplayReader::Header& header, std::string& error) {
        std::vector<std::string> words = {header.program};
        words.insert(words.end(), header.args.begin(), header.args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        return Options::parse(static_cast<int>(argv.size()), argv.data(), error);
    }
    /// The recorded settings, save and videos, in place of what the program found; a line
    /// logged (and returned) for each video that could not be put back as it was.
    static std::vector<std::string> restore(const ReplayReader::Header& header, PreferenceStore& prefs,
                                            DataDirectory& data);
};

} // namespace mk
