/*
 * Formats one level's result as a row of text: line() prints the fields at minimum widths so that
 * rows stack into columns, and takes the words for the outcome from outcomeName().
 */
#include "content/bots/LevelReport.h"

#include <cstdio>

namespace mk::content {

const char* LevelReport::outcomeName(Outcome o) {
    switch (o) {
    case Outcome::Complete:
        return "complete";
    case Outcome::Failed:
        return "failed";
    case Outcome::NoData:
        return "no data";
    case Outcome::DidNotLoad:
        return "did not load";
    case Outcome::TimedOut:
        return "timed out";
    }
    return "?";
}

std::string LevelReport::line() const {
    char buf[256];
    // A row too long for the buffer, say from a long scene name, is cut at 255 characters and
    // still null-terminated.
    std::snprintf(
        buf, sizeof buf,
        "level %3d  %-6s  targets %2d/%-2d  bullets %2d/%-2d  score %4d/%-4d  stars %d  coins %+6d  "
        "%-12s  %6.1f s",
        level, scene.c_str(), targetsHit, targetsRegistered, bulletsUsed, bulletBudget, score, targetScore,
        stars, coinsEarned, outcomeName(outcome), static_cast<double>(seconds));
    return buf;
}

} // namespace mk::content
