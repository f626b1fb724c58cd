#pragma once
#include <memory>
#include <string>

#include "platform/services/GameServices.h"

struct sqlite3;

namespace mk {

/// Game services kept on this computer: the player is a local profile made at the first
/// interactive sign-in (the setting "game-services" = "refuse" turns every sign-in down),
/// achievements and best scores live in "gameservices.sqlite" in the data folder, and the
/// screens are drawn by the game's presenter. A file that cannot be used is logged once; the
/// reports then fail and the game goes on.
class LocalGameServices : public GameServices {
public:
    LocalGameServices();
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    bool isAuthenticated() const override { return signedIn_; }
    void authenticate(bool silent, Done done) override;
    void reportProgress(const std::string& achievement, double progress, Done done) override;
    void reportScore(const std::string& board, std::int64_t score, Done done) override;
    void setDefaultLeaderboard(const std::string& board) override { defaultBoard_ = board; }
    void showScreen(Screen screen) override;
    void setPresenter(std::function<void(Screen)> presenter) override { presenter_ = std::move(presenter); }
    std::vector<Achievement> unlocked() const override;
    std::vector<Score> bestScores() const override;

    /// The profile's name once signed in.
    const std::string& player() const { return player_; }
    static constexpr const char* kFile = "gameservices.sqlite";

private:
    sqlite3* db() const;
    bool exec(const char* sql, std::initializer_list<std::string> args);

    // opened on first use, so a run that never signs in leaves no file
    mutable sqlite3* db_ = nullptr;
    mutable bool opened_ = false;
    bool signedIn_ = false;
    std::string player_;
    std::string defaultBoard_;
    std::function<void(Screen)> presenter_;
};

} // namespace mk
