#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class Animator;
class AudioSource;
class Bullethitscript;
class GameObject;

enum class Impacteffect { None = 0, Wood = 1, Metal = 2, Smoke = 3 };

/// Base of every target: counts down its hits, freezes its moving parts when destroyed
/// and leaves the level's list of targets.
class AIBasescript : public Behaviour {
    MK_COMPONENT(AIBasescript, Behaviour)
public:
    int Maximumshots = 100;
    bool Restrictpenetration = false;
    std::vector<Ref<Animator>> Allanimators;
    std::vector<Ref<Behaviour>> Allbehaviourscripts;
    std::vector<Ref<Bullethitscript>> Allbullethitobjs;
    std::vector<Ref<GameObject>> Enableobjects;
    std::vector<Ref<GameObject>> Disableobjets;
    Impacteffect Currentimpacteffect = Impacteffect::None;
    Ref<AudioSource> Currentaudiosource;
    std::vector<AudioClip> Hitsounds;
    std::vector<AudioClip> Damagedsounds;

    /// Room for the hits to come, also for a kind that never starts.
    void prepare() override;
    /// Registration with the level; each kind calls it when it starts.
    virtual void Initialize();
    virtual void Disableallcomponents();
    virtual void Enableallcomponents();
    /// The hit rule: one hit less, destroyed at 0.
    virtual void CheckLifeofobj();
    virtual void Removethisfromlist();
    virtual void OnBulletHit(int Scorevalue, bool Shotbyplayer);
    void Disableitnow();
    /// Hits taken by any of its parts, whatever the kind makes of them.
    int timesHit() const { return timesHit_; }
    void countHit() { ++timesHit_; }

    static const char* effectName(Impacteffect e);

protected:
    /// Shows Enableobjects and hides Disableobjets: the look of a destroyed target.
    void showDestroyedLook();

private:
    void setFrozen(bool frozen);
    int timesHit_ = 0;
};

} // namespace mk
