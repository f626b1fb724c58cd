#pragma once

namespace mk {

class GameObject;

/// How the framework's popups come in. A popup is an overlay, which stills the game's time,
/// so both run on unscaled time.
class PopupMotion {
public:
    /// The panel is put at its place, then drops into it from 1000 above in 0.4 s (spring).
    static void dropIn(GameObject* panel);
    /// The close button grows from nothing to its full size in 0.5 s after 2.5 s (spring), so
    /// a tap meant for the page below cannot close the popup; a pop still running starts afresh.
    static void popCloseButton(GameObject* button);
};

} // namespace mk
