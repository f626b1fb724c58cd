/*
 * Keeps parsed level files in one map for the whole process. load() returns the kept level while
 * the file's time and size still match, and otherwise reads the file and stores the result. The
 * mutex is not held during the read, so two threads may parse the same file at once.
 */
#include "content/levels/LevelCache.h"

#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "content/levels/LevelData.h"

namespace mk::content {

namespace {

struct Entry {
    std::filesystem::file_time_type changed;
    std::uintmax_t size = 0;
    std::shared_ptr<const LevelData> data;
};

struct Store {
    std::mutex lock;
    std::map<std::string, Entry> entries;
};

Store& store() {
    static Store s;
    return s;
}

} // namespace

std::shared_ptr<const LevelData> LevelCache::load(const std::filesystem::path& file) {
    std::error_code timeError;
    std::error_code sizeError;
    // Taken before the read: if the file changes in between, the entry carries the old stamp and
    // the next load reads again.
    const auto changed = std::filesystem::last_write_time(file, timeError);
    const auto size = std::filesystem::file_size(file, sizeError);
    const bool stamped = !timeError && !sizeError;
    // the same relative name is another file once the working folder moves
    std::error_code whereError;
    const auto where = std::filesystem::absolute(file, whereError);
    const std::string key = (whereError ? file : where).lexically_normal().string();
    Store& s = store();
    if (stamped) {
        std::lock_guard guard(s.lock);
        if (auto it = s.entries.find(key);
            it != s.entries.end() && it->second.changed == changed && it->second.size == size)
            return it->second.data;
    }
    // a file without a stamp is read (and its error logged) without being kept
    auto read = LevelData::load(file);
    std::lock_guard guard(s.lock);
    if (!read || !stamped) {
        s.entries.erase(key);
        return read ? std::make_shared<const LevelData>(std::move(*read)) : nullptr;
    }
    // Rereading a file that is already kept never empties the map. Levels handed out earlier
    // outlive the clearing through their shared_ptr.
    if (s.entries.size() >= kMaxFiles && !s.entries.contains(key)) s.entries.clear();
    auto data = std::make_shared<const LevelData>(std::move(*read));
    s.entries[key] = Entry{changed, size, data};
    return data;
}

} // namespace mk::content
