#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mk {

/// The game-services platform: a signed-in player, achievements and leaderboards.
/// Completions run on the main thread. Main thread only.
class GameServices {
public:
    using Done = std::function<void(bool success)>;
    struct Achievement {
        std::string id;
        /// Seconds since the epoch; 0 while locked.
        std::int64_t unlockedAt = 0;
    };
    struct Score {
        std::string board;
        std::int64_t best = 0;
        std::int64_t at = 0;
    };
    enum class Screen { Achievements, Leaderboard };

    virtual ~GameServices() = default;
    virtual bool isAuthenticated() const = 0;
    /// `silent`: no interface is shown, so only a player known from before gets in.
    virtual void authenticate(bool silent, Done done) = 0;
    /// Progress 100 unlocks the achievement; one unlocked keeps its first date.
    virtual void reportProgress(const std::string& achievement, double progress, Done done) = 0;
    /// Keeps the best score of `board`.
    virtual void reportScore(const std::string& board, std::int64_t score, Done done) = 0;
    virtual void setDefaultLeaderboard(const std::string& board) = 0;
    virtual void showScreen(Screen screen) = 0;
    /// Where showScreen draws when the platform has no screens of its own (the game's pages).
    virtual void setPresenter(std::function<void(Screen)> presenter) = 0;
    /// What the screens list: every unlocked achievement, and each board's best.
    virtual std::vector<Achievement> unlocked() const = 0;
    virtual std::vector<Score> bestScores() const = 0;
};

} // namespace mk
