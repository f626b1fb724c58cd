#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// A wave of objects: makes its copies in a row along z, hides them, then shows them one
/// by one, the farthest first, every `Generatetimeinterval` seconds.
class Wavegenerator : public Behaviour {
    MK_COMPONENT(Wavegenerator, Behaviour)
public:
    /// Gap between copies along world z.
    static constexpr float kSpacing = 0.5f;

    Ref<GameObject> Waveobj;
    /// Copies to make; the reveal counts it down to 0.
    int Maximumcount = 5;
    /// Seconds between two reveals.
    float Generatetimeinterval = 2;
    std::vector<Ref<GameObject>> Allinstanceobjs;

    void onCreate() override;
    void Hideall();
    /// One reveal step.
    void Sendmessagetowaveobj();
};

} // namespace mk
