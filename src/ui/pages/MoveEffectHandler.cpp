/*
 * Slides an element from an offset back to its resting place along one axis. Each run stops the
 * tween in progress and returns to the remembered position before it works out the start. The
 * subclass shares slideIn and differs in when it runs and in which space.
 */
#include "ui/pages/MoveEffectHandler.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace mk {

MK_METHODS(MoveEffectHandler)

void MoveEffectHandler::onCreate() {
    defaultValue = 1500;
}

void MoveEffectHandler::onEnable() {
    slideIn(false);
}

void MoveEffectHandler::slideIn(bool world) {
    Transform* t = transform();
    if (_InitialPosition == Vec3::zero()) _InitialPosition = t->localPosition();
    Tween::stop(gameObject());
    t->setLocalPosition(_InitialPosition);
    // The offset is taken from where the element is on screen, whichever space it moves in.
    const Vec3 at = t->position();
    const bool local = !world && dynamic_cast<RectTransform*>(t) != nullptr;
    const bool vertical = _moveMode == eMOVE_MODE::Up || _moveMode == eMOVE_MODE::Down;
    const float sign = _moveMode == eMOVE_MODE::Up || _moveMode == eMOVE_MODE::Right ? 1.0f : -1.0f;
    // Up and Right add the distance, Down and Left subtract it: at x 200, Left starts from 200 -
    // 1500 = -1300.
    const float from = (vertical ? at.y : at.x) + sign * defaultValue;
    Tween::moveFrom(gameObject(), {{vertical ? "y" : "x", from},
                                   {"time", moveTime},
                                   {"delay", moveDelay},
                                   {"islocal", local},
                                   {"easetype", Ease::easeInOutBack}});
}

} // namespace mk
