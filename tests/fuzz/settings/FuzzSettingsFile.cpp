// Any text as the player's settings.ini: no crash, and what it yields is trimmed, single-line and
// within the caps.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/SettingsFile.h"

namespace {

bool trimmed(const std::string& s) {
    return s.empty() || (!std::isspace(static_cast<unsigned char>(s.front())) &&
                         !std::isspace(static_cast<unsigned char>(s.back())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mk::Log::setEchoLevel(mk::LogLevel::Error);
    mk::Log::clear(); // the in-memory log would otherwise grow with every input
    const auto values = mk::SettingsFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [key, value] : values) {
        if (key.find('\n') != std::string::npos || value.find('\n') != std::string::npos) std::abort();
        if (key.find('=') != std::string::npos) std::abort();
        if (!trimmed(key) || !trimmed(value)) std::abort();
        if (key.size() + value.size() > mk::SettingsFile::kMaxLineBytes) std::abort();
    }
    for (const auto& line : mk::Log::lines())
        if (line.text.size() > 200) std::abort(); // a line of the file is never quoted whole
    return 0;
}
