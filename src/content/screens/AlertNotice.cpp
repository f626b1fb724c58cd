#include "content/screens/AlertNotice.h"

#include <vector>

#include "content/screens/AlertRelay.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIbottlescript.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"

namespace mk::content {

MK_METHODS(AlertNotice)

namespace {

GameObject* message() {
    UIcontrol* ui = UIcontrol::Obj.get();
    return ui ? ui->Chopperalertmessageobj.get() : nullptr;
}

} // namespace

void AlertNotice::onStart() {
    // the spawners have made their targets by now
    std::vector<AIbottlescript*> targets;
    gameObject()->getComponentsInChildren(targets);
    for (AIbottlescript* t : targets)
        if (!t->getComponent<AlertRelay>()) t->gameObject()->addComponent<AlertRelay>()->Notice = this;
}

void AlertNotice::raise() {
    ++raised_;
    // every piece raises it; the message stays up from the last one
    left_ = kShowSeconds;
    if (GameObject* m = message()) m->setActive(true);
}

void AlertNotice::onUpdate() {
    if (left_ <= 0) return;
    left_ -= Time::deltaTime();
    if (left_ > 0) return;
    if (GameObject* m = message()) m->setActive(false);
}

} // namespace mk::content
