// Any text as the "ads" setting: no crash, a refusal says why, and an accepted policy is one the
// sandbox networks can run.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/AdPolicy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const int code : {2, 4}) {
        std::string problem;
        const auto p = mk::AdPolicy::parse(text, code, &problem);
        if (!p) {
            if (problem.empty()) std::abort();
            continue;
        }
        if (!(p->fill >= 0 && p->fill <= 1)) std::abort();
        if (!std::isfinite(p->latencyMin) || !std::isfinite(p->latencyMax)) std::abort();
        if (p->latencyMin < 0 || p->latencyMin > p->latencyMax) std::abort();
        if (!(p->closeAfter >= 0) || !(p->videoSeconds >= 0)) std::abort();
        if (!std::isfinite(p->closeAfter) || !std::isfinite(p->videoSeconds)) std::abort();
    }
    return 0;
}
