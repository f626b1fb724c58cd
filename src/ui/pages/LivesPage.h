#pragma once
#include "platform/core/Ref.h"
#include "ui/pages/Page.h"

namespace mk {

class Text;

/// The lives page; what it shows is up to the scene, and lives cannot be bought here.
class LivesPage : public Page {
    MK_COMPONENT(LivesPage, Page)
public:
    Ref<Text> LivesCount;

    /// Lives are not sold for videos: the button does nothing.
    void WatchVideoGetLives() {}
    /// Nor refilled: the button does nothing.
    void RefillLives() {}
};

} // namespace mk
