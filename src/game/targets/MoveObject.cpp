/*
 * Moves one balloon through its life: the start looks up the top, picks a colour and begins a
 * tween, and the tween's end calls Createballoon, which asks the spawner for a successor and
 * destroys this object. Without a top the balloon only drifts sideways, with no completion call
 * and so no successor.
 */
#include "game/targets/MoveObject.h"

#include <cstdio>

#include "game/targets/CreateBaloon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Tween.h"

namespace mk {

// The tween names Createballoon as a string, so its name here and in MoveThisObject must stay the
// same.
MK_METHODS(MoveObject, MK_METHOD(MoveObject, MoveThisObject), MK_METHOD(MoveObject, ChangeColor),
           MK_METHOD(MoveObject, Createballoon), MK_METHOD(MoveObject, ShowBalloonEffect))

void MoveObject::prepare() {
    if (MeshRenderer* r = getComponent<MeshRenderer>()) r->ownMaterial();
}

void MoveObject::onStart() {
    // A found "FinalPosi" replaces any Target set beforehand; otherwise that Target stays in use.
    if (GameObject* top = gameObject()->world().find("FinalPosi")) Target = top->transform();
    MoveThisObject();
}

void MoveObject::MoveThisObject() {
    if (Transform* top = Target.get()) {
        ChangeColor();
        Tween::moveTo(gameObject(), {{"y", top->position().y},
                                     {"time", kRiseTime},
                                     {"islocal", true},
                                     {"oncomplete", "Createballoon"},
                                     {"oncompletetarget", gameObject()},
                                     {"easetype", Ease::easeOutSine}});
        return;
    }
    if (poisi.empty() || !poisi.front()) return;
    Tween::moveTo(gameObject(), {{"x", poisi.front()->localPosition().x}, {"time", 1.0f}, {"islocal", true}});
}

void MoveObject::ChangeColor() {
    MeshRenderer* r = getComponent<MeshRenderer>();
    // Without a renderer there is no draw, so tempNo stays 0 and BalloonColor becomes the first
    // entry, red.
    if (r) tempNo = Random::range(0, static_cast<int>(kColors.size()));
    BalloonColor = kColors[static_cast<std::size_t>(tempNo)];
    if (r) r->ownMaterial().color = BalloonColor;
    GameObject* fx = BaloonEffect.get();
    ParticleEffect* particles = fx ? fx->getComponent<ParticleEffect>() : nullptr;
    if (!particles) return;
    // Set on the object that ShowBalloonEffect copies, so a burst made later starts in this
    // colour.
    particles->setStartColor(BalloonColor);
    char line[96];
    std::snprintf(line, sizeof line, ">>>>>>RGBA(%.3f, %.3f, %.3f, %.3f)",
                  static_cast<double>(BalloonColor.r), static_cast<double>(BalloonColor.g),
                  static_cast<double>(BalloonColor.b), static_cast<double>(BalloonColor.a));
    Log::info(line);
}

void MoveObject::Createballoon() {
    Log::info(">>>>>Create New Baloon>>>>");
    Tween::stop(gameObject());
    // The successor is requested while this balloon still exists; a balloon with no Parent just
    // disappears.
    if (CreateBaloon* spawner = Parent.get()) spawner->InstanceBaloon();
    gameObject()->world().destroy(gameObject());
}

void MoveObject::ShowBalloonEffect() {
    GameObject* fx = BaloonEffect.get();
    if (!fx) return;
    gameObject()->world().instantiate(*fx, transform()->position(), fx->transform()->rotation());
}

} // namespace mk
