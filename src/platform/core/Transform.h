#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace mk {

/// Position, rotation and scale of an object relative to its parent, and the hierarchy.
/// World values are composed on demand from the parents (scale does not shear).
class Transform : public Component {
    MK_COMPONENT(Transform, Component)
public:
    Transform() = default;
    Transform(const Transform&) = delete; // copies go through makeBlank + copyPoseFrom
    ~Transform() override;

    Transform* parent() const { return parent_; }
    Transform* root();
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void setParent(Transform* parent, bool worldPositionStays = true);
    /// Detaches from the parent keeping the world pose.
    void detach() { setParent(nullptr, true); }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return children_[static_cast<std::size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    /// Room for `extra` children beyond those it has, taken now rather than when they come.
    void reserveChildren(std::size_t extra) { children_.reserve(children_.size() + extra); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    /// Child by name, or a path of names separated by '/'; null if none.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform* other) const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        posed();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        posed();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        posed();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) {
        localRotation_ = Quat::euler(deg);
        posed();
    }

    /// Changes with every change of the local pose (position, rotation, scale): a world pose
    /// is unchanged while the versions up its parents are and the parents are the same.
    std::uint32_t poseVersion() const { return poseVersion_; }
    /// Changes whenever any transform's local pose changes: what follows the poses (the
    /// physics' copy of them) is current while this has not moved.
    static std::uint64_t poseChanges() { return poseChanges_; }

    /// Something outside the hierarchy (the physics) follows this transform's world pose:
    /// from now on a change of it, or above it, is put in its world's PoseWatch. Counted:
    /// one unfollow() for each follow().
    void follow();
    void unfollow();
    /// How many follow this transform itself.
    std::uint32_t followedHere() const { return followedHere_; }
    /// Whether it or something below it is followed.
    bool followedAtOrBelow() const { return followers_ > 0; }
    /// Tells the followers below it of a change that is not a pose (a layer, being switched
    /// on or off, a fresh placement).
    void touch() {
        if (followers_) watch();
    }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    /// World scale as the product of the scales up the chain.
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    /// Turns forward toward a world point.
    void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());
    void lookAt(const Transform& target, Vec3 worldUp = Vec3::up()) { lookAt(target.position(), worldUp); }
    /// Rotates by Euler degrees, in local axes or world axes.
    void rotate(Vec3 eulerDeg, bool worldSpace = false);
    void translate(Vec3 delta, bool worldSpace = false);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
    Mat4 localToWorldMatrix() const;

    /// A blank transform of the same kind, for copies (interface transforms add fields).
    virtual std::unique_ptr<Transform> makeBlank() const { return std::make_unique<Transform>(); }
    /// Takes the local pose (and any kind-specific layout) of another transform.
    virtual void copyPoseFrom(const Transform& other);

protected:
    /// The object was re-parented, or became active (`activated`) or inactive in the
    /// hierarchy, at the top of the change; its components have not heard of it yet.
    virtual void onHierarchyChanged(bool activated) { (void)activated; }

private:
    friend class GameObject;
    friend class World;
    void removeChild(Transform* c);
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint32_t poseVersion_ = 0;
    static inline std::uint64_t poseChanges_ = 0;
    void posed() {
        ++poseVersion_;
        ++poseChanges_;
        if (followers_) watch();
    }
    friend class PoseWatch;
    void watch();
    /// Adds `n` followers to `from` and every transform above it.
    static void carryFollowers(Transform* from, std::int64_t n);
    std::uint32_t followers_ = 0;    // follow() calls on it and below it
    std::uint32_t followedHere_ = 0; // follow() calls on it
    bool watched_ = false;           // in its world's PoseWatch
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace mk
