/*
 * Publishes the level's TargetScore to UIcontrol on start and redraws the score line, adding 0
 * points so that only the target changes.
 */
#include "game/session/LevelTarget.h"

#include "game/session/UIcontrol.h"
#include "platform/core/StaticReset.h"

namespace mk {

Ref<LevelTarget> LevelTarget::instance;

MK_STATIC_RESET {
    LevelTarget::instance = nullptr;
}

MK_METHODS(LevelTarget)

void LevelTarget::onCreate() {
    instance = this;
}

void LevelTarget::onStart() {
    UIcontrol::targetScore = TargetScore;
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->updateScore(0);
}

} // namespace mk
