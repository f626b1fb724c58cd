#pragma once

namespace mk::physics {

/// Where the physics library's memory comes from: the engine's slabs, so proxies, tree
/// nodes, shapes and contact records freed in one shot are the blocks the next shot takes,
/// and play asks the heap for nothing. Set before the library allocates anything (at load)
/// and never changed after, since every block must go back the way it came.
class PhysicsMemory {
public:
    /// Idempotent; also done while the program loads.
    static void install();
};

} // namespace mk::physics
