#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class Animator;
class AudioSource;
class Collider;
class Rigidbody;

/// The hostage of a level: reacts to the game with animations and must not be hit; when her
/// lives are gone she collapses and the level fails 3 s later.
class GirlCharacterControl : public Behaviour {
    MK_COMPONENT(GirlCharacterControl, Behaviour)
public:
    enum class GirlAnimation {
        idle = 0,
        sneakwalk = 1,
        jump = 2,
        sit = 3,
        walk = 4,
        clap = 5,
        sandjump = 6,
        victory = 7,
        Drive = 8
    };
    static const char* animationName(GirlAnimation a);
    /// Speed the collapse starts her falling with at `kKnockHeight` above her feet, units/s
    /// (less below, none at her feet).
    static constexpr float kKnock = 0.8f;
    static constexpr float kKnockHeight = 1.3f;

    static Ref<GirlCharacterControl> instance;
    Ref<Animator> GirlAnimator;
    GirlAnimation CurrentAnim = GirlAnimation::idle;
    std::vector<Ref<Rigidbody>> rigidbodies;
    std::vector<Ref<Collider>> collidersToEnable;
    bool isdie = false;
    bool Isdriving = false;
    int DamageCount = 1;
    std::vector<Ref<Transform>> points;
    float Speed = 0.1f;
    bool isMove = false;
    std::vector<AudioClip> Allhurtsounds;
    Ref<AudioSource> Characteraudiosource;
    std::vector<Ref<Behaviour>> Allbehaviours;
    std::vector<Ref<Transform>> Handpositions;

    void onCreate() override;
    void onLateUpdate() override;
    /// Plays a named animation; a driving hostage only takes "sit" and "Drive".
    void PlayAnim(const std::string& AnimType);
    /// A bullet struck her.
    void ApplyDamge();
    void ShowDieAnim();
    void ResetAnim();
    void Setvalues();
    /// The animator's hand pass while she drives.
    void onIKPass();

    int pointIndex() const { return count_; }

private:
    int count_ = 0;
    Vec3 dir_{};
};

} // namespace mk
