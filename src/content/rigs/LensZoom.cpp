/*
 * Forwards the angle it is called with to the Camera on its own object, if there is one.
 */
#include "content/rigs/LensZoom.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace mk::content {

MK_METHODS(LensZoom, MK_METHOD(LensZoom, Setfieldofview))

void LensZoom::Setfieldofview(float degrees) {
    if (Camera* c = getComponent<Camera>()) c->setFieldOfView(degrees);
}

} // namespace mk::content
