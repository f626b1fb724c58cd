#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/ActiveList.h"

namespace mk {

/// A ribbon behind a moving object: after each frame it records its object's world position
/// (once it has moved minVertexDistance from the last point) and drops points older than
/// time(). Points live in a ring of maxPoints; when it is full the oldest point goes.
/// Switching the trail on starts it empty, so a reused object leaves no streak behind.
class TrailRenderer : public Behaviour {
    MK_COMPONENT(TrailRenderer, Behaviour)
public:
    /// Seconds (scaled time) a point lives.
    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds < 0 ? 0 : seconds; }
    /// Width in world units at the newest point and at a point about to expire.
    float startWidth() const { return startWidth_; }
    void setStartWidth(float w) { startWidth_ = w < 0 ? 0 : w; }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float w) { endWidth_ = w < 0 ? 0 : w; }
    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void setEndColor(Color c) { endColor_ = c; }
    /// Start colour `c`, fading to `c` with alpha 0 at the end.
    void setColor(Color c);
    /// Recording new points; existing ones still age and expire when off.
    bool emitting() const { return emitting_; }
    void setEmitting(bool on) { emitting_ = on; }
    /// World distance the object must move before a new point is recorded.
    float minVertexDistance() const { return minVertexDistance_; }
    void setMinVertexDistance(float d) { minVertexDistance_ = d < 0 ? 0 : d; }
    /// Capacity of the ring (at least 2); changing it clears the trail.
    int maxPoints() const { return maxPoints_; }
    void setMaxPoints(int count);

    /// Removes every point.
    void clear();
    std::size_t pointCount() const { return count_; }
    /// World position of point `i`, 0 being the oldest.
    Vec3 position(std::size_t i) const;
    /// Seconds since point `i` was recorded.
    float age(std::size_t i) const;
    /// Width and colour of a point of this age.
    float widthAt(float age) const;
    Color colorAt(float age) const;

    /// Every trail enabled on an active object; no order.
    static const std::vector<TrailRenderer*>& all();

    void onEnable() override;
    void onLateUpdate() override;
    void onDisable() override;

private:
    struct Point {
        Vec3 position;
        double bornAt;
    };
    const Point& at(std::size_t i) const { return ring_[(first_ + i) % ring_.size()]; }
    float lifeFraction(float age) const;

    float time_ = 1.0f;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white().withAlpha(0);
    bool emitting_ = true;
    float minVertexDistance_ = 0.1f;
    int maxPoints_ = 128;

    std::vector<Point> ring_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    ActiveList<TrailRenderer>::Slot slot_;
};

} // namespace mk
