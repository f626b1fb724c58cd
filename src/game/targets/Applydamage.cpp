#include "game/targets/Applydamage.h"

#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace mk {

MK_METHODS(Applydamage)

void Applydamage::onTriggerEnter(Collider& other) {
    if (!enabled()) return;
    Bullethitscript* part = other.gameObject()->getComponent<Bullethitscript>();
    // A part without a target is inert, so it neither takes damage nor scores here.
    if (!part || !part->CurrentAIbasescript || part->GetBulletPenetraionstats()) return;
    const bool byPlayer = _currentDamagereftype == Damagereftype::Playertype;
    if (byPlayer) UIcontrol::Scorefortheshot += part->Scoretoassign;
    part->Applydamage(byPlayer);
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Showscore();
}

} // namespace mk
