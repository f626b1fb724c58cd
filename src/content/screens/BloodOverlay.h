#pragma once

namespace mk {
class BleedBehavior;
class Camera;
} // namespace mk

namespace mk::content {

/// The screen blood of a camera: a BleedBehavior with a generated image (red splashes
/// thickest at the edges, clear in the middle) and its normal map.
class BloodOverlay {
public:
    static constexpr int kSize = 128;
    static BleedBehavior* addTo(Camera& camera);
    /// Makes the image and its normal map ahead of the first camera that needs them.
    static void warm();
};

} // namespace mk::content
