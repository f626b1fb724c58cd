#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

struct Material;
class MeshRenderer;

/// Gives all its renderers one material drawn at random when it starts.
class Randommaterial : public Behaviour {
    MK_COMPONENT(Randommaterial, Behaviour)
public:
    std::vector<std::shared_ptr<Material>> Allmaterials;
    std::vector<Ref<MeshRenderer>> Allrenderers;

    void onStart() override;
};

} // namespace mk
