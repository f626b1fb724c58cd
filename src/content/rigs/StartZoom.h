#pragma once

namespace mk::content {

/// `--zoom`: the level starts with its zoom on. An assault rifle's zoom toggle is pressed as
/// soon as the level's controller is there; a scoped rifle is raised to the eye when the
/// intro hands it over, as a held touch raises it, and stays up until the player fires.
/// Call tick() once before every frame until it says it is done.
class StartZoom {
public:
    /// True once the zoom is on (or there is nothing to zoom in this run).
    bool tick();

private:
    bool done_ = false;
};

} // namespace mk::content
