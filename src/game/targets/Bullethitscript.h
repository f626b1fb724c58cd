#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class AIBasescript;

/// A hit part of a target: the score it is worth and the target it reports hits to.
class Bullethitscript : public Behaviour {
    MK_COMPONENT(Bullethitscript, Behaviour)
public:
    int Scoretoassign = 0;
    Ref<AIBasescript> CurrentAIbasescript;

    void onCreate() override;
    /// A copy made ahead takes the room for its marks then.
    void prepare() override;
    void onEnable() override;
    /// Delivers a hit of this part; the caller adds the score to the shot.
    void Applydamage(bool checkshotbyplayer);
    bool GetBulletPenetraionstats() const;
    std::string Geteffecttypename() const;
    /// Tags of board-like parts, which pick the numbered score voice.
    static bool isBoardLikeTag(const std::string& tag);
};

} // namespace mk
