#pragma once
#include "platform/core/Behaviour.h"

namespace mk::content {

/// The first scene's only job: on its first frame, go to the menu ("UI") when the game has
/// one, else straight to the level scene of the selected level.
class BootLoader : public Behaviour {
    MK_COMPONENT(BootLoader, Behaviour)
public:
    /// Every launch is a new session: the menu's first Play goes straight into the level.
    void onCreate() override;
    void onStart() override;
};

} // namespace mk::content
