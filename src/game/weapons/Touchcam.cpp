/*
 * Turns an object by mouse drag and by finger drag, both handled in each late update. The two keep
 * separate state: the mouse measures its target afresh from every press, while the finger adds to
 * pitch and yaw angles that last between drags. Both ease the rotation towards the target by a
 * share that shrinks with the camera's field of view.
 */
#include "game/weapons/Touchcam.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace mk {

MK_METHODS(Touchcam)

namespace {
// Any angle into [0, 360): one drag can be worth several turns.
float wrap360(float deg) {
    // fmod keeps the sign of its first argument: 725 gives 5, while -30 stays -30 and becomes 330
    // below.
    const float w = std::fmod(deg, 360.0f);
    return w < 0 ? w + 360.0f : w;
}
float screenSpan(int pixels) {
    return pixels > 0 ? static_cast<float>(pixels) : 1.0f;
}
} // namespace

void Touchcam::onStart() {
    firstpoint = secondpoint = {};
    xAngle = yAngle = 0;
    transform()->setRotation(Quat::identity());
    // Keeps the configured speed, because mouseLook overwrites Speed during a drag; scaling Speed
    // by itself would compound frame after frame.
    speedratio = Speed;
}

float Touchcam::fieldOfViewRatio() const {
    const Camera* cam = getComponent<Camera>();
    // A field of view of 30 gives 0.5, so turning is half as fast; without a camera the ratio is
    // 1.
    return (cam ? cam->fieldOfView() : 60.0f) / 60.0f;
}

void Touchcam::mouseLook(float dt) {
    const Vec2 m = Input::mousePosition();
    const Vec3 pointer{m.x, m.y, 0};
    if (Input::getMouseButtonDown(0)) {
        Initipoint = Movepoint = pointer;
        rotx = roty = 0;
        char line[96];
        std::snprintf(line, sizeof line, "pos (%.1f, %.1f) (%.1f, %.1f)", static_cast<double>(Initipoint.x),
                      static_cast<double>(Initipoint.y), static_cast<double>(Movepoint.x),
                      static_cast<double>(Movepoint.y));
        Log::debug(line);
    }
    if (Input::getMouseButton(0)) {
        Movepoint = pointer;
        // A drag over a quarter of the screen width is 45 degrees. The target is a whole local
        // rotation, not a step, so a new press starts again from zero.
        rotx = (Movepoint.x - Initipoint.x) * 180 / screenSpan(Screen::width());
        roty = (Movepoint.y - Initipoint.y) * 180 / screenSpan(Screen::height());
        Speed = speedratio * fieldOfViewRatio();
        transform()->setLocalRotation(
            Quat::slerp(transform()->localRotation(), Quat::euler(-roty, rotx, 0), Speed * dt));
    }
    if (Input::getMouseButtonUp(0)) Initipoint = Movepoint = {};
}

void Touchcam::fingerLook(float dt) {
    if (Input::touchCount() < 1) return;
    const Touch t = Input::getTouch(0);
    const Vec3 at{t.position.x, t.position.y, 0};
    if (t.phase == TouchPhase::Began) {
        firstpoint = at;
        xAngTemp = xAngle;
        yAngTemp = yAngle;
    } else if (t.phase == TouchPhase::Moved) {
        secondpoint = at;
        // Measured from the angle at touch down, so repeated moves don't add up: from 10, a drag
        // up by a third of the height gives -20, kept as 340. Pitch comes first because the
        // sideways sign depends on it.
        yAngle = wrap360(yAngTemp + (secondpoint.y - firstpoint.y) * -90 / screenSpan(Screen::height()));
        // upside down, a sideways drag turns the other way
        const float s = yAngle > 90 && yAngle < 270 ? -1.0f : 1.0f;
        xAngle = wrap360(xAngTemp + s * (secondpoint.x - firstpoint.x) * 180 / screenSpan(Screen::width()));
        fieldofviewvalue = fieldOfViewRatio();
        transform()->setRotation(
            Quat::slerp(transform()->rotation(), Quat::euler(yAngle, xAngle, 0), fieldofviewvalue * 5 * dt));
    }
}

void Touchcam::onLateUpdate() {
    const float dt = Time::deltaTime();
    mouseLook(dt);
    fingerLook(dt);
}

} // namespace mk
