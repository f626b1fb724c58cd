#pragma once
#include "ads/core/PopupSeat.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;
class Text;

/// The first launch's page: a coin gift and the acceptance of the terms and the privacy
/// policy. Until it is accepted ("IsGotWelcomeGift") the start does not go on to the menu.
/// The gift is paid once for good: its claim is saved with the coins.
class WelcomePageHandler : public Behaviour {
    MK_COMPONENT(WelcomePageHandler, Behaviour)
public:
    static Ref<WelcomePageHandler> instance;
    Ref<GameObject> PopUp;
    Ref<GameObject> ClaimBtn;
    /// The page's words; nothing here writes them.
    Ref<Text> Desc;

    /// Saved with the gift's coins: a start after a claim shows the gift button spent.
    static constexpr const char* kClaimedKey = "WelcomeGiftClaimed";

    void onCreate() override;
    void onDestroy() override;

    void Open();
    /// Deactivates the page, then the start goes on (`AdManager::LoadFirstScene`).
    void Close();
    void claimBtnClick();
    void Acceptbuttonclicked();
    void Closeappclicked();
    void Termsbuttonclicked();
    void Privacypolicyclicked();

    /// How the ad manager's start opens and closes this page.
    PopupSeat::Popup seat();

private:
    PopupSeat::Closed closed_;
};

} // namespace mk
