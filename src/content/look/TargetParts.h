#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace mk {
class AIBasescript;
class AnimatorController;
class Bullethitscript;
class GameObject;
class Mesh;
} // namespace mk

namespace mk::content {

/// The pieces target models are made of, shared by the game's models and test stand-ins.
class TargetParts {
public:
    using MeshPtr = std::shared_ptr<const Mesh>;
    /// A child object on the parent's layer at a local position.
    static GameObject* child(GameObject& parent, const std::string& name, Vec3 local);
    /// Draws the object with a mesh and a material of one colour named after it.
    static void look(GameObject& go, const MeshPtr& mesh, Color color);
    /// A hit part whose trigger box is `size` in world units; with a mesh the part is drawn
    /// too, a unit shape scaled to the size.
    static Bullethitscript* hitPart(GameObject& parent, AIBasescript& target, const char* name, Vec3 local,
                                    Vec3 size, const char* tag, int score, const MeshPtr& mesh = nullptr,
                                    Color color = {});
    /// The dummy board's states: Idle, Down (falls back 90°) and Up, on triggers "down" and "up".
    static std::shared_ptr<const AnimatorController> dummyController();
};

} // namespace mk::content
