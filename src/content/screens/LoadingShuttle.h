#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {
class Image;
class LoadingPage;
} // namespace mk

namespace mk::content {

/// While its loading page is up with no load running yet (the first scene waits for the ad
/// documents and the menu ad), a short block sweeps to and fro along the bar's track, so the
/// wait reads as work going on; once a load runs, the bar's fill tells the truth and the block
/// goes. Sits on the track; it runs on unscaled time, as an overlay may hold the clock.
class LoadingShuttle : public Behaviour {
    MK_COMPONENT(LoadingShuttle, Behaviour)
public:
    Ref<LoadingPage> page;
    Ref<Image> shuttle;
    /// Seconds for one sweep from one end of the track to the other.
    float sweep = 0.9f;

    void onUpdate() override;
};

} // namespace mk::content
