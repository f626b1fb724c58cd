#include "ui/pages/QuitPage.h"

namespace mk {

MK_METHODS(QuitPage)

} // namespace mk
