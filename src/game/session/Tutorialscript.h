#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// The first level's step-by-step help panels; `count` is the step the player reached.
class Tutorialscript : public Behaviour {
    MK_COMPONENT(Tutorialscript, Behaviour)
public:
    static Ref<Tutorialscript> Obj;
    std::vector<Ref<GameObject>> Allobjects;
    int count = 0;

    void onCreate() override;
    void Showhelp(int indexvalue);
    void Hideall();
    void Showcancelshoot();
    void Showfinishtarget();
    void Enableobjects() {}

private:
    void show(int index);
};

} // namespace mk
