#pragma once
#include <vector>

#include "platform/math/Vec3.h"

namespace mk {

/// A smooth curve through a list of points (each point is passed exactly), walked at an
/// even speed: at(0.5) is halfway along the curve's length. Two points make a straight line.
class TweenPath {
public:
    /// Builds the curve and its length table (allocates; done once per tween).
    void build(const std::vector<Vec3>& points);
    bool empty() const { return points_.empty(); }
    /// The point at fraction `u` of the length, u clamped to [0, 1]; exact at both ends.
    Vec3 at(float u) const;
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

private:
    // Position at curve parameter s in [0, segments]; segment i runs from point i to i + 1.
    Vec3 curve(float s) const;
    static constexpr int kSamplesPerSegment = 24;
    std::vector<Vec3> points_;
    std::vector<float> lengths_; // arc length at every sample, first 0
};

} // namespace mk
