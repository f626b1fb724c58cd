/*
 * Works out the two end values of a tween and writes blends of them to an object. A tween comes in
 * through prepareFrom, where the object's own value becomes the end, or through begin, where it
 * becomes the start. Both fill the same members, which apply then reads for each progress value,
 * so one of them has to run first for every kind except value, whose lanes come straight from the
 * settings. A path is built only in begin.
 */
#include "platform/tween/TweenTrack.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Tintable.h"

namespace mk {

namespace {

// Exact at both ends, so an eased tween lands on its end value to the bit.
float mix(float a, float b, float p) {
    // The formula alone can miss b through rounding: from 100000000 to 1 the float difference
    // rounds to -100000000, and the sum gives 0 instead of 1. Progress outside 0 to 1 is not
    // clamped, so an ease that overshoots carries the value past its end.
    if (p == 1.0f) return b;
    if (p == 0.0f) return a;
    return a + (b - a) * p;
}

Vec3 mix(Vec3 a, Vec3 b, float p) {
    return {mix(a.x, b.x, p), mix(a.y, b.y, p), mix(a.z, b.z, p)};
}

// Axes whose bit is unset keep the base value: with axes 5 (x and z), base (1, 2, 3) and given (7,
// 8, 9) give (7, 2, 9).
Vec3 withAxes(Vec3 base, Vec3 given, std::uint8_t axes) {
    if (axes & TweenSettings::kAxisX) base.x = given.x;
    if (axes & TweenSettings::kAxisY) base.y = given.y;
    if (axes & TweenSettings::kAxisZ) base.z = given.z;
    return base;
}

Tintable* tintableOf(Component* c) {
    return c ? dynamic_cast<Tintable*>(c) : nullptr;
}

// An object's own components are added before those of its children, so the first entry comes from
// the root whenever the root has something to tint. collectFaded relies on that entry for its
// reported alpha.
void gatherTintables(GameObject& go, bool children, std::vector<Component*>& out) {
    for (const auto& c : go.components())
        if (tintableOf(c.get())) out.push_back(c.get());
    if (!children) return;
    for (Transform* t : go.transform()->children()) gatherTintables(*t->gameObject(), true, out);
}

} // namespace

Vec3 TweenTrack::read(const GameObject& go, const TweenSettings& spec) const {
    const Transform& t = *go.transform();
    switch (spec.kind) {
    case TweenKind::scale:
        return t.localScale();
    case TweenKind::rotate:
        return spec.local ? t.localEulerAngles() : t.eulerAngles();
    default:
        return spec.local ? t.localPosition() : t.position();
    }
}

void TweenTrack::write(GameObject& go, const TweenSettings& spec, Vec3 v) const {
    Transform& t = *go.transform();
    switch (spec.kind) {
    case TweenKind::scale:
        t.setLocalScale(v);
        break;
    case TweenKind::rotate:
        if (spec.local)
            t.setLocalEulerAngles(v);
        else
            t.setEulerAngles(v);
        break;
    default:
        if (spec.local)
            t.setLocalPosition(v);
        else
            t.setPosition(v);
        break;
    }
}

void TweenTrack::collectFaded(GameObject& go, const TweenSettings& spec) {
    std::vector<Component*> found;
    gatherTintables(go, spec.includeChildren, found);
    faded_.clear();
    faded_.reserve(found.size());
    for (Component* c : found) {
        float own = tintableOf(c)->tint().a;
        // With an own alpha of 0.8 and a given alpha of 0.2, a "to" fade runs from 0.8 to 0.2 and
        // a "from" fade from 0.2 to 0.8. Each component keeps its own pair, so differing alphas
        // are preserved.
        faded_.push_back({Ref<Component>(c), spec.from ? spec.alpha : own, spec.from ? own : spec.alpha});
    }
    if (faded_.empty()) Log::warn("Tween fade on \"" + go.name() + "\": nothing to fade");
    // One number has to stand for the whole fade in the value apply returns, so the first
    // component's pair is used. With nothing to fade, both ends are the given alpha and the result
    // stays constant.
    alphaStart_ = faded_.empty() ? spec.alpha : faded_.front().start;
    alphaEnd_ = faded_.empty() ? spec.alpha : faded_.front().end;
}

void TweenTrack::prepareFrom(GameObject& go, const TweenSettings& spec) {
    switch (spec.kind) {
    case TweenKind::fade:
        collectFaded(go, spec);
        break;
    case TweenKind::move:
    case TweenKind::scale:
    case TweenKind::rotate:
        // The end is read before anything is written, and the start copies it on axes the tween
        // does not set, so those axes have no distance to cover.
        end_ = read(go, spec);
        start_ = withAxes(end_, spec.target, spec.axes);
        break;
    default:
        return;
    }
    // This must follow the capture above, because it overwrites the very values that were just
    // read as the end.
    apply(go, spec, 0.0f);
}

void TweenTrack::begin(GameObject& go, const TweenSettings& spec) {
    switch (spec.kind) {
    case TweenKind::fade:
        collectFaded(go, spec);
        break;
    case TweenKind::path:
        path_.build(spec.path);
        break;
    case TweenKind::move:
    case TweenKind::scale:
    case TweenKind::rotate:
        start_ = read(go, spec);
        end_ = withAxes(start_, spec.target, spec.axes);
        break;
    case TweenKind::value:
        break;
    }
}

Value TweenTrack::lanesValue(const TweenSettings& spec, float p) const {
    const auto& a = spec.fromLanes;
    const auto& b = spec.toLanes;
    auto lane = [&](std::size_t i) { return mix(a[i], b[i], p); };
    switch (spec.shape) {
    case TweenValueShape::vec2:
        return Vec2{lane(0), lane(1)};
    case TweenValueShape::vec3:
        return Vec3{lane(0), lane(1), lane(2)};
    case TweenValueShape::colour:
        return Color{lane(0), lane(1), lane(2), lane(3)};
    case TweenValueShape::number:
        break;
    }
    return lane(0);
}

Value TweenTrack::apply(GameObject& go, const TweenSettings& spec, float p) {
    switch (spec.kind) {
    case TweenKind::value:
        return lanesValue(spec, p);
    case TweenKind::path: {
        // Without points the object is left where it is and the callback value is empty.
        if (path_.empty()) return {};
        Vec3 v = path_.at(p);
        write(go, spec, v);
        return v;
    }
    case TweenKind::fade:
        // The tint is read again on each call, so colour changes made elsewhere during the fade
        // survive and only alpha is replaced. The written alpha is clamped, while the returned one
        // is not.
        for (const Faded& f : faded_)
            if (Tintable* t = tintableOf(f.target.get()))
                t->setTint(t->tint().withAlpha(math::clamp01(mix(f.start, f.end, p))));
        return mix(alphaStart_, alphaEnd_, p);
    case TweenKind::rotate: {
        if (spec.axes == 0) return {};
        Vec3 v = end_;
        // The end is written as captured, since start plus turn may be a full circle away: from
        // 350 to 10 the turn is 20, which would finish at 370.
        if (p != 1.0f) {
            // the short way round on each axis
            Vec3 turn{math::deltaAngle(start_.x, end_.x), math::deltaAngle(start_.y, end_.y),
                      math::deltaAngle(start_.z, end_.z)};
            v = start_ + turn * p;
        }
        write(go, spec, v);
        return v;
    }
    case TweenKind::move:
    case TweenKind::scale: {
        if (spec.axes == 0) return {};
        // Only the tweened axes are written, so a tween of x and another of y can share an object.
        Vec3 v = withAxes(read(go, spec), mix(start_, end_, p), spec.axes);
        write(go, spec, v);
        return v;
    }
    }
    return {};
}

} // namespace mk
