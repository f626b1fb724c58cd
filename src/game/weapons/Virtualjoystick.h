#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/ui/PointerHandler.h"

namespace mk {

class Image;

/// The on-screen joystick (on its background image, pivot at the lower-right corner) and the
/// finger bookkeeping of the fire button. The knob follows the finger inside the rim.
class Virtualjoystick : public Behaviour, public PointerHandler {
    MK_COMPONENT(Virtualjoystick, Behaviour)
public:
    static bool isJoystickmoving;
    static Ref<Virtualjoystick> Obj;
    static int Fingerid;
    static int Fingerid1;

    /// The knob.
    Ref<Image> Joystickimage;

    void onCreate() override;
    void onStart() override;

    std::uint32_t pointerEvents() const override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

    /// Knob deflection sideways in [-1, 1]; the keyboard axis while the knob is centred on it.
    float Horizontal() const;
    /// Knob deflection up and down in [-1, 1]; the keyboard axis while the knob is centred on it.
    float Vertical() const;

    /// Write each current touch's finger id in turn, so the last touch's id remains.
    static void StoreFingerId();
    static void StoreFingerId1();

private:
    Ref<Image> Bgimage;
    // x sideways, z up and down
    Vec3 inputvector{};
};

} // namespace mk
