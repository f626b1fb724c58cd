/*
 * Shows and hides a page through its object's active flag; isOpen also depends on the parents.
 */
#include "ui/pages/Page.h"

#include "platform/core/GameObject.h"

namespace mk {

MK_METHODS(Page, MK_METHOD(Page, Open), MK_METHOD(Page, Close))

void Page::Open() {
    gameObject()->setActive(true);
}
void Page::Close() {
    gameObject()->setActive(false);
}
bool Page::isOpen() const {
    return gameObject()->activeInHierarchy();
}

} // namespace mk
