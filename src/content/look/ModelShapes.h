#pragma once
#include <memory>

namespace mk {
class Mesh;
}

namespace mk::content {

/// The generated meshes the game's models are made of, beyond the engine's primitives.
/// Each is built once and shared. Turned shapes stand on y = 0 with a radius of 0.5 at their
/// widest, 1 unit tall, so a scale of (width, height, width) sizes them.
class ModelShapes {
public:
    using MeshPtr = std::shared_ptr<const Mesh>;
    /// A wine bottle: round shoulders, a long neck and a lip.
    static const MeshPtr& bottle();
    /// A round-bellied clay pot with a rolled rim.
    static const MeshPtr& pot();
    /// A shallow plate with a raised rim, its face up.
    static const MeshPtr& plate();
    /// A balloon 0.5 wide, its knot 0.9 above the origin where the string is held and its
    /// top at 1.5: drawn on the balloon's own object, so the object's colour is the balloon's.
    static const MeshPtr& balloon();
    /// A cone, point up: conifers, a pineapple's leaves, a rotor hub.
    static const MeshPtr& cone();
    /// A squat round body standing on y = 0 (pumpkins; ribs come from a striped texture).
    static const MeshPtr& pumpkin();
    /// The inside of a sky dome of radius 1 around the origin, a little below the horizon
    /// to the zenith; v runs 0.5 at the horizon to about 1 at the top, for a sky gradient.
    static const MeshPtr& skyDome();
};

} // namespace mk::content
