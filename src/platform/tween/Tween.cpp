/*
 * Runs animations as components: start turns arguments into settings and attaches a Tween, and
 * each onUpdate feeds the frame's time to advance, which waits out the delay, calls begin, then
 * applies eased progress through track_ until endLeg finishes or loops. Every Tween in memory also
 * sits in one shared list at its slot_, which the scene-wide calls walk; calls for one object walk
 * its components instead. Callbacks run in the middle of a step and may stop the tween, so
 * finished_ is tested again after onStart and the last onUpdate.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SlabPool.h"
#include "platform/core/World.h"

namespace mk {

MK_METHODS(Tween)

namespace {

// Every tween in memory, so scene-wide pause and stop need no search of the world.
std::vector<Tween*>& allTweens() {
    static std::vector<Tween*> list = [] {
        std::vector<Tween*> l;
        l.reserve(256); // room taken at load, so a tween started in play does not grow it
        return l;
    }();
    return list;
}
// The list and the tweens' own blocks are made at load, not by the first tween of a level.
[[maybe_unused]] const bool tweenListMade = (allTweens(), SlabPool::stock(sizeof(Tween)), true);

// Tweens that fight over the same property share a group; value tweens have none.
int groupOf(TweenKind kind) {
    switch (kind) {
    case TweenKind::move:
    case TweenKind::path:
        return 0;
    case TweenKind::scale:
        return 1;
    case TweenKind::rotate:
        return 2;
    case TweenKind::fade:
        return 3;
    case TweenKind::value:
        break;
    }
    return -1;
}

// The axes a tween claims within its group, 0 when it has none. A rotation with any axis claims
// them all, so rotations about two different axes still conflict.
std::uint8_t axesTouched(const TweenSettings& s) {
    if (s.kind == TweenKind::move || s.kind == TweenKind::scale) return s.axes;
    if (s.kind == TweenKind::rotate) return s.axes ? TweenSettings::kAllAxes : 0;
    if (s.kind == TweenKind::path) return s.path.empty() ? 0 : TweenSettings::kAllAxes;
    return TweenSettings::kAllAxes;
}

template <class Fn> void forEachTweenOf(GameObject* go, Fn&& fn) {
    if (!go) return;
    const auto& comps = go->components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (auto* t = dynamic_cast<Tween*>(comps[i].get())) fn(*t);
}

} // namespace

Tween::Tween(TweenSettings spec) : spec_(std::move(spec)), delayLeft_(spec_.delay) {
    slot_ = allTweens().size();
    allTweens().push_back(this);
}

Tween::Tween(const Tween& other)
    : Behaviour(other), spec_(other.spec_), track_(other.track_), delayLeft_(other.delayLeft_),
      elapsed_(other.elapsed_), begun_(other.begun_), forward_(other.forward_), paused_(other.paused_),
      finished_(other.finished_) {
    // A copy needs its own slot; with the source's, the destructor would remove the wrong entry.
    slot_ = allTweens().size();
    allTweens().push_back(this);
}

// Removes in constant time: the last tween takes over this one's slot and learns its new index.
// With four tweens, destroying the one in slot 1 moves the one from slot 3 there and leaves three.
// When this is itself the last, it is written over itself and popped.
Tween::~Tween() {
    auto& list = allTweens();
    Tween* moved = list.back();
    list[slot_] = moved;
    moved->slot_ = slot_;
    list.pop_back();
}

// ---------------------------------------------------------------- making

Tween* Tween::start(GameObject* go, TweenKind kind, bool from, const TweenArgs& args, const char* op) {
    if (!go) {
        Log::warn(std::string("Tween ") + op + ": no object to tween");
        return nullptr;
    }
    Tween* t = go->addComponent<Tween>(TweenSettings::read(kind, from, args, op, go->name()));
    // A from tween is prepared at once, before any delay, which is why begin skips track_.begin
    // for it.
    if (from) t->track_.prepareFrom(*go, t->spec_);
    return t;
}

Tween* Tween::moveTo(GameObject* go, const TweenArgs& args) {
    return start(go, args.find("path") ? TweenKind::path : TweenKind::move, false, args, "moveTo");
}
Tween* Tween::moveFrom(GameObject* go, const TweenArgs& args) {
    return start(go, TweenKind::move, true, args, "moveFrom");
}
Tween* Tween::scaleTo(GameObject* go, const TweenArgs& args) {
    return start(go, TweenKind::scale, false, args, "scaleTo");
}
Tween* Tween::scaleFrom(GameObject* go, const TweenArgs& args) {
    return start(go, TweenKind::scale, true, args, "scaleFrom");
}
Tween* Tween::rotateTo(GameObject* go, const TweenArgs& args) {
    return start(go, TweenKind::rotate, false, args, "rotateTo");
}
Tween* Tween::rotateFrom(GameObject* go, const TweenArgs& args) {
    return start(go, TweenKind::rotate, true, args, "rotateFrom");
}
Tween* Tween::valueTo(GameObject* go, const TweenArgs& args) {
    return start(go, TweenKind::value, false, args, "valueTo");
}
Tween* Tween::fadeTo(GameObject* go, const TweenArgs& args) {
    return start(go, TweenKind::fade, false, args, "fadeTo");
}
Tween* Tween::fadeFrom(GameObject* go, const TweenArgs& args) {
    return start(go, TweenKind::fade, true, args, "fadeFrom");
}

// ---------------------------------------------------------------- control

template <class Fn> void Tween::forEachLive(Fn&& fn) {
    auto& list = allTweens();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Tween* t = list[i];
        // The constructors add to the list before a tween is known to be in play, so those without
        // an object or on a template are passed over.
        if (t->gameObject() && !t->gameObject()->isTemplate()) fn(*t);
    }
}

void Tween::stop(GameObject* go) {
    forEachTweenOf(go, [](Tween& t) { t.stopHere(); });
}

void Tween::stop(GameObject* go, std::string_view name) {
    forEachTweenOf(go, [&](Tween& t) {
        if (t.spec_.name == name) t.stopHere();
    });
}

void Tween::stopInChildren(GameObject* go) {
    if (!go) return;
    stop(go);
    for (Transform* c : go->transform()->children()) stopInChildren(c->gameObject());
}

void Tween::stopAll() {
    forEachLive([](Tween& t) { t.stopHere(); });
}

void Tween::pause(GameObject* go) {
    forEachTweenOf(go, [](Tween& t) { t.paused_ = true; });
}

void Tween::resume(GameObject* go) {
    forEachTweenOf(go, [](Tween& t) { t.paused_ = false; });
}

void Tween::pauseAll() {
    forEachLive([](Tween& t) { t.paused_ = true; });
}

void Tween::resumeAll() {
    forEachLive([](Tween& t) { t.paused_ = false; });
}

int Tween::count(GameObject* go) {
    int n = 0;
    forEachTweenOf(go, [&](Tween& t) { n += t.running() ? 1 : 0; });
    return n;
}

int Tween::countAll() {
    int n = 0;
    forEachLive([&](Tween& t) { n += t.running() ? 1 : 0; });
    return n;
}

// Paused tweens and those still in their delay count as running.
bool Tween::running() const {
    return !finished_ && !destroyed();
}

void Tween::stopHere() {
    if (finished_) return;
    finished_ = true;
    removeSelf();
}

void Tween::removeSelf() {
    if (gameObject() && !destroyed()) gameObject()->world().destroy(this);
}

// ---------------------------------------------------------------- stepping

void Tween::onUpdate() {
    if (finished_) {
        removeSelf(); // a copy of a finished tween
        return;
    }
    // Checked ahead of advance, so a pause holds the delay as well as the motion.
    if (paused_) return;
    advance(spec_.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Tween::advance(float dt) {
    if (!(dt > 0.0f)) return; // frozen time changes nothing, not even the start
    if (!begun_) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // The part of the frame past the delay goes to the motion: with 0.1 s left and a 0.25 s
        // frame, delayLeft_ becomes -0.15 and the tween starts 0.15 s in.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
        begin();
        if (finished_) return;
    }
    elapsed_ += dt;
    if (elapsed_ >= spec_.time) {
        endLeg();
        return;
    }
    // Reached only while elapsed_ is below the time, so the division never sees a zero time.
    float p = easing::evaluate(spec_.ease, elapsed_ / spec_.time);
    GameObject& go = *gameObject();
    // The backward leg mirrors the eased value, not the time: a p of 0.25 is applied as 0.75.
    Value now = track_.apply(go, spec_, forward_ ? p : 1.0f - p);
    spec_.onUpdate.fire(go, now);
}

void Tween::begin() {
    begun_ = true;
    GameObject& go = *gameObject();
    if (!spec_.from) track_.begin(go, spec_);
    stopRivals();
    spec_.onStart.fire(go, spec_.onStart.params);
}

void Tween::endLeg() {
    GameObject& go = *gameObject();
    Value last = track_.apply(go, spec_, forward_ ? 1.0f : 0.0f);
    spec_.onUpdate.fire(go, last);
    // A tween stopped by its own onUpdate gets no onComplete.
    if (finished_) return;
    if (spec_.loop == LoopType::none) {
        finished_ = true;
        removeSelf();
    } else {
        // the time left over runs on into the next leg
        elapsed_ = std::fmod(elapsed_, spec_.time);
        if (spec_.loop == LoopType::pingPong) forward_ = !forward_;
    }
    // Looping tweens fire this at the end of each leg. A tween without a loop is already marked
    // finished, so count leaves it out during the callback.
    spec_.onComplete.fire(go, spec_.onComplete.params);
}

// Only begun tweens can be rivals, so the later starter wins: one waiting out its delay is left
// alone, and when it begins it stops the one in progress. Moves on separate axes have no mask bit
// in common and run together.
bool Tween::rivals(const Tween& other) const {
    if (&other == this || !other.begun_ || !other.running()) return false;
    int g = groupOf(spec_.kind);
    return g >= 0 && g == groupOf(other.spec_.kind) && (axesTouched(spec_) & axesTouched(other.spec_)) != 0;
}

void Tween::stopRivals() {
    forEachTweenOf(gameObject(), [&](Tween& t) {
        if (rivals(t)) t.stopHere();
    });
}

} // namespace mk
