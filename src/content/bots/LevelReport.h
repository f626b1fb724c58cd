#pragma once
#include <string>

namespace mk::content {

/// What became of one level of a headless run, as the run's table prints it.
struct LevelReport {
    enum class Outcome { Complete, Failed, NoData, DidNotLoad, TimedOut };
    int level = 0;
    std::string scene;
    int targetsHit = 0;
    int targetsRegistered = 0;
    int bulletsUsed = 0;
    int bulletBudget = 0;
    int score = 0;
    int targetScore = 0;
    int stars = 0;
    int coinsEarned = 0;
    Outcome outcome = Outcome::DidNotLoad;
    /// Game time from the level's scene being loaded to its outcome.
    float seconds = 0;

    static const char* outcomeName(Outcome o);
    /// One line of the table, e.g. "level   1  THEME1  targets 3/3  bullets 3/8  ...".
    std::string line() const;
};

} // namespace mk::content
