#include "ads/engagement/PopupMotion.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace mk {

void PopupMotion::dropIn(GameObject* panel) {
    if (!panel) return;
    // a drop cut short by a close would fight the next one from wherever it stopped
    Tween::stop(panel);
    panel->transform()->setLocalPosition({0, 0, 0});
    Tween::moveFrom(panel, {{"y", 1000.0f},
                            {"time", 0.4f},
                            {"islocal", true},
                            {"easetype", Ease::spring},
                            {"ignoretimescale", true}});
}

void PopupMotion::growIn(GameObject* button, float seconds, float delay) {
    if (!button) return;
    // a grow cut short by a close would leave the button at nothing on the next open
    Tween::stop(button);
    button->transform()->setLocalScale({1, 1, 1});
    Tween::scaleFrom(button, {{"x", 0.0f},
                              {"y", 0.0f},
                              {"time", seconds},
                              {"delay", delay},
                              {"islocal", true},
                              {"easetype", Ease::spring},
                              {"ignoretimescale", true}});
}

void PopupMotion::popCloseButton(GameObject* button) {
    growIn(button, 0.5f, 2.5f);
}

} // namespace mk
