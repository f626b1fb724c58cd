#pragma once
// Internal to the physics library: what a record remembers of a transform's parents.
#include <cstdint>
#include <vector>

namespace mk {
class Transform;
}

namespace mk::physics {

/// The parents of a transform up to (not including) a stop (null: the root), and the pose
/// versions it and they had when last seen. A world pose, or a pose in the stop's frame, is
/// unchanged while the parents are the same and none of the versions moved.
class PoseChain {
public:
    PoseChain();
    /// Takes the parents as they are now; the versions are unseen until see().
    void remember(const Transform& tf, const Transform* stop);
    /// False once `tf` was moved under other parents.
    bool intact(const Transform& tf, const Transform* stop) const;
    /// Notes the versions of the remembered parents and of `tf`.
    void see(const Transform& tf);
    /// Intact, and nothing in it changed its local pose since see().
    bool asSeen(const Transform& tf, const Transform* stop) const;

private:
    std::vector<const Transform*> parents_;
    std::vector<std::uint32_t> versions_; ///< of parents_, then the transform's own; empty: unseen
};

} // namespace mk::physics
