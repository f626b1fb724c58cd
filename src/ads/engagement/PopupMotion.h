#pragma once

namespace mk {

class GameObject;

/// How the framework's popups come in. A popup is an overlay, which stills the game's time,
/// so all of these run on unscaled time.
class PopupMotion {
public:
    /// The panel's running tweens stop, it is put at its place, then drops into it from 1000 above
    /// in 0.4 s (spring).
    static void dropIn(GameObject* panel);
    /// The button's running tweens stop and it grows from nothing to its full size in x and y over
    /// `seconds` (spring), after `delay` seconds.
    static void growIn(GameObject* button, float seconds, float delay);
    /// The close button grows in over 0.5 s after 2.5 s; a pop still running starts afresh.
    static void popCloseButton(GameObject* button);
};

} // namespace mk
