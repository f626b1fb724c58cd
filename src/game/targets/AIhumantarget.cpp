/*
 * Turns hits on a board into animator triggers. The delayed rise goes through invoke, which finds
 * BacktoNormalPosition by its registered name.
 */
#include "game/targets/AIhumantarget.h"

#include "platform/anim/Animator.h"

namespace mk {

MK_METHODS(AIhumantarget, MK_METHOD(AIhumantarget, BacktoNormalPosition))

void AIhumantarget::onStart() {
    Initialize();
}

void AIhumantarget::OnBulletHit(int, bool) {
    // Runs first so that Maximumshots already includes this hit: a falldownAndup board with 1 left
    // drops to 0 and no rise is scheduled.
    CheckLifeofobj();
    Animator* board = Humantargetboardanim.get();
    if (!board) return;
    switch (currentType) {
    case ParentRotation::falldownAndup:
        board->setTrigger("down");
        if (Maximumshots > 0) invoke("BacktoNormalPosition", kLieDownTime); // a destroyed board stays down
        break;
    case ParentRotation::falldown:
        board->setTrigger("down");
        break;
    case ParentRotation::none:
    case ParentRotation::breakble:
        break;
    }
}

void AIhumantarget::BacktoNormalPosition() {
    if (Animator* board = Humantargetboardanim.get()) board->setTrigger("up");
}

} // namespace mk
