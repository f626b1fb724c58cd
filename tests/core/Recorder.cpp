/*
 * Registers Ping and Take so they can be called by name.
 */
#include "core/Recorder.h"

namespace mk::test {
MK_METHODS(Recorder, MK_METHOD(Recorder, Ping), MK_METHOD(Recorder, Take))
} // namespace mk::test
