#pragma once
#include <cstdint>

namespace mk {

/// Counts the GL calls the game makes, by kind, by putting a counting step in front of each GL
/// entry point the renderers use. Install once a context is current; the counts run until
/// reset. Not for play: every call pays an extra indirect jump.
class GlCallCounter {
public:
    struct Counts {
        std::uint64_t calls = 0;       // every counted entry point
        std::uint64_t draws = 0;       // glDraw*
        std::uint64_t states = 0;      // binds, enables, blend/depth/cull settings, viewport, program
        std::uint64_t uniforms = 0;    // glUniform*
        std::uint64_t uploadBytes = 0; // buffer and texture data handed to GL
    };

    /// Routes the entry points through the counter; false (nothing changed) when the context
    /// gives no address for one of them.
    static bool install();
    static bool installed();
    static Counts counts();
    static void reset();
};

} // namespace mk
