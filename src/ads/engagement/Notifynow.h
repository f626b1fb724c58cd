#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

struct NotificationRequest;

/// Schedules the one-time series of reminders at the first start, and opens the reward page
/// when the launch came from a reward reminder. On an object of the first scene.
class Notifynow : public Behaviour {
    MK_COMPONENT(Notifynow, Behaviour)
public:
    enum class NotificationType { Reward = 0, General = 1 };

    /// Not what the reminders show: they carry the product name (the setting "product-name").
    std::string title = "Tarvenhold";
    std::string content = "Open now and play game!";
    std::vector<std::string> Allnotificaiontexts;
    std::vector<int> AllTimervalueinhrs{24, 72, 168, 216, 264, 312, 360, 408, 456, 504, 552, 600, 648, 696};
    int Timervalueinhrs = 10;
    int Notificationindexvalue = 0;
    static Ref<Notifynow> Instance;

    void onCreate() override;
    void onDestroy() override;
    void SetNotifications(NotificationType type);
    void OpenRewardPage();

    /// The request SetNotifications hands over for the current content and delay.
    NotificationRequest request(NotificationType type) const;
};

} // namespace mk
