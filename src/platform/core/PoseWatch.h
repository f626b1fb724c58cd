#pragma once
// What follows the poses (the physics' copy of them) learns here which transforms changed,
// instead of looking at every one it follows each step.
#include <cstddef>
#include <vector>

namespace mk {

class Transform;

/// The transforms that are followed, or above one that is, whose pose, parents, layer or
/// activity changed since the follower last took them, in the order they first changed.
/// The room is taken when made; a change past it only marks the watch overflowed, and the
/// follower then looks at everything it follows.
class PoseWatch {
public:
    explicit PoseWatch(std::size_t room = 1024);
    PoseWatch(const PoseWatch&) = delete;
    PoseWatch& operator=(const PoseWatch&) = delete;

    /// Hands each changed transform to `fn` (which may change more; they are handed on too)
    /// and empties the watch. False when changes were lost to the room: look at everything.
    template <class Fn> bool drain(Fn&& fn);
    std::size_t size() const { return changed_.size(); }

private:
    friend class Transform;
    void add(Transform& t);
    void remove(Transform& t);
    void clearMarks();
    std::vector<Transform*> changed_;
    bool overflowed_ = false;
};

} // namespace mk

#include "platform/core/Transform.h"

namespace mk {

template <class Fn> bool PoseWatch::drain(Fn&& fn) {
    for (std::size_t i = 0; i < changed_.size(); ++i) fn(*changed_[i]);
    clearMarks();
    const bool whole = !overflowed_;
    overflowed_ = false;
    return whole;
}

} // namespace mk
