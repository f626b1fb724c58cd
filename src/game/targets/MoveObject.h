#pragma once
#include <array>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace mk {

class CreateBaloon;
class GameObject;

/// A spawned balloon: takes a random colour and rises to the "FinalPosi" height in 8 s;
/// a balloon that gets there unshot asks its spawner for the next one and goes away.
class MoveObject : public Behaviour {
    MK_COMPONENT(MoveObject, Behaviour)
public:
    /// Seconds of the rise.
    static constexpr float kRiseTime = 8;
    /// The colours a balloon may take: red, blue, green, gray, cyan, yellow.
    static constexpr std::array<Color, 6> kColors = {
        Color{1, 0, 0, 1},          Color{0, 0, 1, 1}, Color{0, 1, 0, 1},
        Color{0.5f, 0.5f, 0.5f, 1}, Color{0, 1, 1, 1}, Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}};

    /// Only the first is used: where a balloon without a rise target drifts sideways to.
    std::vector<Ref<Transform>> poisi;
    Ref<Transform> Target;
    Ref<CreateBaloon> Parent;
    /// Burst effect template; its particle colour follows the balloon's.
    Ref<GameObject> BaloonEffect;
    Color BalloonColor = Color::white();

    /// A balloon made ahead takes its own material then, for its colour to go to.
    void prepare() override;
    /// Takes the object named "FinalPosi" as the top when there is one, then sets off.
    void onStart() override;
    /// Rises to the top in a random colour, or drifts to the first side point without one.
    void MoveThisObject();
    /// Draws a colour when the balloon has a mesh renderer, else keeps the last one.
    void ChangeColor();
    /// End of the rise: the next balloon comes and this one is destroyed.
    void Createballoon();
    /// A copy of the burst effect where the balloon is.
    void ShowBalloonEffect();

private:
    int tempNo = 0;
};

} // namespace mk
