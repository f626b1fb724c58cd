#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// The test menu: pick a level, then a gun, and play it in the test scene "Dummy".
class Dummylevelselection : public Behaviour {
    MK_COMPONENT(Dummylevelselection, Behaviour)
public:
    Ref<GameObject> Lvlselection;
    Ref<GameObject> Gunselection;
    Ref<GameObject> loadingset;

    void onStart() override;
    void selectlevel(int indexnumber);
    void Gunselected(int indexvalue);
};

} // namespace mk
