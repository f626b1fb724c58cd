/*
 * Writes a warning once per key by storing the keys already used and searching them before each
 * write.
 */
#include "platform/anim/OnceLog.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace mk {

bool OnceLog::seen(std::string_view key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void OnceLog::warn(std::string_view key, std::string_view text) {
    if (seen(key)) return;
    keys_.emplace_back(key);
    Log::warn(text);
}

} // namespace mk
