/*
 * Switches the level containers off when the handler is created, then turns on the one whose name
 * carries the chosen level number. It also notes whether that container holds a LevelTarget, which
 * UIcontrol::TargetCompleted() asks about before a win is paid out. Apart from that, a request
 * flag checked each frame renumbers the containers.
 */
#include "game/session/Levelshandler.h"

#include <string>

#include "game/session/LevelTarget.h"
#include "game/session/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"

namespace mk {

Ref<Levelshandler> Levelshandler::current;

MK_STATIC_RESET {
    Levelshandler::current = nullptr;
}

MK_METHODS(Levelshandler)

void Levelshandler::onCreate() {
    current = this;
    for (auto& c : Alllevelscontainer)
        if (GameObject* g = c.get()) g->setActive(false);
    const std::string wanted = std::to_string(UIcontrol::Levelselected);
    for (auto& c : Alllevelscontainer) {
        GameObject* g = c.get();
        // The whole tail after the first five characters must match, so level 1 picks "LEVEL1" and
        // not "LEVEL12".
        if (g && g->name().size() > 5 && g->name().compare(5, std::string::npos, wanted) == 0) {
            g->setActive(true);
            // what the level shows only later (bursts, pieces) gets its room now, not in play
            g->world().prepareSubtree(*g);
            stageFound_ = stageFound_ || g->getComponent<LevelTarget>() != nullptr;
        }
    }
    if (!stageFound_) Log::error("Level " + wanted + " has no stage in this scene");
}

void Levelshandler::onUpdate() {
    if (!Checknow) return;
    Checknow = false;
    int n = 1;
    for (auto& c : Alllevelscontainer)
        if (GameObject* g = c.get()) g->setName("LEVEL" + std::to_string(n++));
}

} // namespace mk
