/*
 * Keeps objects in a tree where a node stores its pose relative to its parent. World values are
 * worked out on request by going up through the parents, and the world setters convert back to
 * local values before calling posed(). Alongside the pose, followers_ holds a count for the whole
 * subtree, so it must be carried up the ancestors whenever a follower or a branch comes or goes.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mk {

MK_METHODS(Transform)

Transform::~Transform() {
    if (watched_) gameObject()->world().poseWatch().remove(*this);
    if (parent_) {
        // Takes the whole branch's count off the ancestors, which would otherwise go on counting
        // followers that left with this node.
        carryFollowers(parent_, -static_cast<std::int64_t>(followers_));
        parent_->removeChild(this);
    }
    // Children are not deleted here, only cut loose, so that their walks up the tree do not reach
    // this destroyed node.
    for (Transform* c : children_) c->parent_ = nullptr;
}

// followedHere_ counts this node alone, followers_ its subtree: two calls on a child and one on
// its root give 2 and 3.
void Transform::follow() {
    ++followedHere_;
    carryFollowers(this, 1);
}

void Transform::unfollow() {
    // A surplus call is ignored, as taking one from zero would wrap the unsigned counts.
    if (followedHere_ == 0) return;
    --followedHere_;
    carryFollowers(this, -1);
}

void Transform::carryFollowers(Transform* from, std::int64_t n) {
    if (n == 0) return;
    for (Transform* t = from; t; t = t->parent_)
        t->followers_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(t->followers_) + n);
}

void Transform::watch() {
    if (!watched_ && gameObject()) gameObject()->world().poseWatch().add(*this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which lets setParent() refuse a node as its own parent
// with the same test.
bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::removeChild(Transform* c) {
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it != children_.end()) children_.erase(it);
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the loops that climb parent_ run forever.
    if (newParent && newParent->isChildOf(this)) {
        Log::error("Cannot parent " + name() + " under its own descendant " + newParent->name());
        return;
    }
    Vec3 wp{}, ws{};
    Quat wr{};
    // Read before the links change, because these values are computed through the old parent.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        carryFollowers(parent_, -static_cast<std::int64_t>(followers_));
        parent_->removeChild(this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        // The branch's total moves as a whole: with 3 followers, the old ancestors lose 3, the new
        // ones gain 3 and this node's own count stays.
        carryFollowers(parent_, followers_);
    }
    posed();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        // World scale 6 under a parent scale of 2 gives local 3. Where the parent's scale is zero
        // the world value is kept, avoiding a division by zero.
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        posed();
    }
    if (gameObject()) gameObject()->world().onParentChanged(*gameObject());
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    // Clamped after the removal, so the size is the last valid slot: of 3 children 2 remain, and
    // index 9 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

// Follows "Arm/Hand" one level per part, taking the first child with that name. It does not go
// back to try a second "Arm" if the first has no "Hand". An empty path gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotation, then offset; the inverse below must undo them in the opposite order.
    Vec3 v = localPosition_ + localRotation_ * Vec3::scale(localScale_, local);
    return parent_ ? parent_->transformPoint(v) : v;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // The outermost parent is undone first, so `v` is in this node's parent space before its own
    // pose is removed.
    Vec3 v = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 r = localRotation_.inverse() * (v - localPosition_);
    // A zero scale flattens an axis and cannot be undone, so that coordinate becomes 0.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    posed();
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up over repeated sets.
    localRotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
    posed();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 dir = worldPoint - position();
    // A point closer than about a millionth of a unit gives no usable direction, so the rotation
    // is left alone.
    if (dir.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

void Transform::rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat q = Quat::euler(eulerDeg);
    // Multiplying on the left turns about the world's axes, on the right about the node's own.
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::translate(Vec3 delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so its length is in world units.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Copies local values, so the two match in the world only if their parents' poses do.
void Transform::copyPoseFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    posed();
}

} // namespace mk
