#pragma once
#include <string>

namespace mk {

/// Opens one page by itself for a picture of it, once what it belongs to is up: "settings"
/// on the menu, "pause", "fail" or "bullets" in a level (after its intro); "hostage" takes the
/// level's hostage down as her last hit would, for a picture of her fall; "rating" opens the
/// rating popup over a level's complete page. Other names do nothing.
class PageShot {
public:
    explicit PageShot(std::string page) : page_(std::move(page)) {}
    /// Called once a frame.
    void tick();

private:
    std::string page_;
    int levelFrames_ = 0;
    bool done_ = false;
};

} // namespace mk
