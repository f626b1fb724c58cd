#include "content/screens/ShownForAWhile.h"

#include "platform/core/GameObject.h"

namespace mk::content {

MK_METHODS(ShownForAWhile, MK_METHOD(ShownForAWhile, Hide))

void ShownForAWhile::onEnable() {
    // shown again while up: the time starts over
    cancelInvoke("Hide");
    invoke("Hide", seconds);
}

void ShownForAWhile::Hide() {
    gameObject()->setActive(false);
}

} // namespace mk::content
