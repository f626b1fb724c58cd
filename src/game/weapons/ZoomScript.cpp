/*
 * Drives the zoom slider while Touch_Enable is set. Each update turns the pointer into a viewport
 * height, and inside the band it takes the reading and then moves the knob; outside, both stay as
 * they are.
 */
#include "game/weapons/ZoomScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace mk {

Ref<ZoomScript> ZoomScript::myScript;

MK_STATIC_RESET {
    ZoomScript::myScript = nullptr;
}

MK_METHODS(ZoomScript)

void ZoomScript::onCreate() {
    myScript = this;
}

void ZoomScript::onStart() {
    Input::setMultiTouchEnabled(true);
    Height_Total = Height_Max - Height_Min;
    if (Height_Total <= 0) Log::warn("ZoomScript: the slider band is empty, the reading stays put");
}

void ZoomScript::onUpdate() {
    if (!Touch_Enable) return;
    const Camera* cam = Camera::main();
    GameObject* knob = SliderObj.get();
    if (cam && knob && Height_Total > 0) {
        const Vec2 pointer = Input::mousePosition();
        const Vec3 v = cam->screenToViewportPoint({pointer.x, pointer.y, 0});
        Pos_Touch = {v.x, v.y};
        if (v.y >= Height_Min && v.y <= Height_Max) {
            Transform* k = knob->transform();
            // Read before the knob moves, so it reflects the height the knob had until now. In a
            // band from 0.25 to 0.75 a knob at 0.5 gives 0.5 * 0.75 * 20 = 7.5, cut to 7.
            ZoomValue = static_cast<int>((k->position().y - Height_Min) / Height_Total * Height_Max * 10 * 2);
            k->setPosition({k->position().x, v.y, 10});
        }
    }
    if (Input::getMouseButtonUp(0)) Touch_Enable = false;
}

} // namespace mk
