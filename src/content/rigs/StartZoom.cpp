#include "content/rigs/StartZoom.h"

#include "game/session/UIcontrol.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"

namespace mk::content {

bool StartZoom::tick() {
    if (done_) return true;
    UIcontrol* ui = UIcontrol::Obj.get();
    playercontroller* rig = playercontroller::Obj.get();
    if (!ui || !rig) return false;
    const GenericShooter_Assault* rifle = GenericShooter_Assault::myScript.get();
    if (rifle && rifle->gameObject()->activeInHierarchy()) {
        ui->CheckZoomstatus();
        return done_ = true;
    }
    // The scope comes up only when a touch would raise it: after the intro, the gun's reload
    // and, in the first level, the first help panel. Until then it is asked again each frame.
    if (!playercontroller::IsIntrofinished) return false;
    const genericShooter* gun = rig->selectedGun();
    if (!gun) return done_ = true;
    if (!gun->Loadgunnow) rig->MouseDownfunc();
    return done_ = gun->Loadgunnow;
}

} // namespace mk::content
