#pragma once
#include "content/look/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace mk::content {

/// A gun's two sources (its own for ready, reload and empty; a child's for the shot) and
/// the clips of the sound bank, for either gun controller.
template <class Gun> void attachGunSounds(World& w, Gun& g) {
    auto* gunSource = g.gameObject()->template addComponent<AudioSource>();
    gunSource->setPlayOnCreate(false);
    auto* fireSource = w.create("FireSound", g.transform())->template addComponent<AudioSource>();
    fireSource->setPlayOnCreate(false);
    g.myAudioSource = gunSource;
    g.fireAudioSource = fireSource;
    g.fireSound = SoundBank::get("Shot");
    g.readySound = SoundBank::get("Ready");
    g.reloadSound = SoundBank::get("Reload");
    g.emptySound = SoundBank::get("Empty");
}

} // namespace mk::content
