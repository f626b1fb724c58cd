#pragma once
#include "ui/pages/Page.h"

namespace mk {

/// The quit page; it only opens and closes, the scene wires its buttons.
class QuitPage : public Page {
    MK_COMPONENT(QuitPage, Page)
};

} // namespace mk
