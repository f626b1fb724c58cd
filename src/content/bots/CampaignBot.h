#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "content/bots/AutoPlayer.h"
#include "content/bots/LevelReport.h"
#include "content/bots/ScreenFinger.h"
#include "content/scenes/ThemeScene.h"

namespace mk::content {

/// Plays a launch of the game from its first scene the way a player does: waits for the
/// menu, presses Play (or picks the next level wanted), plays each level with the AutoPlayer
/// when asked to, and leaves each outcome through the page's own buttons. Writes a report
/// per level. Call tick() once before every frame of the program.
class CampaignBot {
public:
    struct Plan {
        /// Levels to play, in order; empty: press the menu's Play and go on from there.
        std::vector<int> levels;
        /// With no list: how many levels to play, skipping those that have no level file.
        int menuLevels = 3;
        /// Aim and fire; otherwise each level just runs its time out untouched.
        bool autoplay = true;
        /// Game seconds a level may take before it counts as timed out.
        float secondsPerLevel = 180;
        /// Take the reward videos offered when one is loaded: double coins once on a complete
        /// page, coins once on a fail page, the extra bullets; otherwise decline the bullets.
        bool takeVideos = false;
    };

    explicit CampaignBot(Plan plan);
    void tick(float dt);
    bool done() const { return state_ == State::Done; }
    const std::vector<LevelReport>& reports() const { return reports_; }
    /// The report being filled while a level plays.
    const LevelReport* current() const { return inLevel_ ? &live_ : nullptr; }

private:
    enum class State { WaitMenu, Loading, Playing, Leaving, Done };
    void onMenu();
    bool viaPages(int level);
    void expect(int level);
    static void selectDirectly(int level);
    void watchLoading(float dt);
    bool closeGunOffer();
    /// Answers the welcome page, or closes the rating, share or coin-claim popup, when one is up;
    /// whether one was.
    bool closeFavourPopup();
    void play(float dt);
    void leave(float dt);
    void finish(LevelReport::Outcome outcome);
    void track();
    bool closeAd();
    bool closeMenuAd();
    bool takeVideo(GameObject* page, const char* button);
    int nextWanted();
    static bool hasLevelFile(int level);

    Plan plan_;
    std::deque<int> queue_;
    State state_ = State::WaitMenu;
    ScreenFinger finger_;
    std::optional<AutoPlayer> bot_;
    std::vector<LevelReport> reports_;
    LevelReport live_;
    bool inLevel_ = false;
    int wanted_ = 0;
    float timer_ = 0;
    int coinsBefore_ = 0;
    std::unordered_set<std::uint64_t> seen_;
    int leaveStep_ = 0;
    int redirects_ = 0;
    std::array<bool, ThemeScene::kLevelCount + 1> withFile_{}; // by level number
    bool videoTaken_ = false;
    float holdOff_ = 0;
};

} // namespace mk::content
