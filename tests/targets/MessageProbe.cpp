/*
 * Registers the probe's two counting methods so that they answer by name.
 */
#include "targets/MessageProbe.h"

namespace mk::test {

MK_METHODS(MessageProbe, MK_METHOD(MessageProbe, OnDamage), MK_METHOD(MessageProbe, Alertplayernow))

} // namespace mk::test
