#include "ui/pages/LevelselectionPage.h"

#include "platform/core/StaticReset.h"

namespace mk {

int LevelselectionPage::CurrentLevel = 1;

MK_STATIC_RESET {
    LevelselectionPage::CurrentLevel = 1;
}

MK_METHODS(LevelselectionPage)

} // namespace mk
