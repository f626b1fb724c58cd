#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// Shows only the container of the chosen level ("LEVEL" followed by its number).
class Levelshandler : public Behaviour {
    MK_COMPONENT(Levelshandler, Behaviour)
public:
    std::vector<Ref<GameObject>> Alllevelscontainer;
    /// A request to rename the containers LEVEL1, LEVEL2, ... in array order (a scene tool).
    bool Checknow = false;

    void onCreate() override;
    void onUpdate() override;

    /// The handler of the running level scene, if it has one.
    static Ref<Levelshandler> current;
    /// The chosen level's container was found and carries its stage (score and bullets).
    bool stageFound() const { return stageFound_; }

private:
    bool stageFound_ = false;
};

} // namespace mk
