/*
 * Copies the back buffer into memory, turns it upright, makes it opaque and saves it as a PNG.
 */
#include "ScreenshotWriter.h"

#include <cstring>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/Log.h"

namespace mk {

bool ScreenshotWriter::write(const std::filesystem::path& file, int width, int height) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Call before the buffers are swapped, since the back buffer's content is undefined
    // afterwards.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL hands rows bottom first; a PNG starts at the top
    std::vector<std::uint8_t> flipped(pixels.size());
    // With height 720, GL's row 0 goes to row 719.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(height - 1 - y) * rowBytes],
                    &pixels[static_cast<std::size_t>(y) * rowBytes], rowBytes);
    // Blending can leave alpha below 255, which would show as see-through areas in the PNG.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // The error code keeps create_directories from throwing; a folder that could not be made shows
    // up as a failed write.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(rowBytes))) {
        Log::error("Could not write the screenshot " + file.string());
        return false;
    }
    Log::info("Screenshot written to " + file.string());
    return true;
}

} // namespace mk
