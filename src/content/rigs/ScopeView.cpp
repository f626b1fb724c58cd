/*
 * Switches the held rifle's scope camera on with the overlay and off again with it.
 */
#include "content/rigs/ScopeView.h"

#include "game/weapons/genericShooter.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace mk::content {

MK_METHODS(ScopeView)

void ScopeView::onEnable() {
    genericShooter* gun = genericShooter::myScript.get();
    GameObject* scope = gun ? gun->Scopecamera.get() : nullptr;
    // Remembered so that onDisable switches off this same camera, even if myScript has changed by
    // then.
    shown_ = scope ? scope->getComponent<Camera>() : nullptr;
    if (Camera* c = shown_.get()) c->setEnabled(true);
}

void ScopeView::onDisable() {
    if (Camera* c = shown_.get()) c->setEnabled(false);
    shown_ = nullptr;
}

} // namespace mk::content
