#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tween/TweenKey.h"

namespace mk {

/// The key of one tween argument as it was written, with the key it names found once.
/// Every key the library knows fits in the object itself, so making, copying and reading
/// one takes nothing from the heap; only a long unknown key keeps its text there.
class TweenArgKey {
public:
    TweenArgKey(std::string_view text);
    TweenArgKey(const char* text) : TweenArgKey(std::string_view(text ? text : "")) {}
    TweenArgKey(const std::string& text) : TweenArgKey(std::string_view(text)) {}

    /// As written (the case kept, for log lines).
    std::string_view text() const {
        return spilled_.empty() ? std::string_view(inline_.data(), size_) : spilled_;
    }
    operator std::string_view() const { return text(); }
    /// The key named, whatever the case; none for a key the library does not know.
    std::optional<TweenKey> known() const { return known_; }

private:
    static constexpr std::size_t kInline = 22; // past the longest known key
    std::array<char, kInline> inline_{};
    std::uint8_t size_ = 0;
    std::optional<TweenKey> known_;
    std::string spilled_;
};

} // namespace mk
