#include "content/bots/ScreenFinger.h"

#include <climits>

#include "content/bots/BotHands.h"
#include "platform/core/GameObject.h"
#include "platform/services/OverlayService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace mk::content {

GameObject* ScreenFinger::findButton(GameObject* root, std::string_view name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (root->name() == name && root->getComponent<Button>()) return root;
    for (Transform* child : root->transform()->children())
        if (GameObject* found = findButton(child->gameObject(), name)) return found;
    return nullptr;
}

bool ScreenFinger::tap(GameObject* button) {
    if (down_ || !button || !button->activeInHierarchy()) return false;
    auto* rect = dynamic_cast<RectTransform*>(button->transform());
    if (!rect) return false;
    // A press the game holds back (under an overlay, or in the moment after one closed) lands
    // on nothing, and a tap thought made would leave the bot waiting for what never comes: the
    // finger waits until the press would land, as a player presses again.
    const Canvas* canvas = rect->rootCanvas();
    if (OverlayService::current().blocks(canvas ? canvas->sortingOrder() : INT_MIN)) return false;
    at_ = rect->screenRect().center();
    BotHands::touchBegin(at_);
    down_ = true;
    lift_ = false;
    return true;
}

void ScreenFinger::step() {
    // The release is seen in the frame after it is queued: until the game has answered it
    // (an ad card closed, a page gone) what is under the button is not yet what the next
    // tap should be decided on, and a second tap would land on the level beneath.
    if (settling_) {
        settling_ = false;
        return;
    }
    if (!down_) return;
    if (!lift_) { // one frame down, so the press is seen before the release
        lift_ = true;
        return;
    }
    BotHands::touchEnd(at_);
    down_ = false;
    settling_ = true;
}

} // namespace mk::content
