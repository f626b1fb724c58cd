#pragma once
#include "platform/core/Behaviour.h"

namespace mk::content {

/// Sits on a level container with alert zones: the glass of a burst target flying into one
/// raises the level's alert, shown as the interface's alert message for a few seconds.
class AlertNotice : public Behaviour {
    MK_COMPONENT(AlertNotice, Behaviour)
public:
    static constexpr float kShowSeconds = 2.5f;

    /// Hands each bursting target of the container a relay: a burst target leaves its
    /// container, so the zone's message reaches the target alone.
    void onStart() override;
    void onUpdate() override;
    /// Shows the message, or keeps it up kShowSeconds from now.
    void raise();

    /// Times the alert was raised since the level started.
    int raised() const { return raised_; }

private:
    float left_ = 0;
    int raised_ = 0;
};

} // namespace mk::content
