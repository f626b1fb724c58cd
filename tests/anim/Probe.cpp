/*
 * Registers the probe's methods so that they can be called by name.
 */
#include "anim/Probe.h"

namespace mk::test {
MK_METHODS(Probe, MK_METHOD(Probe, Ping), MK_METHOD(Probe, Pong), MK_METHOD(Probe, setFieldOfView),
           MK_METHOD(Probe, onIKPass))
} // namespace mk::test
