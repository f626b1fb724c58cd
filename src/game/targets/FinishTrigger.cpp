/*
 * Logs the tag of whatever enters, then shows the completion page for a Player tag. The name test
 * turns away AI_Player even when it carries that tag.
 */
#include "game/targets/FinishTrigger.h"

#include "game/session/InGameUIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace mk {

MK_METHODS(FinishTrigger)

void FinishTrigger::onTriggerEnter(Collider& other) {
    const GameObject* go = other.gameObject();
    Log::info(go->tag());
    if (go->tag() != "Player" || go->name() == "AI_Player") return;
    if (InGameUIManager* pages = InGameUIManager::Obj.get()) pages->ShowLevelCompletePage();
}

} // namespace mk
