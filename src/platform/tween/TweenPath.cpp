/*
 * Fits a Catmull-Rom curve through the points and tabulates its length at even parameter steps, so
 * that at can turn a fraction of the length back into a curve parameter. build must run before at;
 * until then at returns a default Vec3.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>
#include <cstddef>

#include "platform/math/MathUtil.h"

namespace mk {

void TweenPath::build(const std::vector<Vec3>& points) {
    points_ = points;
    lengths_.clear();
    // Leaves the table empty; at answers for zero or one point before it reads lengths_.
    if (points_.size() < 2) return;
    const int segments = static_cast<int>(points_.size()) - 1;
    const int samples = segments * kSamplesPerSegment;
    lengths_.reserve(static_cast<std::size_t>(samples) + 1);
    lengths_.push_back(0.0f);
    Vec3 prev = points_.front();
    for (int i = 1; i <= samples; ++i) {
        Vec3 p = curve(static_cast<float>(i) / kSamplesPerSegment);
        lengths_.push_back(lengths_.back() + Vec3::distance(prev, p));
        prev = p;
    }
}

Vec3 TweenPath::curve(float s) const {
    const int last = static_cast<int>(points_.size()) - 1;
    // The clamp keeps the curve's very end in the last segment: with 3 points, s = 2 gives i = 1
    // and t = 1.
    int i = std::clamp(static_cast<int>(s), 0, last - 1);
    float t = s - static_cast<float>(i);
    auto point = [&](int k) { return points_[static_cast<std::size_t>(k)]; };
    Vec3 p1 = point(i);
    Vec3 p2 = point(i + 1);
    // Past the ends the neighbours are mirrored, so the curve leaves the first point
    // heading for the second and arrives at the last the same way.
    Vec3 p0 = i > 0 ? point(i - 1) : p1 * 2.0f - p2;
    Vec3 p3 = i + 2 <= last ? point(i + 2) : p2 * 2.0f - p1;
    float t2 = t * t;
    float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vec3 TweenPath::at(float u) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || !(u > 0.0f)) return points_.front();
    if (u >= 1.0f) return points_.back();
    const float total = lengths_.back();
    if (total <= 0.0f) return points_.front();
    const float want = u * total;
    // Finds the first sample beyond the wanted length. Entry 0 is 0 and want is not negative, so
    // hi is at least 1 and lo stays in range.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), want);
    auto hi = static_cast<std::size_t>(
        std::min<std::ptrdiff_t>(it - lengths_.begin(), static_cast<std::ptrdiff_t>(lengths_.size()) - 1));
    std::size_t lo = hi - 1;
    float span = lengths_[hi] - lengths_[lo];
    float f = span > 0.0f ? (want - lengths_[lo]) / span : 0.0f;
    // Sample 30 with f = 0.5 gives 30.5 / 24, about 1.27, which lies in the second segment.
    return curve((static_cast<float>(lo) + f) / kSamplesPerSegment);
}

} // namespace mk
