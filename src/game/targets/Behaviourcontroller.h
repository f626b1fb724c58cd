#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

/// A switch wired to stage behaviours: they start as `Defaultstauts` and flip when a
/// destroyed bottle says "OnDamage" or a damage volume enters its trigger.
class Behaviourcontroller : public Behaviour {
    MK_COMPONENT(Behaviourcontroller, Behaviour)
public:
    std::vector<Ref<Behaviour>> Allmonobehaviours;
    bool Defaultstauts = true;

    void onCreate() override;
    void onTriggerEnter(Collider& other) override;
    void OnDamage();

private:
    void setAll(bool on);
};

} // namespace mk
