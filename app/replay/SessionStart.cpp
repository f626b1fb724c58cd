/*
 * Picks from a command line the options that go into a recording, and puts a recorded start back
 * into the settings, the preference store and the data folder.
 */
#include "SessionStart.h"

#include <algorithm>
#include <cstdlib>

#include "StartingFiles.h"
#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "platform/storage/PreferenceStore.h"

namespace mk {

std::vector<std::string> SessionStart::recordedArgs(int argc, char** argv,
                                                    std::initializer_list<std::string_view> dropped) {
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // With "--out" dropped, "--out a.txt --fast" leaves "--fast": the extra ++i skips the
        // value.
        if (std::find(dropped.begin(), dropped.end(), a) != dropped.end() && i + 1 < argc) {
            ++i;
            continue;
        }
        out.emplace_back(a);
    }
    return out;
}

std::vector<std::string> SessionStart::restore(const ReplayReader::Header& header, PreferenceStore& prefs,
                                               DataDirectory& data) {
    for (const auto& [key, value] : header.settings) Settings::set(key, value);
    // Cleared first, or a key absent from the recording would keep its old value and the session
    // would start from a mix of two saves.
    prefs.deleteAll();
    for (const auto& p : header.prefs) {
        if (p.kind == 'i')
            prefs.setInt(p.key, std::atoi(p.value.c_str()));
        else if (p.kind == 'f')
            prefs.setFloat(p.key, std::strtof(p.value.c_str(), nullptr));
        else
            prefs.setString(p.key, p.value);
    }
    std::vector<std::string> problems = StartingFiles::put(header.files, data);
    for (const std::string& p : problems) Log::warn("Replay: " + p);
    return problems;
}

} // namespace mk
