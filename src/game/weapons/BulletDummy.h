#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace mk {

class GameObject;
class Poolmanager;
class Rigidbody;

/// The visible bullet that flies from the gun to the struck point at 25 units/s, passes
/// through penetrable targets, stops at the first that stops bullets, and delivers the hits.
class BulletDummy : public Behaviour {
    MK_COMPONENT(BulletDummy, Behaviour)
public:
    static constexpr float kSpeed = 25;
    static constexpr float kLifetime = 2;
    static constexpr float kLookAhead = 1;

    /// Where the bullet is headed (world units); zero while it is not launched.
    Vec3 targetpos{};
    float TimeInSeconds = 2;
    Ref<Transform> Parentobj;
    Ref<Transform> Raycastobj;
    std::vector<Ref<GameObject>> Effectobjs;
    int Bottlecount = 0, Platecount = 0, Fruitcount = 0, Potcount = 0, Balooncount = 0;
    Ref<Rigidbody> Bulletrigidbody;
    Ref<GameObject> Impactnormal;

    /// The bullet's entry point for a shot: aims it at `worldPoint` and switches its object
    /// on. A bullet whose object is already on is still flying an earlier shot and is left
    /// alone; returns whether this call launched it.
    bool launchAt(Vec3 worldPoint);
    void Disableit();

    void onCreate() override;
    void onEnable() override;
    void onFixedStep() override;
    void onTriggerEnter(Collider& other) override;
    void onDisable() override;

    LayerMask lookAheadMask() const { return _Layermaskval; }

private:
    void placeFromPool(int pool, const RaycastHit& at);
    float distance_ = 0;
    float BulletSpeed = 0.5f;
    LayerMask _Layermaskval;
    Ref<Poolmanager> _poolmanagerref;
    RaycastHit hit;
    bool Stopapplyingvelocity = false;
};

} // namespace mk
