#pragma once
#include "ui/pages/Page.h"

namespace mk {

/// The level selection page. Its static current level names the level being played
/// across scenes.
class LevelselectionPage : public Page {
    MK_COMPONENT(LevelselectionPage, Page)
public:
    static int CurrentLevel;
};

} // namespace mk
