#pragma once
#include <vector>

#include "ads/core/PopupSeat.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/ListenerList.h"

namespace mk {

class GameObject;
class Text;

/// The rating popup: the player picks stars; four or five lead to the store page, fewer to a
/// thank-you. Opened by the ad manager (after configured levels, and by every rate button);
/// whoever waits on it goes on once it closes, also when a scene load closes it. Lives under
/// the first scene's canvas.
class RatePopHandler : public Behaviour {
    MK_COMPONENT(RatePopHandler, Behaviour)
public:
    /// Raised when the player rated (either button); listeners add and remove themselves.
    using RateSuccessCheck = ListenerList;

    static Ref<RatePopHandler> instance;
    Ref<GameObject> PopUp;
    std::vector<Ref<GameObject>> FillStars;
    Ref<GameObject> RateBtn;
    Ref<GameObject> ThankYouBtn;
    Ref<Text> Desc;
    static RateSuccessCheck RateSuccessCallBack;

    void onCreate() override;
    void onDestroy() override;
    void onDisable() override;

    /// Waits for a page when none is up (PopupGate), then shows the popup.
    void Open();
    void Close();
    /// `StarCount` counts from 1; stars already lit stay lit.
    void StarClick(int StarCount);
    void RateClick();
    void ThankYouClick();

    /// How the ad manager's seat opens and closes it.
    PopupSeat::Popup seat();

private:
    void show();
    void rated();
    void finish();
    void sceneLoaded();

    PopupSeat::Closed closed_;
    bool asked_ = false; // asked for and not closed yet, shown or waiting for a page
};

} // namespace mk
