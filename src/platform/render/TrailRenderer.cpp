/*
 * Records where a moving object has been as timestamped points in a ring buffer, and works out
 * width and colour from a point's age. onEnable sizes the ring and must run before onLateUpdate,
 * which expires old points and then appends the current position. Points are appended in time
 * order, so the oldest sits at first_ and expiry only has to look there.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Clock.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtil.h"

namespace mk {

MK_METHODS(TrailRenderer, MK_METHOD(TrailRenderer, clear))

namespace {
ActiveList<TrailRenderer>& trails() {
    static ActiveList<TrailRenderer> list;
    return list;
}
} // namespace

MK_STATIC_RESET {
    trails().reset();
}

void TrailRenderer::setColor(Color c) {
    startColor_ = c;
    endColor_ = c.withAlpha(0);
}

void TrailRenderer::setMaxPoints(int count) {
    // The ring is allocated by the first onEnable; before that only the number is stored. Clearing
    // comes first because first_ and count_ refer to the old size.
    maxPoints_ = count < 2 ? 2 : count;
    clear();
    if (!ring_.empty()) ring_.resize(static_cast<std::size_t>(maxPoints_));
}

void TrailRenderer::clear() {
    first_ = 0;
    count_ = 0;
}

Vec3 TrailRenderer::position(std::size_t i) const {
    return i < count_ ? at(i).position : Vec3{};
}

float TrailRenderer::age(std::size_t i) const {
    return i < count_ ? static_cast<float>(Time::time() - at(i).bornAt) : 0.0f;
}

float TrailRenderer::lifeFraction(float a) const {
    // A lifetime of 0 counts as fully expired, which also avoids dividing by zero.
    return time_ > 0 ? math::clamp01(a / time_) : 1.0f;
}

float TrailRenderer::widthAt(float a) const {
    return math::lerp(startWidth_, endWidth_, lifeFraction(a));
}

Color TrailRenderer::colorAt(float a) const {
    return Color::lerp(startColor_, endColor_, lifeFraction(a));
}

void TrailRenderer::onLateUpdate() {
    const double now = Time::time();
    while (count_ > 0 && now - at(0).bornAt >= static_cast<double>(time_)) {
        first_ = (first_ + 1) % ring_.size();
        --count_;
    }
    if (!emitting_ || time_ <= 0) return;
    const Vec3 here = transform()->position();
    if (count_ > 0 && Vec3::distance(here, at(count_ - 1).position) < minVertexDistance_) return;
    // When full, the oldest slot is reused: with 4 slots, first_ 3 and count_ 4, first_ becomes 0,
    // count_ 3, and the new point lands in slot 3.
    if (count_ == ring_.size()) {
        first_ = (first_ + 1) % ring_.size();
        --count_;
    }
    ring_[(first_ + count_) % ring_.size()] = {here, now};
    ++count_;
}

const std::vector<TrailRenderer*>& TrailRenderer::all() {
    return trails().items();
}

void TrailRenderer::onEnable() {
    trails().add(this, slot_);
    if (ring_.size() != static_cast<std::size_t>(maxPoints_))
        ring_.resize(static_cast<std::size_t>(maxPoints_));
    clear();
}

void TrailRenderer::onDisable() {
    trails().remove(slot_);
}

} // namespace mk
