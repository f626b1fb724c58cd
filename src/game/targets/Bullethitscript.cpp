#include "game/targets/Bullethitscript.h"

#include <algorithm>

#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/weapons/Poolmanager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace mk {

MK_METHODS(Bullethitscript)

bool Bullethitscript::isBoardLikeTag(const std::string& tag) {
    return tag == "Board" || tag == "Bottle" || tag == "Plate" || tag == "Baloon" || tag == "Fruit" ||
           tag == "Pot" || tag == "BonusPoint";
}

namespace {
// Holes and impact effects a shot leaves are parented under the part struck; the pools
// give the parts there at their start more room (a part made later takes it here)
constexpr std::size_t kMarksRoom = 8;
} // namespace

void Bullethitscript::onCreate() {
    prepare();
}

void Bullethitscript::prepare() {
    transform()->reserveChildren(std::max(kMarksRoom, Poolmanager::marksRoom()));
}

void Bullethitscript::onEnable() {
    if (AIBasescript* t = CurrentAIbasescript.get()) t->Allbullethitobjs.push_back(this);
}

void Bullethitscript::Applydamage(bool checkshotbyplayer) {
    AIBasescript* target = CurrentAIbasescript.get();
    if (!target) return;
    if (isBoardLikeTag(gameObject()->tag()))
        if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Ishitboard = true;
    target->countHit();
    target->OnBulletHit(Scoretoassign, checkshotbyplayer);
    target->Allbullethitobjs.push_back(this);
}

bool Bullethitscript::GetBulletPenetraionstats() const {
    const AIBasescript* t = CurrentAIbasescript.get();
    return t && t->Restrictpenetration;
}

std::string Bullethitscript::Geteffecttypename() const {
    const AIBasescript* t = CurrentAIbasescript.get();
    return AIBasescript::effectName(t ? t->Currentimpacteffect : Impacteffect::None);
}

} // namespace mk
