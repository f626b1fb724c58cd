#pragma once
#include "platform/core/World.h"

namespace mk {
class GameObject;
class SandboxAdScreen;
} // namespace mk

namespace mk::content {

/// The test-ad card of the sandbox ad networks: a kept canvas drawn above every other, with
/// the card, the countdown and the close button; its SandboxAdScreen goes on `hub`.
class AdScreenOverlay {
public:
    static SandboxAdScreen* build(World& w, GameObject* hub);
};

} // namespace mk::content
