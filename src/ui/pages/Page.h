#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// Base of every page and popup: opening and closing activate and deactivate its object.
class Page : public Behaviour {
    MK_COMPONENT(Page, Behaviour)
public:
    virtual void Open();
    virtual void Close();
    bool isOpen() const;
};

} // namespace mk
