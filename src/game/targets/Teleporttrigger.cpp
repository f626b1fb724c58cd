#include "game/targets/Teleporttrigger.h"

namespace mk {

MK_METHODS(Teleporttrigger)

} // namespace mk
