/*
 * Turns the camera by touch after the intro and until the level is finished. Late in the frame the
 * first touch is read: its start fixes the drag origin and calls the rig's MouseDownfunc, its
 * movement places an aim cube and turns the camera toward it, and its end calls MouseUpfunc.
 * Shootenabled is the state these steps share: aimAt sets it, the end of the touch clears it, and
 * the drift back to rest works only while it is off.
 */
#include "game/weapons/CameraControllesAssaults.h"

#include <algorithm>
#include <cstdio>

#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticReset.h"
#include "platform/input/Input.h"
#include "platform/math/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/EventSystem.h"

namespace mk {

Ref<CameraControllesAssaults> CameraControllesAssaults::myScript;

MK_STATIC_RESET {
    CameraControllesAssaults::myScript = nullptr;
}

MK_METHODS(CameraControllesAssaults, MK_METHOD(CameraControllesAssaults, Setintrofinish))

void CameraControllesAssaults::onCreate() {
    myScript = this;
}

void CameraControllesAssaults::onStart() {
    Input::setMultiTouchEnabled(true);
    _pointereventdata.reserve(16);
    if (GameObject* cube = Cubeobj.get()) {
        // The position is read before the cube is detached. Once detached, a cube that hung below
        // the camera no longer moves with it, so aimAt steers toward a point that its own turning
        // does not shift.
        Initialpositionofcube = cube->transform()->position();
        if (MeshRenderer* r = cube->getComponent<MeshRenderer>()) r->setEnabled(false);
        cube->transform()->detach();
    } else {
        Log::warn("CameraControllesAssaults: no aim cube, the aim will not turn the camera");
    }
    if (Camera* dummy = Dummycamera.get()) dummy->transform()->detach();
    _Tutorialref = Tutorialscript::Obj;
}

void CameraControllesAssaults::onLateUpdate() {
    if (!playercontroller::IsIntrofinished || UIcontrol::Levelfinished) return;
    Rotate();
    Withmouse();
}

void CameraControllesAssaults::Setintrofinish() {
    // Snaps to rest in one step, unlike driftToRest, which takes many frames.
    transform()->setLocalRotation(Quat::identity());
}

bool CameraControllesAssaults::overInterface(Vec2 screenPoint) {
    EventSystem::current().raycastAll(screenPoint, _pointereventdata);
    const bool found = std::any_of(_pointereventdata.begin(), _pointereventdata.end(),
                                   [](const RaycastResult& r) { return r.layer == layers::kUI; });
    // Clearing keeps the vector's capacity, so later tests reuse the same storage.
    _pointereventdata.clear();
    return found;
}

void CameraControllesAssaults::touchBegan(Vec2 at) {
    Initialpointnew = Movepointnew = Vec3{at.x, at.y, 0};
    rotx = roty = 0;
    char line[128];
    std::snprintf(line, sizeof line, "pos (%.1f, %.1f, %.1f)(%.1f, %.1f, %.1f)",
                  static_cast<double>(Initialpointnew.x), static_cast<double>(Initialpointnew.y),
                  static_cast<double>(Initialpointnew.z), static_cast<double>(Movepointnew.x),
                  static_cast<double>(Movepointnew.y), static_cast<double>(Movepointnew.z));
    Log::info(line);
    if (playercontroller* rig = playercontroller::Obj.get()) rig->MouseDownfunc();
    // aimAt overwrites the y of this stored position, so a new touch finds the cube at its
    // starting x but at the height of the previous drag.
    if (GameObject* cube = Cubeobj.get()) cube->transform()->setPosition(Initialpositionofcube);
}

void CameraControllesAssaults::aimAt(Vec2 at) {
    Shootenabled = true;
    Movepointnew = Vec3{at.x, at.y, 0};
    // Dividing by the screen size makes the aim independent of resolution: 480 pixels to the right
    // on a screen 1920 wide give rotx 0.25, which moves the cube 2.5 units.
    rotx = (Movepointnew.x - Initialpointnew.x) / static_cast<float>(Screen::width());
    roty = (Movepointnew.y - Initialpointnew.y) / static_cast<float>(Screen::height());
    if (GameObject* cube = Cubeobj.get()) {
        Transform* c = cube->transform();
        // The height is rebuilt from Offsetvalue.y on each call, not added up, so a finger held
        // still leaves the cube still.
        Initialpositionofcube.y = Offsetvalue.y + roty * kAimSpan;
        c->setPosition({Initialpositionofcube.x + rotx * kAimSpan, Initialpositionofcube.y, c->position().z});
        const Vec3 toward = (c->position() - transform()->position()).normalized();
        // Each call covers a fraction of the angle that is left, 2 * 0.02 = 0.04 in a frame of
        // 0.02 s, so the turn slows down near the target. It needs calls while the finger rests
        // too, which is why Stationary is handled like Moved.
        transform()->setLocalRotation(Quat::slerp(transform()->localRotation(),
                                                  Quat::lookRotation(toward, Vec3::up()),
                                                  Speedvalue * Time::deltaTime()));
    }
    // Raising count to 3 closes this branch, so the next hint is shown once. The drag has to be
    // longer than the limit: 30 by 40 pixels is exactly 50 and does not count.
    if (Tutorialscript* tut = _Tutorialref.get(); tut && tut->count == 2) {
        checkmagnitude = at - Vec2{Initialpointnew.x, Initialpointnew.y};
        if (checkmagnitude.length() > kTutorialDrag) {
            tut->count = 3;
            tut->Showhelp(2);
        }
    }
}

void CameraControllesAssaults::driftToRest() {
    if (Shootenabled) return;
    transform()->setLocalRotation(
        Quat::slerp(transform()->localRotation(), Quat::identity(), Time::deltaTime()));
}

void CameraControllesAssaults::Rotate() {
    if (Input::touchCount() > 0) {
        const Touch touch = Input::getTouch(0);
        switch (touch.phase) {
        case TouchPhase::Began:
            // a press on a button is the button's, and this frame is left alone entirely
            if (overInterface(touch.position)) return;
            touchBegan(touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Until the gun is ready the drag is ignored but its origin stays, so the first ready
            // frame aims by the whole distance since the press.
            if (genericShooter::Readytoshootnow) aimAt(touch.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Initialpointnew = Movepointnew = Vec3{};
            if (playercontroller* rig = playercontroller::Obj.get()) rig->MouseUpfunc();
            Shootenabled = false;
            break;
        }
    }
    driftToRest();
}

// Rotate has usually drifted already in this frame, so an idle frame takes two steps: at 0.02 s
// each covers 2% of the remaining angle, about 4% together.
void CameraControllesAssaults::Withmouse() {
    driftToRest();
}

} // namespace mk
