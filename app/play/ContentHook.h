#pragma once

namespace mk {

class Program;

/// Reaches the game's content installer when it is linked in, so the window can boot the
/// game's own scenes without the build depending on them being there yet.
class ContentHook {
public:
    /// Whether the installer is linked into this program.
    static bool available();
    /// Registers the game's scenes on `program`; call only when available().
    static void install(Program& program);
};

} // namespace mk
