/*
 * Runs the help panels of level 1; on other levels it switches its own object off and does not
 * register itself in Obj. Showhelp swaps to a single panel, while Showcancelshoot starts a timed
 * chain through Showfinishtarget to Hideall.
 */
#include "game/session/Tutorialscript.h"

#include "game/session/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

namespace mk {

Ref<Tutorialscript> Tutorialscript::Obj;

MK_STATIC_RESET {
    Tutorialscript::Obj = nullptr;
}

MK_METHODS(Tutorialscript, MK_METHOD(Tutorialscript, Showhelp), MK_METHOD(Tutorialscript, Hideall),
           MK_METHOD(Tutorialscript, Showcancelshoot), MK_METHOD(Tutorialscript, Showfinishtarget),
           MK_METHOD(Tutorialscript, Enableobjects))

void Tutorialscript::onCreate() {
    if (UIcontrol::Levelselected != 1) {
        gameObject()->setActive(false);
        return;
    }
    Obj = this;
}

void Tutorialscript::show(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < Allobjects.size())
        if (GameObject* panel = Allobjects[static_cast<std::size_t>(index)].get()) panel->setActive(true);
}

void Tutorialscript::Hideall() {
    for (auto& panel : Allobjects)
        if (GameObject* p = panel.get()) p->setActive(false);
}

void Tutorialscript::Showhelp(int indexvalue) {
    Hideall();
    show(indexvalue);
}

void Tutorialscript::Showcancelshoot() {
    // Panel 3 is added to whatever is showing. After 3 seconds panel 4 replaces everything, and 3
    // seconds later, 6 in all, the panels are hidden.
    show(3);
    invoke("Showfinishtarget", 3.0f);
}

void Tutorialscript::Showfinishtarget() {
    Hideall();
    show(4);
    invoke("Hideall", 3.0f);
}

} // namespace mk
