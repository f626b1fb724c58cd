#pragma once
#include <optional>

namespace mk {

/// Reads how long an MP4 file plays from its movie header ("mvhd" inside "moov"), without
/// decoding anything. Reads through the descriptor with pread, so its file offset is untouched.
class Mp4Length {
public:
    /// Seconds of the movie; nothing when the file has no readable movie header, or claims
    /// no length.
    static std::optional<double> seconds(int fd);
};

} // namespace mk
