/*
 * Resolves a key once when it is built and stores its text inline up to 22 characters, otherwise
 * in a string.
 */
#include "platform/tween/TweenArgKey.h"

#include <algorithm>

namespace mk {

TweenArgKey::TweenArgKey(std::string_view text) : known_(tweenKeyFromName(text)) {
    if (text.size() > kInline) {
        spilled_.assign(text);
        return;
    }
    std::copy(text.begin(), text.end(), inline_.begin());
    size_ = static_cast<std::uint8_t>(text.size());
}

} // namespace mk
