/*
 * Filters contacts by layer, so that only colliders on the piece layer raise the alert and other
 * visitors are ignored.
 */
#include "game/targets/CheckAIplayeralert.h"

#include "game/targets/AIbottlescript.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace mk {

MK_METHODS(CheckAIplayeralert)

void CheckAIplayeralert::onTriggerEnter(Collider& other) {
    if (other.gameObject()->layer() != AIbottlescript::kPieceLayer) return;
    other.transform()->root()->gameObject()->sendMessageUpwards("Alertplayernow");
}

} // namespace mk
