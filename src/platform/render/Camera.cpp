/*
 * Builds a camera's projection and view matrices, converts points between world, viewport and
 * screen space, and keeps one shared list of enabled cameras sorted by depth. Screen conversions
 * go through pixelRect() and viewport space, so their results follow the current window size. The
 * way back to the world rebuilds a view-space point from the lens settings and then applies the
 * transform's rotation and position, with no matrix inverse. Enabling and disabling maintain the
 * list that allCameras() and main() read.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticReset.h"
#include "platform/math/MathUtil.h"

namespace mk {

MK_METHODS(Camera)

namespace {
std::vector<Camera*>& cameras() {
    // room for every camera a scene has, so one switched on in play allocates nothing
    static std::vector<Camera*> list = [] {
        std::vector<Camera*> l;
        l.reserve(32);
        return l;
    }();
    return list;
}
// Also the smallest gap between the clip planes and the smallest orthographic half height, which
// keeps the view volume from collapsing to nothing.
constexpr float kMinClip = 0.001f;
} // namespace

MK_STATIC_RESET {
    cameras().clear();
}

void Camera::setFieldOfView(float degrees) {
    fieldOfView_ = math::clamp(degrees, 0.01f, 179.0f);
}

void Camera::setNearClip(float distance) {
    nearClip_ = std::max(distance, kMinClip);
    // Near wins over far: setting near to 5 with far at 3 moves far to 5.001, whereas setFarClip()
    // never moves near.
    if (farClip_ <= nearClip_) farClip_ = nearClip_ + kMinClip;
}

void Camera::setFarClip(float distance) {
    farClip_ = std::max(distance, nearClip_ + kMinClip);
}

void Camera::setOrthographicSize(float halfHeight) {
    orthographicSize_ = std::max(halfHeight, kMinClip);
}

void Camera::setDepth(float depth) {
    if (depth == depth_) return;
    const bool listed = std::find(cameras().begin(), cameras().end(), this) != cameras().end();
    // list() does nothing for a camera already present, so it must come out before going back in
    // at its new depth. It lands behind others of equal depth.
    if (listed) unlist();
    depth_ = depth;
    if (listed) list();
}

Rect Camera::pixelRect() const {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty rect gives 1, so the projection never divides by zero.
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::projectionMatrix() const {
    if (!orthographic_) return Mat4::perspective(fieldOfView_, aspect(), nearClip_, farClip_);
    const float halfW = orthographicSize_ * aspect();
    return Mat4::orthographic(-halfW, halfW, -orthographicSize_, orthographicSize_, nearClip_, farClip_);
}

Mat4 Camera::viewMatrix() const {
    const Transform* t = transform();
    return Mat4::trs(t->position(), t->rotation(), Vec3::one()).inverseAffine();
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Transform* t = transform();
    const Vec3 view = t->rotation().inverse() * (world - t->position());
    const Vec4 clip = projectionMatrix() * Vec4{view.x, view.y, view.z, 1.0f};
    // a point in the camera plane has no projection; keep it finite and far out
    float w = clip.w;
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    // z is the view distance, not clip depth, so viewportToWorldPoint() can take the result back.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vec3 Camera::viewportToView(Vec2 vp, float z) const {
    const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    if (orthographic_) return {nx * orthographicSize_ * aspect(), ny * orthographicSize_, z};
    const float halfTan = std::tan(fieldOfView_ * math::kDeg2Rad * 0.5f);
    // The view widens in proportion to z: at 90 degrees, aspect 2 and z 10, viewport (1, 0.5)
    // gives (20, 0, 10).
    return {nx * halfTan * aspect() * z, ny * halfTan * z, z};
}

Vec3 Camera::viewToWorld(Vec3 view) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * view;
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    return viewToWorld(viewportToView({vp.x, vp.y}, vp.z));
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(Vec2 vp) const {
    const Vec3 onNear = viewToWorld(viewportToView(vp, nearClip_));
    if (orthographic_) return {onNear, transform()->forward()};
    // The point at depth 1 serves as a direction from the eye; orthographic rays instead all run
    // parallel to forward.
    return {onNear, transform()->rotation() * viewportToView(vp, 1.0f).normalized()};
}

Ray Camera::screenPointToRay(Vec2 pixels) const {
    Vec3 vp = screenToViewportPoint({pixels.x, pixels.y, 0.0f});
    return viewportPointToRay({vp.x, vp.y});
}

// This is the live list: enabling, disabling or changing the depth of a camera while walking it
// can invalidate iterators.
const std::vector<Camera*>& Camera::allCameras() {
    return cameras();
}

Camera* Camera::main() {
    for (Camera* c : cameras())
        if (c->compareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::list() {
    auto& l = cameras();
    if (std::find(l.begin(), l.end(), this) != l.end()) return;
    // The first place with a greater depth: adding 0 to depths 0, 0, 1 inserts at index 2, after
    // its equals.
    auto at =
        std::upper_bound(l.begin(), l.end(), depth_, [](float d, const Camera* c) { return d < c->depth_; });
    l.insert(at, this);
}

void Camera::unlist() {
    auto& l = cameras();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Camera::onEnable() {
    list();
}

void Camera::onDisable() {
    unlist();
}

} // namespace mk
