/*
 * Forwards a message heard on the target to the AlertNotice that Notice refers to.
 */
#include "content/screens/AlertRelay.h"

#include "content/screens/AlertNotice.h"

namespace mk::content {

MK_METHODS(AlertRelay, MK_METHOD(AlertRelay, Alertplayernow))

void AlertRelay::Alertplayernow() {
    if (AlertNotice* n = Notice.get()) n->raise();
}

} // namespace mk::content
