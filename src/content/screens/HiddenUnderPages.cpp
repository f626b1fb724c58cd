/*
 * Looks through the pages late in each frame and rescales its object only when the answer changes;
 * an empty reference counts as a closed page.
 */
#include "content/screens/HiddenUnderPages.h"

#include "platform/core/GameObject.h"

namespace mk::content {

MK_METHODS(HiddenUnderPages)

void HiddenUnderPages::onLateUpdate() {
    bool hide = false;
    for (const Ref<GameObject>& page : pages)
        if (const GameObject* go = page.get(); go && go->activeInHierarchy()) hide = true;
    if (hide == hidden_) return;
    hidden_ = hide;
    transform()->setLocalScale(hide ? Vec3::zero() : Vec3::one());
}

} // namespace mk::content
