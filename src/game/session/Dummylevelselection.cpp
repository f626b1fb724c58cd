/*
 * Walks through three groups, one shown at a time: level choice, gun choice, loading. Each choice
 * goes into a static member, which outlives this scene's objects and so is still set once "Dummy"
 * is loaded.
 */
#include "game/session/Dummylevelselection.h"

#include "game/session/UIcontrol.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Program.h"

namespace mk {

MK_METHODS(Dummylevelselection, MK_METHOD(Dummylevelselection, selectlevel),
           MK_METHOD(Dummylevelselection, Gunselected))

void Dummylevelselection::onStart() {
    setActive(Lvlselection, true);
    setActive(Gunselection, false);
    setActive(loadingset, false);
}

void Dummylevelselection::selectlevel(int indexnumber) {
    UIcontrol::Levelselected = indexnumber;
    setActive(Lvlselection, false);
    setActive(Gunselection, true);
}

void Dummylevelselection::Gunselected(int indexvalue) {
    playercontroller::Gunindexvalue = indexvalue;
    setActive(Gunselection, false);
    setActive(loadingset, true);
    // Both choices have to be stored by now: the level in selectlevel, the gun just above.
    Program::current().scenes().load("Dummy");
}

} // namespace mk
