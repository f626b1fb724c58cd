#include "ads/promo/PhpEventHandler.h"

#include "platform/core/StaticReset.h"
#include "platform/services/SystemBrowser.h"

namespace mk {

Ref<PhpEventHandler> PhpEventHandler::Instance;

MK_STATIC_RESET {
    PhpEventHandler::Instance = nullptr;
}

MK_METHODS(PhpEventHandler, MK_METHOD(PhpEventHandler, PassEvent))

void PhpEventHandler::onCreate() {
    Instance = this;
}

void PhpEventHandler::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void PhpEventHandler::PassEvent(const std::string& Reference) {
    // the browser service refuses anything but a web address, whatever the reference holds
    SystemBrowser::open(EventURL + Reference);
}

} // namespace mk
