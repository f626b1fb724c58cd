/*
 * Writes requests to one list in call order and answers completions on the spot, before the call
 * returns. Signing in sets `signedIn`, and that flag is then the success value handed back for
 * progress and score reports.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/services/GameServices.h"

namespace mk {

/// Game services for tests: records what was asked; sign-in succeeds while `acceptSignIn`.
class SandboxGameServices : public GameServices {
public:
    struct Asked {
        std::string what;
        std::string id;
        double value = 0;
    };
    bool isAuthenticated() const override { return signedIn; }
    void authenticate(bool silent, Done done) override {
        asked.push_back({silent ? "silent sign-in" : "sign-in", {}, 0});
        // A silent sign-in also needs `knownPlayer`: on a fresh object it fails, and after one
        // accepted sign-in it succeeds. A refused attempt clears `signedIn` even if the player was
        // signed in before.
        signedIn = acceptSignIn && (!silent || knownPlayer);
        if (signedIn) knownPlayer = true;
        if (done) done(signedIn);
    }
    void reportProgress(const std::string& achievement, double progress, Done done) override {
        asked.push_back({"achievement", achievement, progress});
        if (done) done(signedIn);
    }
    void reportScore(const std::string& board, std::int64_t score, Done done) override {
        // A double holds whole scores exactly up to 2 to the 53rd.
        asked.push_back({"score", board, static_cast<double>(score)});
        if (done) done(signedIn);
    }
    void setDefaultLeaderboard(const std::string& board) override {
        asked.push_back({"default board", board, 0});
    }
    void showScreen(Screen screen) override {
        asked.push_back(
            {screen == Screen::Achievements ? "achievements screen" : "leaderboard screen", {}, 0});
    }
    void setPresenter(std::function<void(Screen)>) override {}
    std::vector<Achievement> unlocked() const override { return {}; }
    std::vector<Score> bestScores() const override { return {}; }

    bool acceptSignIn = true;
    /// A player signed in before, so a silent sign-in succeeds.
    bool knownPlayer = false;
    bool signedIn = false;
    std::vector<Asked> asked;
};

} // namespace mk
