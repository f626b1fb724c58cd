/*
 * Registers the methods that tweens find by name, which lets Next chain itself through its own
 * completion.
 */
#include "tween/TweenProbe.h"

#include "platform/tween/Tween.h"

namespace mk::test {

MK_METHODS(TweenProbe, MK_METHOD(TweenProbe, Done), MK_METHOD(TweenProbe, Started),
           MK_METHOD(TweenProbe, Step), MK_METHOD(TweenProbe, Count), MK_METHOD(TweenProbe, Point),
           MK_METHOD(TweenProbe, Note))

MK_METHODS(Shuttle, MK_METHOD(Shuttle, Next))

void Shuttle::Next() {
    // Counted first, so leg 1 goes to x 2 and leg 2 back to 0.
    ++legs;
    Tween::moveTo(
        gameObject(),
        {{"x", legs % 2 ? 2.0f : 0.0f}, {"time", 0.25f}, {"islocal", true}, {"oncomplete", "Next"}});
}

} // namespace mk::test
