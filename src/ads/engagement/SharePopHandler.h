#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;
class Text;

/// The share popup: asks the player to share the game's link, for coins once the share went
/// out. The ad manager opens it after configured levels; nothing waits on it. Lives under the
/// first scene's canvas.
class SharePopHandler : public Behaviour {
    MK_COMPONENT(SharePopHandler, Behaviour)
public:
    static Ref<SharePopHandler> instance;
    Ref<GameObject> PopUp;
    Ref<GameObject> CloseBtn;
    Ref<Text> Desc;

    void onCreate() override;
    void onDestroy() override;
    void onDisable() override;

    /// Waits for a page when none is up (PopupGate), then shows the popup.
    void Open();
    void Close();
    void ShareClick();

private:
    void show();
    bool asked_ = false;
};

} // namespace mk
