/*
 * Each time the star is enabled, its running tween is stopped and its scale zeroed before Pop is
 * scheduled by name, so a star shown again starts from nothing instead of from a half-finished
 * growth.
 */
#include "content/screens/StarPopIn.h"

#include "game/session/StoreManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace mk::content {

MK_METHODS(StarPopIn, MK_METHOD(StarPopIn, Pop))

void StarPopIn::onEnable() {
    Tween::stop(gameObject());
    transform()->setLocalScale(Vec3::zero());
    // A Pop still pending from an earlier showing would otherwise fire too early in this one.
    cancelInvoke("Pop");
    invoke("Pop", delay);
}

void StarPopIn::Pop() {
    Tween::scaleTo(gameObject(), {{"x", 1.0f},
                                  {"y", 1.0f},
                                  {"z", 1.0f},
                                  {"time", 0.3f},
                                  {"islocal", true},
                                  {"easetype", Ease::easeOutBack}});
    if (AudioSource* source = getComponent<AudioSource>(); source && StoreManager::isSoundOn())
        source->playOneShot(clip);
}

} // namespace mk::content
