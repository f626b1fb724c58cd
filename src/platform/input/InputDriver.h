#pragma once
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/math/Vec2.h"

namespace mk {

/// Feeds the running program's input the way a device would: tests, bots and the desktop
/// front end call these between frames (or during one). What is fed shows in the next
/// frame: a finger is Began in the frame after touchBegin and Ended in the frame after
/// touchEnd, then it is gone. Positions are pixels, origin bottom-left.
class InputDriver {
public:
    /// A finger lands. The first device finger ever fed marks the device as a touch screen; a
    /// synthetic one (a bot's) does not, and stands in for the left button as a phone's finger
    /// does, so the player's mouse goes on working beside it.
    static void touchBegin(int finger, Vec2 position, TouchSource source = TouchSource::Device);
    static void touchMove(int finger, Vec2 position, TouchSource source = TouchSource::Device);
    static void touchEnd(int finger, Vec2 position, TouchSource source = TouchSource::Device);
    /// The system took the finger away (a call, a popup): Canceled, no release.
    static void touchCancel(int finger);
    /// Begin and end at one spot: Began in the next frame, Ended in the one after.
    static void tap(int finger, Vec2 position, TouchSource source = TouchSource::Device);

    /// Without a touch screen, moves finger 0 too while the left button is held.
    static void mouseMove(Vec2 position);
    /// 0 left, 1 right, 2 middle.
    static void mouseButton(int button, bool down);
    /// Pressed (true) or released; repeats of the same state change nothing.
    static void key(Key k, bool down);

    /// Whether the device has a touch screen (off at program start: the mouse is finger 0).
    static void setTouchScreen(bool present);
};

} // namespace mk
