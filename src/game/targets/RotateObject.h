#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

/// Spins its object about one local axis, or (with `isRotateTween`) swings it between two
/// angles for as long as it lives.
class RotateObject : public Behaviour {
    MK_COMPONENT(RotateObject, Behaviour)
public:
    enum class rotateAxis { X = 0, Y = 1, Z = 2 };

    /// Degrees per second; with `isRotateTween`, seconds per swing.
    float speed = 1;
    static Ref<RotateObject> _instance;
    rotateAxis axis = rotateAxis::Y;
    bool isRotateTween = false;
    float fromVal = 0;
    float ToVal = 0;
    float delay = 0;
    bool isHit = false;

    void onStart() override;
    void onUpdate() override;
    /// Spins again unless hit (a scene event).
    void CheckAnyTweening();
    void RotateLoop();
    void RotateLoop2();

    bool rotating() const { return rotate; }

private:
    void swingTo(float angle, const char* then);
    bool rotate = false;
};

} // namespace mk
