#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/ui/RaycastResult.h"

namespace mk {

class Camera;
class GameObject;
class Tutorialscript;

/// The touch aim camera on the rig's main camera. The first finger landing off the
/// interface raises the gun; once the gun is ready, dragging moves an invisible aim cube
/// (a whole screen width is 10 units sideways, a whole height 10 units up) and the camera
/// turns toward it; lifting the finger fires. Between aims it drifts back to rest.
class CameraControllesAssaults : public Behaviour {
    MK_COMPONENT(CameraControllesAssaults, Behaviour)
public:
    /// World units the aim cube moves for a drag across the whole screen.
    static constexpr float kAimSpan = 10;
    /// Pixels of drag that complete the tutorial's dragging step.
    static constexpr float kTutorialDrag = 50;

    static Ref<CameraControllesAssaults> myScript;

    /// Drag since the touch began, as fractions of the screen width and height.
    float rotx = 0;
    float roty = 0;
    /// The aim cube; hidden and unparented on start.
    Ref<GameObject> Cubeobj;
    /// Only y is used: the aim cube's height with no vertical drag.
    Vec3 Offsetvalue{};
    Ref<Camera> Dummycamera;
    /// Set by the final bullet; nothing reads it.
    bool Ignorenow = false;

    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

    /// The intro is over: the camera starts from its rest orientation.
    void Setintrofinish();

    /// Whether a finger is dragging the aim.
    bool aiming() const { return Shootenabled; }

private:
    void Rotate();
    void Withmouse();
    /// Whether an interface widget on the interface layer is under the point.
    bool overInterface(Vec2 screenPoint);
    void touchBegan(Vec2 at);
    void aimAt(Vec2 at);
    void driftToRest();

    // reused by the interface hit test; emptied after every use
    std::vector<RaycastResult> _pointereventdata;
    Ref<Tutorialscript> _Tutorialref;
    Vec3 Initialpointnew{};
    Vec3 Movepointnew{};
    float Speedvalue = 2;
    Vec3 Initialpositionofcube{};
    bool Shootenabled = false;
    Vec2 checkmagnitude{};
};

} // namespace mk
