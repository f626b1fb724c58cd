#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

/// A button that opens an event address (`EventURL` followed by the button's reference) in the
/// player's browser.
class PhpEventHandler : public Behaviour {
    MK_COMPONENT(PhpEventHandler, Behaviour)
public:
    static Ref<PhpEventHandler> Instance;
    /// The start of the event address; the scene sets it.
    std::string EventURL;

    void onCreate() override;
    void onDestroy() override;
    void PassEvent(const std::string& Reference);
};

} // namespace mk
