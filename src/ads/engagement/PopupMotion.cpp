#include "ads/engagement/PopupMotion.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace mk {

void PopupMotion::dropIn(GameObject* panel) {
    if (!panel) return;
    panel->transform()->setLocalPosition({0, 0, 0});
    Tween::moveFrom(panel, {{"y", 1000.0f},
                            {"time", 0.4f},
                            {"islocal", true},
                            {"easetype", Ease::spring},
                            {"ignoretimescale", true}});
}

void PopupMotion::popCloseButton(GameObject* button) {
    if (!button) return;
    // a pop cut short by a close would leave the button at nothing on the next open
    Tween::stop(button);
    button->transform()->setLocalScale({1, 1, 1});
    Tween::scaleFrom(button, {{"x", 0.0f},
                              {"y", 0.0f},
                              {"time", 0.5f},
                              {"delay", 2.5f},
                              {"islocal", true},
                              {"easetype", Ease::spring},
                              {"ignoretimescale", true}});
}

} // namespace mk
