/*
 * Works out two figures late in each frame, from UIcontrol's target list or from the active
 * assault rifle, and compares them with the last ones written before touching the text.
 */
#include "content/screens/HudCount.h"

#include <algorithm>
#include <string>

#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace mk::content {

MK_METHODS(HudCount)

void HudCount::onLateUpdate() {
    int first = -1, second = -1;
    if (what == What::TargetsLeft) {
        if (const UIcontrol* c = UIcontrol::Obj.get())
            first = static_cast<int>(
                std::count_if(c->AllAIproperties.begin(), c->AllAIproperties.end(),
                              [](const Ref<AIBasescript>& t) { return static_cast<bool>(t); }));
        // No targets is treated as nothing to count, so the text empties instead of showing 0.
        if (first == 0) first = -1;
    } else if (const GenericShooter_Assault* rifle = GenericShooter_Assault::myScript.get();
               rifle && rifle->isActiveAndEnabled()) {
        // Clamped at 0 because a negative first figure means an empty text.
        first = std::max(rifle->currentammo, 0);
        second = std::max(rifle->ammo, 0);
    }
    // The stored figures start at -2, which no frame produces, so the first frame always gets past
    // this check.
    if (first == first_ && second == second_) return;
    first_ = first;
    second_ = second;
    Text* t = getComponent<Text>();
    if (!t) return;
    if (first < 0)
        t->setText("");
    else if (what == What::TargetsLeft)
        t->setText("TARGETS LEFT: " + std::to_string(first));
    else
        t->setText(std::to_string(first) + "/" + std::to_string(second));
}

} // namespace mk::content
