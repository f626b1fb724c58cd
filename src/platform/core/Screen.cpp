/*
 * Holds the window size and keep-awake flag as process-wide values that the static reset restores.
 */
#include "platform/core/Screen.h"

#include "platform/core/StaticReset.h"

namespace mk {

namespace {
int gWidth = 1280;
int gHeight = 720;
bool gKeepAwake = false;
} // namespace

MK_STATIC_RESET {
    gWidth = 1280;
    gHeight = 720;
    gKeepAwake = false;
}

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::setSize(int width, int height) {
    // Each dimension is checked alone: setSize(0, 900) changes only the height. Both stay
    // positive, so aspect() never divides by zero.
    if (width > 0) gWidth = width;
    if (height > 0) gHeight = height;
}
bool Screen::keepAwake() {
    return gKeepAwake;
}
void Screen::setKeepAwake(bool on) {
    gKeepAwake = on;
}

} // namespace mk
