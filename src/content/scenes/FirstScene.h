#pragma once

namespace mk {
class World;
}

namespace mk::content {

/// The first scene (build index 0): the ad framework's kept objects — the ad manager with
/// the network wrapper and the configuration loader — and its kept canvas with the
/// framework's popups and, as its last three children, the loading overlay, the toast and
/// the splash cover; and, for its own time, the warm-up of the game's asset files.
class FirstScene {
public:
    static constexpr const char* kName = "AdsFirst";
    static constexpr int kIndex = 0;
    static void build(World& world);
};

} // namespace mk::content
