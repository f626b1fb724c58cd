#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

/// The target score and bullet budget of one level container.
class LevelTarget : public Behaviour {
    MK_COMPONENT(LevelTarget, Behaviour)
public:
    int TargetScore = 0;
    int NumberOfBullets = 20;
    static Ref<LevelTarget> instance;

    void onCreate() override;
    void onStart() override;
};

} // namespace mk
