/*
 * Registers the two button methods, whose bodies are empty, by name.
 */
#include "ui/pages/LivesPage.h"

namespace mk {

MK_METHODS(LivesPage, MK_METHOD(LivesPage, WatchVideoGetLives), MK_METHOD(LivesPage, RefillLives))

} // namespace mk
