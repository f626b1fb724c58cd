#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace mk {

class MeshRenderer;

/// Each time it is enabled, paints the materials of its renderers one colour drawn at random.
class Changecolor : public Behaviour {
    MK_COMPONENT(Changecolor, Behaviour)
public:
    std::vector<Ref<MeshRenderer>> Allmaterials;
    std::vector<Color> _changeColor;

    void onEnable() override;
};

} // namespace mk
