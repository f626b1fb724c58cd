#include "game/targets/AIplatescript.h"

namespace mk {

MK_METHODS(AIplatescript)

} // namespace mk
