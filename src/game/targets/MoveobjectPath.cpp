/*
 * Carries an object along a list of points. The start detaches the points, picks the first index
 * and places the object there; each physics step then moves it towards the current point, and on
 * arrival chooseNext selects another according to the reverse, loop and teleport flags.
 */
#include "game/targets/MoveobjectPath.h"

#include "game/weapons/playercontroller.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/math/MathUtil.h"

namespace mk {

MK_METHODS(Moveobject)

Transform* Moveobject::pointAt(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= points.size()) return nullptr;
    return points[static_cast<std::size_t>(i)].get();
}

void Moveobject::onStart() {
    if (points.empty()) {
        Log::warn("Moveobject on " + gameObject()->name() + " has no points; it stays where it is");
        return;
    }
    // the path stays put in the world while the object (and whatever carries it) moves
    for (auto& p : points)
        if (Transform* t = p.get()) t->detach();
    const int last = static_cast<int>(points.size()) - 1;
    switch (Currentpoint) {
    case Pointselection::Default:
        Indexvalue = count = 0;
        break;
    case Pointselection::Random:
        // The upper bound is exclusive, hence last + 1.
        Indexvalue = count = Random::range(0, last + 1);
        break;
    case Pointselection::Custom:
        // Indexvalue itself is left unclamped; with three points a value of 7 starts at index 2.
        count = math::clamp(Indexvalue, 0, last);
        break;
    }
    if (Transform* at = pointAt(count)) transform()->setPosition(at->position());
    // Scales Speed once for the object's life: 2 becomes something from 1.5 to 2.
    if (Currentobjspeedstats == Speedstats::Random) Speed *= Random::range(0.75f, 1.0f);
}

void Moveobject::chooseNext() {
    const int last = static_cast<int>(points.size()) - 1;
    if (Isreverse) {
        // With a single point both ends coincide and count would step to 1, outside the list.
        if (last == 0) return;
        // Three points give 0, 1, 2, 1, 0, 1: the flag turns on at index 2 and off again at 0.
        if (!Reachedmaxnode && count >= last) Reachedmaxnode = true;
        if (Reachedmaxnode && count <= 0) Reachedmaxnode = false;
        count += Reachedmaxnode ? -1 : 1;
        return;
    }
    if (count < last) {
        ++count;
        return;
    }
    // Without looping, count stays on the last point and the object rests there.
    if (!Isloop) return;
    count = 0;
    if (Isteleportype)
        if (Transform* first = pointAt(0)) transform()->setPosition(first->position());
}

void Moveobject::onFixedStep() {
    if (points.empty() || playercontroller::Showinghitcamera) return;
    Transform* next = pointAt(count);
    // Count advances only on arrival, so a point that is gone holds the object where it is.
    if (!next) return;
    if (Vec3::distance(transform()->position(), next->position()) < kArrived) {
        chooseNext();
        next = pointAt(count);
        if (!next) return;
    }
    const float step = Time::fixedDeltaTime();
    const Vec3 goal = next->position();
    transform()->setPosition(Vec3::moveTowards(transform()->position(), goal, Speed * step));
    if (!Checkrotation) return;
    Dir = goal - transform()->position();
    // The step length is the slerp share, so 0.02 s turns it 2% of the remaining angle.
    if (Dir.sqrLength() > 1e-8f)
        transform()->setRotation(Quat::slerp(transform()->rotation(), Quat::lookRotation(Dir), step));
}

} // namespace mk
