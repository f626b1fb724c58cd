#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace mk {
class AnimatorController;
class GameObject;
class Mesh;
struct Material;
} // namespace mk

namespace mk::content {

/// What the targets look like: drawn parts made of generated shapes and textures, with no
/// colliders, so shots only ever meet the hit parts. Each builder adds its model as one
/// child object of `parent` and returns it (a bursting target hides it when it breaks).
class TargetModels {
public:
    using MeshPtr = std::shared_ptr<const Mesh>;
    /// A drawn child part: `mesh` scaled to `size`, at `local`.
    static GameObject* part(GameObject& parent, const std::string& name, Vec3 local, Vec3 size,
                            const MeshPtr& mesh, std::shared_ptr<Material> material);
    /// A looping clip turning its object once about its own y in `seconds`, one per name.
    static std::shared_ptr<const AnimatorController> spinner(const std::string& name, float seconds);
    /// A material of one colour, with the named generated texture when given.
    static std::shared_ptr<Material> paint(Color color, const char* texture = nullptr, float tiles = 1);

    /// A glass bottle `height` tall standing on the origin.
    static GameObject* bottle(GameObject& parent, float height, float width, Color glass);
    /// A fruit of `size` standing on the origin, with its stem (and a pineapple's crown).
    enum class Fruit { Papaya, Pineapple, Pumpkin, Watermelon };
    static GameObject* fruit(GameObject& parent, Fruit kind, Vec3 size);
    /// A clay pot of `size`.
    static GameObject* pot(GameObject& parent, Vec3 size);
    /// A ringed target face on a wooden backing, `size` wide and tall, centred at `local`.
    static GameObject* boardFace(GameObject& parent, Vec3 local, Vec3 size);
    /// A paper dummy's silhouette under its hit parts: arms, legs, neck (the hit parts draw
    /// head and chest).
    static void dummyLimbs(GameObject& board, Color paper);
    /// A dressed humanoid around its body and head parts.
    static void humanoidLimbs(GameObject& body, Color cloth, Color skin);
    /// A plate facing the player, `diameter` wide, centred at `local`.
    static GameObject* plate(GameObject& parent, Vec3 local, float diameter);
    /// A quadcopter body with four arms and turning rotors, centred at the origin.
    static GameObject* drone(GameObject& parent);
    /// A wooden stand from the ground up to `height`, to put a target on; its top is solid.
    static GameObject* stand(GameObject& parent, Vec3 foot, float height);
};

} // namespace mk::content
