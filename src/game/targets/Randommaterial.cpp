/*
 * Draws a single material at start, before looping, so all the renderers match; unset references
 * are skipped and an empty material list changes nothing.
 */
#include "game/targets/Randommaterial.h"

#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"

namespace mk {

MK_METHODS(Randommaterial)

void Randommaterial::onStart() {
    if (Allmaterials.empty()) return;
    const auto& pick = Allmaterials[static_cast<std::size_t>(
        Random::look().range(0, static_cast<int>(Allmaterials.size())))];
    for (auto& r : Allrenderers)
        if (MeshRenderer* renderer = r.get()) renderer->setMaterial(pick);
}

} // namespace mk
