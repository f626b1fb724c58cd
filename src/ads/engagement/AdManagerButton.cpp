/*
 * Hooks a click on the object's Button to BtnClick(), which passes the current ad manager to the
 * subclass's clicked(); without a Button, onStart() logs a warning and adds no listener.
 */
#include "ads/engagement/AdManagerButton.h"

#include "ads/core/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace mk {

MK_METHODS(AdManagerButton, MK_METHOD(AdManagerButton, BtnClick))

void AdManagerButton::onStart() {
    if (auto* button = gameObject()->getComponent<Button>())
        button->onClick().addListener([this] { BtnClick(); });
    else
        Log::warn(std::string(className()) + " on '" + gameObject()->name() + "' has no button to listen to");
}

void AdManagerButton::BtnClick() {
    if (AdManager* ad = AdManager::instance.get()) clicked(*ad);
}

} // namespace mk
