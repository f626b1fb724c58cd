#include "game/targets/AIproperties.h"

namespace mk {

MK_METHODS(AIproperties)

} // namespace mk
