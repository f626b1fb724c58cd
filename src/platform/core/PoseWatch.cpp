#include "platform/core/PoseWatch.h"

#include <algorithm>

namespace mk {

PoseWatch::PoseWatch(std::size_t room) {
    changed_.reserve(room);
}

void PoseWatch::add(Transform& t) {
    // never grows in play: past the room the follower is told to look at everything
    if (changed_.size() == changed_.capacity()) {
        overflowed_ = true;
        return;
    }
    t.watched_ = true;
    changed_.push_back(&t);
}

void PoseWatch::remove(Transform& t) {
    changed_.erase(std::find(changed_.begin(), changed_.end(), &t));
    t.watched_ = false;
}

void PoseWatch::clearMarks() {
    for (Transform* t : changed_) t->watched_ = false;
    changed_.clear();
}

} // namespace mk
