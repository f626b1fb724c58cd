#pragma once
#include "ads/core/AdManager.h"
#include "content/screens/UiKit.h"

namespace mk {
class MiniVideoAdController;
} // namespace mk

namespace mk::content {

/// A mini video tile of a page: a framed picture (16:9 inside a frame of 256 x 151) under a "MORE GAMES"
/// caption, tapped to open the promoted game. Its controller stays on the page; the tile shows when it has a
/// video.
class MiniVideoTile {
public:
    static MiniVideoAdController* build(World& w, Transform* page, AdManager::PageType pageType, Place place);
};

} // namespace mk::content
