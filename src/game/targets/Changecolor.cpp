/*
 * Gives a whole group of renderers the same random colour on each enable, while an empty palette
 * leaves their materials as they are.
 */
#include "game/targets/Changecolor.h"

#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace mk {

MK_METHODS(Changecolor)

void Changecolor::onEnable() {
    if (_changeColor.empty()) return;
    const Color c = _changeColor[static_cast<std::size_t>(
        Random::look().range(0, static_cast<int>(_changeColor.size())))];
    // Drawn once before the loop, so they match.
    for (auto& r : Allmaterials)
        if (MeshRenderer* renderer = r.get()) renderer->ownMaterial().color = c;
}

} // namespace mk
