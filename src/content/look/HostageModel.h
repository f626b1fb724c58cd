#pragma once

namespace mk {
class AnimatorController;
class Program;
} // namespace mk

#include <memory>

namespace mk::content {

/// The hostage resources "Allobjects/GirlCharacter1" and "Allobjects/GirlCharacter2": a
/// girl built of limbs (hips, torso, head, two-piece arms and legs) under "Figure", facing
/// -z toward the player, feet at y = 0. She is a ragdoll of eleven bodies (hips, chest, head,
/// upper and lower arms and legs) held by joints at the pivots her animations turn, all
/// kinematic while she lives; her limbs are solid colliders tagged "girl". Her animator has the states Idle,
/// Walk, Sneakwalk, Jump, Sit, Sandjump, Clap, Drive and Victory0..Victory5 on the triggers of those names
/// ("idle", "walk", ..., "victory0".."victory5") and the bool "Issit".
class HostageModel {
public:
    /// Mass of the whole figure, kg.
    static constexpr float kMass = 50;

    static void registerAll(Program& program);
    /// The animator controller both characters share.
    static std::shared_ptr<const AnimatorController> controller();
};

} // namespace mk::content
