#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// The back key (Escape, the platform's back button), polled each frame. A web page on
/// screen or the exit popup closes first; then the topmost popup, then the page on screen
/// (`BackKeyButton`: back from level selection, pause in a level); with none of them the
/// player is asked whether to quit: on the web exit page when it can be shown, else here.
class ExitPopHandler : public Behaviour {
    MK_COMPONENT(ExitPopHandler, Behaviour)
public:
    static Ref<ExitPopHandler> instance;
    /// The exit popup's root, shown and hidden as a whole.
    Ref<GameObject> ExitInNoNet;
    Ref<GameObject> PopUp;
    Ref<GameObject> YesBtn;
    Ref<GameObject> NoBtn;
    /// True while the exit popup is shown.
    bool isNativeExtiOpened = false;

    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;

    /// Quits the game.
    void YesClick();
    void NoClick();
    /// What one press of the back key does.
    void backPressed();

private:
    void show();
    void hide();
};

} // namespace mk
