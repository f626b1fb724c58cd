// Any text as a remote configuration document, read by the game's own reader through the linter:
// no crash, and the report is one escaped line a problem that a terminal can show as it is.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ads/core/ConfigLint.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mk::Log::setEchoLevel(mk::LogLevel::Error);
    std::ostringstream out;
    const auto result =
        mk::ConfigLint::lintText("fuzz.xml", std::string(reinterpret_cast<const char*>(data), size), out);
    const std::string report = out.str();
    int lines = 0;
    for (const char c : report) {
        const auto u = static_cast<unsigned char>(c);
        if (u == '\n')
            ++lines;
        else if (u < 0x20 || u == 0x7f)
            std::abort(); // a raw control reached the terminal
    }
    if (lines != result.errors + result.warnings) std::abort();
    if (result.errors < 0 || result.warnings < 0) std::abort();
    return 0;
}
