#pragma once
#include "platform/core/Behaviour.h"

namespace mk::content {

/// On the main camera: the intro's clip sets its field of view by name ("Setfieldofview"),
/// so the rig opens wide on the range and settles on the view the level is played in.
class LensZoom : public Behaviour {
    MK_COMPONENT(LensZoom, Behaviour)
public:
    void Setfieldofview(float degrees);
};

} // namespace mk::content
