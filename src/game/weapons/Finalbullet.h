#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace mk {

class Animator;
class AudioSource;
class Camera;
class GameObject;
class Rigidbody;

/// The scripted kill shot: a chase camera follows a spinning bullet that speeds up until it
/// strikes something.
class Finalbullet : public Behaviour {
    MK_COMPONENT(Finalbullet, Behaviour)
public:
    Ref<Rigidbody> Bulletobj;
    Ref<Camera> Maincamera;
    Ref<Camera> Weaponcamera;
    Ref<Camera> Followcamera;
    Ref<Transform> Bullettransform;
    std::vector<Ref<Animator>> Allanimators;
    bool Lookcharacternow = false;
    bool Movenow = false;
    /// End point of the flight for the speed cap; nothing in the game sets it.
    static Vec3 Finalcharacterpos;
    std::vector<AudioClip> Clips;
    Ref<AudioSource> Source;
    std::vector<Ref<GameObject>> Allweapons;

    void onEnable() override;
    void onFixedStep() override;
    void onTriggerEnter(Collider& other) override;
    void onLateUpdate() override;
    void Enablemovenow() { Movenow = true; }
    void Enabletimescalenow();
    void Enablefinalbullet() {}

    float currentSpeed() const { return speed_; }
    GameObject* struck() const { return Characterobj.get(); }

private:
    void strike(GameObject* what);
    float speed_ = 0.5f;
    float distance_ = 0;
    RaycastHit hit;
    Ref<GameObject> Characterobj;
};

} // namespace mk
