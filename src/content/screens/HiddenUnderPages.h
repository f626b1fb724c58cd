#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk::content {

/// Shrinks its object to nothing while any of `pages` is open: a part of the HUD that a page's
/// title would stand on, seen through the page's dimming, is put away under it.
class HiddenUnderPages : public Behaviour {
    MK_COMPONENT(HiddenUnderPages, Behaviour)
public:
    std::vector<Ref<GameObject>> pages;

    void onLateUpdate() override;

private:
    bool hidden_ = false;
};

} // namespace mk::content
