#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class Slider;

/// Holds a sensitivity slider and the shared sensitivity; nothing acts on them.
class Checkslidervalue : public Behaviour {
    MK_COMPONENT(Checkslidervalue, Behaviour)
public:
    Ref<Slider> _Slidervalue;
    /// 4 at program start.
    static int Sensitivityvalue;
};

} // namespace mk
