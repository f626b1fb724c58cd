#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class Button;

/// What the back key does on a page: presses the page's own button (Back, Resume) so the key
/// follows the button's rules. The one enabled last of those on screen has the key; with no
/// button, or one that cannot be pressed now, the page keeps the key and nothing happens.
class BackKeyButton : public Behaviour {
    MK_COMPONENT(BackKeyButton, Behaviour)
public:
    /// Null: the page takes the key and does nothing with it.
    Ref<Button> button;

    void onEnable() override;
    void onDisable() override;

    /// The back key went down: the page on top answers. Whether a page was there to take it.
    static bool press();
    /// Presses `button` for the back key as a finger would: only while it is on screen, grown in
    /// and pressable; else logs that `page` has nothing to press. Whether it was pressed.
    static bool pressButton(Button* button, const GameObject& page);

private:
    static std::vector<Ref<BackKeyButton>>& stack();
};

} // namespace mk
