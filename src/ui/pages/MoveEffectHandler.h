#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Vec3.h"

namespace mk {

enum class eMOVE_MODE { Up = 0, Down = 1, Left = 2, Right = 3 };

/// An entrance of a page element: each time it is enabled it slides back to where it rests
/// from `defaultValue` away on the side `_moveMode` names.
class MoveEffectHandler : public Behaviour {
    MK_COMPONENT(MoveEffectHandler, Behaviour)
public:
    eMOVE_MODE _moveMode = eMOVE_MODE::Up;
    float moveTime = 0.5f;
    float moveDelay = 0;
    float defaultValue = 1500;
    /// The resting local position, taken at the first enabling while it is zero.
    Vec3 _InitialPosition{};

    void onCreate() override;
    void onEnable() override;

protected:
    /// Puts the element at rest and slides it in; in its parent's space for an interface
    /// element unless `world` is asked for.
    void slideIn(bool world);
};

} // namespace mk
