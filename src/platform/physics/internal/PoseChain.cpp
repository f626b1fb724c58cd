/*
 * Tells whether a transform's pose relative to a stop may have changed, by comparing a remembered
 * parent list and pose versions. remember() takes the list and empties the versions, so asSeen()
 * stays false until see() fills them.
 */
#include "platform/physics/internal/PoseChain.h"

#include "platform/core/Transform.h"

namespace mk::physics {

PoseChain::PoseChain() {
    // room for a deep stage, so placing a record again allocates nothing
    parents_.reserve(8);
    versions_.reserve(9);
}

void PoseChain::remember(const Transform& tf, const Transform* stop) {
    parents_.clear();
    versions_.clear();
    if (&tf == stop) return;
    for (const Transform* t = tf.parent(); t && t != stop; t = t->parent()) parents_.push_back(t);
}

bool PoseChain::intact(const Transform& tf, const Transform* stop) const {
    if (&tf == stop) return true;
    const Transform* t = tf.parent();
    for (const Transform* p : parents_) {
        if (t != p) return false;
        // Never null here: t equals p, and remember() stores no null parents.
        t = t->parent();
    }
    // A new parent slipped in just below the stop passes the loop but fails here.
    return t == stop;
}

void PoseChain::see(const Transform& tf) {
    versions_.clear();
    for (const Transform* t : parents_) versions_.push_back(t->poseVersion());
    versions_.push_back(tf.poseVersion());
}

bool PoseChain::asSeen(const Transform& tf, const Transform* stop) const {
    if (versions_.size() != parents_.size() + 1 || tf.poseVersion() != versions_.back()) return false;
    for (std::size_t i = 0; i < parents_.size(); ++i)
        if (parents_[i]->poseVersion() != versions_[i]) return false;
    return intact(tf, stop);
}

} // namespace mk::physics
