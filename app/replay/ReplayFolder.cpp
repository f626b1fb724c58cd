/*
 * Names a recording after its launch time, opens it through DataDirectory, then removes sessions
 * beyond kKept. The removal takes the front of the list from filesIn as the oldest.
 */
#include "ReplayFolder.h"

#include <ctime>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"

namespace mk {

std::string ReplayFolder::nameFor(std::int64_t now, int again) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // two launches in one second: the second gets a letter, still sorting after the first
    std::string name = std::string("session-") + stamp;
    if (again > 0) name += static_cast<char>('a' + again - 1);
    return name + ".rec";
}

int ReplayFolder::create(DataDirectory& data, std::int64_t now, std::string& name) {
    const std::string folder = std::string(kFolder) + "/";
    int again = 0;
    // Tries the plain name, then the letters a to z, stopping at the first free one.
    do name = folder + nameFor(now, again);
    while (data.exists(name) && ++again < 27);
    const int fd = data.openForAppend(name);
    if (fd < 0) {
        Log::warn("No recording of this session: " + name + " cannot be made in the data folder");
        return -1;
    }
    // The new file already exists here, so it counts among those kept.
    std::vector<std::string> sessions;
    for (const std::string& file : data.filesIn(kFolder))
        if (std::string_view(file).starts_with("session-") && std::string_view(file).ends_with(".rec"))
            sessions.push_back(file);
    // Adding to i avoids an unsigned size minus kKept wrapping round: 7 sessions lose the first 2,
    // 3 lose none.
    for (std::size_t i = 0; i + kKept < sessions.size(); ++i) data.remove(folder + sessions[i]);
    return fd;
}

} // namespace mk
