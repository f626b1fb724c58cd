/*
 * Builds a row of copies of Waveobj, then reveals them in turn. onCreate makes them and schedules
 * Hideall, which switches them off and starts the chain of Sendmessagetowaveobj calls, each
 * scheduling the next until Maximumcount reaches 0.
 */
#include "game/targets/Wavegenerator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mk {

MK_METHODS(Wavegenerator, MK_METHOD(Wavegenerator, Hideall), MK_METHOD(Wavegenerator, Sendmessagetowaveobj))

void Wavegenerator::onCreate() {
    const GameObject* tpl = Waveobj.get();
    if (!tpl || Maximumcount < 1) {
        Log::warn("Wavegenerator on " + gameObject()->name() + " has nothing to make");
        Maximumcount = 0;
        return;
    }
    World& w = gameObject()->world();
    const Transform* own = transform();
    for (int i = 0; i < Maximumcount; ++i) {
        // Five copies sit at 0, 0.5, 1, 1.5 and 2 units past this object.
        const Vec3 at = own->position() + Vec3{0, 0, kSpacing * static_cast<float>(i)};
        Allinstanceobjs.emplace_back(w.instantiate(*tpl, at, own->rotation(), own->parent()));
    }
    invoke("Hideall", 0.01f);
}

void Wavegenerator::Hideall() {
    for (auto& o : Allinstanceobjs)
        if (GameObject* g = o.get()) g->setActive(false);
    Sendmessagetowaveobj();
}

void Wavegenerator::Sendmessagetowaveobj() {
    if (Maximumcount <= 0) return;
    // The count is also the index: from 5 it shows copy 4 at once, then copy 3 an interval later,
    // and copy 0 last, after four intervals.
    --Maximumcount;
    if (static_cast<std::size_t>(Maximumcount) < Allinstanceobjs.size())
        if (GameObject* g = Allinstanceobjs[static_cast<std::size_t>(Maximumcount)].get()) g->setActive(true);
    if (Maximumcount > 0) invoke("Sendmessagetowaveobj", Generatetimeinterval);
}

} // namespace mk
