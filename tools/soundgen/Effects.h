#pragma once
#include <string>
#include <vector>

namespace soundgen {

struct Sound {
    std::string name;
    std::vector<float> samples;
};

/// The guns, the targets, the hostage and the interface: one-shot sounds.
std::vector<Sound> effects();

} // namespace soundgen
