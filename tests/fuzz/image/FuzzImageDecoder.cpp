// Any bytes as an image (a downloaded ad picture, a texture file): no crash, and a texture it makes
// has its pixels, four bytes each, for its size.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/render/TextureRegistry.h"

namespace {

mk::Program& program() {
    static std::unique_ptr<mk::Program> p = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "marksman-fuzz-XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        return std::make_unique<mk::Program>(mk::ProgramOptions{folder, 1});
    }();
    return *p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mk::Log::setEchoLevel(mk::LogLevel::Error);
    mk::Log::clear();
    // A registry of its own per input, so the textures of earlier inputs do not pile up.
    mk::TextureRegistry registry(program());
    const mk::Texture t = registry.addEncoded("fuzz", data, size);
    if (t.isNull()) return 0;
    const mk::TextureData* pixels = registry.get(t);
    if (!pixels || pixels->width < 1 || pixels->height < 1) std::abort();
    if (pixels->rgba.size() != static_cast<std::size_t>(pixels->width) * pixels->height * 4) std::abort();
    return 0;
}
