#pragma once
#include <string>

namespace mk {

class UIcontrol;

/// Opens one page by itself for a picture of it, once what it belongs to is up: "settings",
/// "daily-reward", "exit" (the back key's question) or "more-games" (once its pictures are in) on
/// the menu, "pause", "fail" or "bullets" in a level (after its intro); "hostage" takes the level's
/// hostage down as her last hit would, for a picture of her fall; "rating" opens the rating popup
/// over a level's complete page; "house-video" opens the level complete page and shows the house
/// video ad the level loaded over it, once its file is on disk (a configuration host must list
/// one); "hit-camera" (with a bot firing) ends the run a moment into the first shot's hit camera,
/// as the pieces fly; "menu" stays on the menu. Every page but "welcome" is seen by a player who has accepted
/// the first launch's welcome page. Other names do nothing.
class PageShot {
public:
    explicit PageShot(std::string page) : page_(std::move(page)) {}
    /// Called once a frame.
    void tick();
    /// The picture is there: the run should end on this frame.
    bool finished() const { return finished_; }

private:
    void moreGames();
    void houseVideo(UIcontrol& level);

    std::string page_;
    int levelFrames_ = 0;
    int hitFrames_ = 0;
    bool done_ = false;
    bool finished_ = false;
};

} // namespace mk
