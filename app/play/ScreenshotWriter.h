#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace mk {

/// Saves what the window's back buffer holds as a PNG.
class ScreenshotWriter {
public:
    /// Reads the `width` × `height` pixels drawn so far and writes them; false (logged) on failure.
    static bool write(const std::filesystem::path& file, int width, int height);
};

} // namespace mk
