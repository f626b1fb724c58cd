#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"

namespace mk {

class GameObject;

/// The vertical zoom slider: while held, the knob follows the pointer within a band of the
/// main camera's viewport height and the reading follows the knob.
class ZoomScript : public Behaviour {
    MK_COMPONENT(ZoomScript, Behaviour)
public:
    static Ref<ZoomScript> myScript;

    /// The slider knob.
    Ref<GameObject> SliderObj;
    /// The band the knob moves in, as viewport heights (0 bottom, 1 top).
    float Height_Min = 0;
    float Height_Max = 1;
    /// Set by the scene's control while the slider is held; cleared when the pointer lifts.
    bool Touch_Enable = false;
    /// The zoom reading.
    int ZoomValue = 0;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    float Height_Total = 1;
    Vec2 Pos_Touch{};
};

} // namespace mk
