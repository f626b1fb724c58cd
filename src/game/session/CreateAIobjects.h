#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/render/Sprite.h"

namespace mk {

class Animator;
class GameObject;

enum class Objecttype {
    Humantarget = 0,
    Bottle = 1,
    Plate = 2,
    TargetBoardwithlegs = 3,
    TargetBoard = 4,
    Papaya = 5,
    Pineapple = 6,
    Pumpkin = 7,
    Watermelon = 8,
    Baloon = 9,
    pot = 10,
    HumanBody = 11,
    BottleRotateRound = 12
};

/// A target spawner: on creation loads "Allobjects/" + the kind's name, places the copy
/// under itself and wires it to the stage's movers.
class CreateAIobjects : public Behaviour {
    MK_COMPONENT(CreateAIobjects, Behaviour)
public:
    int Maxnoofhits = 100;
    float Objectscalevalue = 1;
    Vec3 Positionoffset{};
    Objecttype Currentobjecttype = Objecttype::Bottle;
    Ref<GameObject> Addtodisableobjlist;
    std::vector<Ref<Behaviour>> Anymonobehaviours;
    std::vector<Ref<Animator>> Anyanimators;
    Sprite Itemimg;

    static const char* typeName(Objecttype t);
    /// The resource path of a kind, "Allobjects/Bottle" and so on.
    static std::string resourcePath(Objecttype t);

    void onCreate() override;
    /// Spawns the object; returns the copy (null when the resource is missing).
    GameObject* Generatenow();
};

} // namespace mk
