#pragma once

namespace mk {

/// What a program with no window (the headless runner, the benchmarks) sets up at its start,
/// before the first scene: nothing draws the particles, and videos play on the game's clock
/// for their files' lengths, unless the setting "video" asks for a real player.
class HeadlessRun {
public:
    /// For the running program; call after its settings are applied.
    static void apply();
};

} // namespace mk
