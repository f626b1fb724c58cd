#pragma once
#include "platform/core/World.h"

namespace mk {
class GameObject;
class GameAdController;
} // namespace mk

namespace mk::content {

/// The house video ad's overlay: a kept canvas at the overlay service's video layer with the
/// video fitted on black (a tap on it opens the promoted game) and the close button in its
/// filling ring at the top right. The VideoController that plays into it goes on `hub`.
class HouseVideoOverlay {
public:
    static GameAdController* build(World& w, GameObject* hub);
};

} // namespace mk::content
