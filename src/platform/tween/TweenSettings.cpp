/*
 * Turns a list of key/value pairs into the settings of one tween. A Reader applies the pairs in
 * the order written, logging the ones it cannot use and carrying on, so settings come back
 * whatever the input. Checks that involve more than one pair, such as matching "from" with "to" or
 * a loop with its time, wait until the whole list has been read, because keys may come in any
 * order.
 */
#include "platform/tween/TweenSettings.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/CaseInsensitive.h"
#include "platform/tween/TweenKey.h"

namespace mk {

namespace {

// Tells whether a key means something for this kind of tween. Keys shared by all kinds, such as
// "time" or "name", fall to the default, so a new key that suits only some kinds needs its own
// case here or it is accepted everywhere.
bool keyFits(TweenKind kind, TweenKey key) {
    switch (key) {
    case TweenKey::x:
    case TweenKey::y:
    case TweenKey::z:
        return kind == TweenKind::move || kind == TweenKind::scale || kind == TweenKind::rotate;
    case TweenKey::position:
        return kind == TweenKind::move;
    case TweenKey::scale:
        return kind == TweenKind::scale;
    case TweenKey::rotation:
        return kind == TweenKind::rotate;
    case TweenKey::path:
        return kind == TweenKind::path;
    case TweenKey::from:
    case TweenKey::to:
        return kind == TweenKind::value;
    case TweenKey::alpha:
    case TweenKey::includeChildren:
        return kind == TweenKind::fade;
    default:
        return true;
    }
}

std::optional<LoopType> loopFromName(std::string_view s) {
    if (detail::equalsIgnoringCase(s, "none")) return LoopType::none;
    if (detail::equalsIgnoringCase(s, "loop")) return LoopType::loop;
    if (detail::equalsIgnoringCase(s, "pingpong")) return LoopType::pingPong;
    return std::nullopt;
}

// A number, vector or colour spread over four floats, so both ends of a value tween have one form.
// The shape records which type it came from, and lanes that type lacks stay 0.
struct Lanes {
    TweenValueShape shape;
    std::array<float, 4> v{};
};

// Vec2 (3, 4) becomes {3, 4, 0, 0} with shape vec2. A type with no lanes, such as a string, gives
// nothing, which apply() reports as a wrong type.
std::optional<Lanes> lanesOf(const TweenValue& value) {
    if (value.isNumber()) return Lanes{TweenValueShape::number, {value.number(), 0, 0, 0}};
    if (auto p = value.get<Vec2>()) return Lanes{TweenValueShape::vec2, {p->x, p->y, 0, 0}};
    if (auto p = value.get<Vec3>()) return Lanes{TweenValueShape::vec3, {p->x, p->y, p->z, 0}};
    if (auto p = value.get<Color>()) return Lanes{TweenValueShape::colour, {p->r, p->g, p->b, p->a}};
    return std::nullopt;
}

// Writes pairs into the settings it was given. It keeps only a reference and two views, so the
// settings and both names must outlive it.
class Reader {
public:
    Reader(TweenSettings& spec, std::string_view operation, std::string_view objectName)
        : spec_(spec), op_(operation), obj_(objectName) {}

    void warn(std::string_view what) const {
        Log::warn("Tween " + std::string(op_) + " on \"" + std::string(obj_) + "\": " + std::string(what));
    }

    // A pair must pass three tests in turn: the key is known, it fits the kind, and apply()
    // accepts the value. The first failure logs one warning, quoting the key as written, and ends
    // the work on that pair.
    void read(const TweenArg& a) {
        const std::string_view written = a.key.text();
        std::optional<TweenKey> key = a.key.known();
        if (!key) {
            warn("unknown key \"" + std::string(written) + "\" ignored");
            return;
        }
        if (!keyFits(spec_.kind, *key)) {
            warn("key \"" + std::string(written) + "\" does not apply here; ignored");
            return;
        }
        if (!apply(*key, a.value))
            warn("key \"" + std::string(written) + "\" cannot take a " + std::string(a.value.kindName()) +
                 "; ignored");
    }

    // Both ends are held here rather than in the settings, since their shapes can only be compared
    // once all pairs are read.
    std::optional<Lanes> fromLanes, toLanes;
    // Alpha 0 is a valid goal, so the number alone cannot show that "alpha" was left out.
    bool alphaSet = false;

private:
    // False when the value has the wrong type for the key.
    bool apply(TweenKey key, const TweenValue& v) {
        switch (key) {
        case TweenKey::x:
            return axis(0, TweenSettings::kAxisX, v);
        case TweenKey::y:
            return axis(1, TweenSettings::kAxisY, v);
        case TweenKey::z:
            return axis(2, TweenSettings::kAxisZ, v);
        case TweenKey::position:
        case TweenKey::rotation:
        case TweenKey::scale:
            // The three whole-vector keys can share one target because keyFits() has let through
            // only the one for this kind.
            if (auto p = v.get<Vec3>()) {
                spec_.target = *p;
            } else if (key == TweenKey::scale && v.isNumber()) {
                // A single number scales evenly: 2 gives (2, 2, 2).
                spec_.target = Vec3::one() * v.number();
            } else {
                return false;
            }
            // Order matters between whole vectors and single axes: position (1, 2, 3) and then "y"
            // 5 gives (1, 5, 3), while the reverse order gives (1, 2, 3).
            spec_.axes = TweenSettings::kAllAxes;
            return true;
        case TweenKey::path:
            if (auto p = v.get<std::vector<Vec3>>()) {
                spec_.path = *p;
                return true;
            }
            return false;
        case TweenKey::from:
            return (fromLanes = lanesOf(v)).has_value();
        case TweenKey::to:
            return (toLanes = lanesOf(v)).has_value();
        case TweenKey::alpha:
            alphaSet = v.isNumber();
            return number(v, spec_.alpha);
        case TweenKey::time:
            return duration(v, spec_.time);
        case TweenKey::delay:
            return duration(v, spec_.delay);
        case TweenKey::includeChildren:
            return flag(v, spec_.includeChildren);
        case TweenKey::isLocal:
            return flag(v, spec_.local);
        case TweenKey::ignoreTimeScale:
            return flag(v, spec_.ignoreTimeScale);
        case TweenKey::easeType:
            return ease(v);
        case TweenKey::loopType:
            return loop(v);
        case TweenKey::onStart:
            return text(v, spec_.onStart.method);
        case TweenKey::onUpdate:
            return text(v, spec_.onUpdate.method);
        case TweenKey::onComplete:
            return text(v, spec_.onComplete.method);
        case TweenKey::name:
            return text(v, spec_.name);
        case TweenKey::onStartTarget:
            return target(v, spec_.onStart);
        case TweenKey::onUpdateTarget:
            return target(v, spec_.onUpdate);
        case TweenKey::onCompleteTarget:
            return target(v, spec_.onComplete);
        case TweenKey::onStartParams:
            return params(v, spec_.onStart);
        case TweenKey::onCompleteParams:
            return params(v, spec_.onComplete);
        }
        return false;
    }

    bool axis(int i, std::uint8_t bit, const TweenValue& v) {
        if (!v.isNumber()) return false;
        (i == 0 ? spec_.target.x : i == 1 ? spec_.target.y : spec_.target.z) = v.number();
        // Bits add up, so "x" and "z" together mark two axes and leave y unmarked. A mask of 0
        // later means that no goal was given.
        spec_.axes |= bit;
        return true;
    }
    static bool number(const TweenValue& v, float& out) {
        if (!v.isNumber()) return false;
        out = v.number();
        return true;
    }
    bool duration(const TweenValue& v, float& out) const {
        if (!v.isNumber()) return false;
        float s = v.number();
        // Written as a negation so that NaN is caught along with negative numbers, since comparing
        // NaN with anything is false. Infinity passes that test and needs its own.
        if (!(s >= 0.0f) || std::isinf(s)) {
            warn("a time of " + std::to_string(s) + " s is not usable; 0 is used");
            s = 0.0f;
        }
        out = s;
        return true;
    }
    static bool flag(const TweenValue& v, bool& out) {
        const bool* p = v.get<bool>();
        if (!p) return false;
        out = *p;
        return true;
    }
    static bool text(const TweenValue& v, std::string& out) {
        const std::string* p = v.get<std::string>();
        if (!p) return false;
        out = *p;
        return true;
    }
    bool target(const TweenValue& v, TweenCallback& cb) const {
        GameObject* const* p = v.get<GameObject*>();
        if (!p) return false;
        if (!*p) {
            warn("a callback target is null; the tweened object is used");
            // The type was right and the problem is already logged; returning false would make
            // read() add a second, misleading warning.
            return true;
        }
        cb.target = *p;
        cb.hasTarget = true;
        return true;
    }
    static bool params(const TweenValue& v, TweenCallback& cb) {
        Value made = v.toValue();
        // A value that converts to none is refused as a wrong type, and the params already held
        // stay.
        if (made.isNone()) return false;
        cb.params = made;
        return true;
    }
    bool ease(const TweenValue& v) {
        if (auto p = v.get<Ease>()) {
            spec_.ease = *p;
        } else if (auto s = v.get<std::string>()) {
            if (auto e = easing::fromName(*s)) {
                spec_.ease = *e;
            } else {
                warn("unknown ease \"" + *s + "\"; linear is used");
                // A misspelt name gives linear, not the default ease. An integer out of range is
                // instead refused below as a wrong type and leaves the ease as it was.
                spec_.ease = Ease::linear;
            }
        } else if (auto i = v.get<int>(); i && *i >= 0 && *i < easing::kCount) {
            spec_.ease = static_cast<Ease>(*i);
        } else {
            return false;
        }
        return true;
    }
    bool loop(const TweenValue& v) {
        if (auto p = v.get<LoopType>()) {
            spec_.loop = *p;
        } else if (auto s = v.get<std::string>()) {
            auto l = loopFromName(*s);
            if (!l) {
                warn("unknown loop type \"" + *s + "\"; none is used");
                return true;
            }
            spec_.loop = *l;
        } else if (auto i = v.get<int>(); i && *i >= 0 && *i <= 2) {
            // The integer is taken as the enum's own value; anything outside 0 to 2 is refused
            // before the cast.
            spec_.loop = static_cast<LoopType>(*i);
        } else {
            return false;
        }
        return true;
    }

    TweenSettings& spec_;
    std::string_view op_;
    std::string_view obj_;
};

} // namespace

TweenSettings TweenSettings::read(TweenKind kind, bool from, const TweenArgs& args,
                                  std::string_view operation, std::string_view objectName) {
    TweenSettings spec;
    spec.kind = kind;
    spec.from = from;
    Reader reader(spec, operation, objectName);
    // Pairs are applied front to back, so a later duplicate overwrites an earlier one.
    for (const TweenArg& a : args.pairs()) reader.read(a);

    switch (kind) {
    case TweenKind::move:
    case TweenKind::scale:
    case TweenKind::rotate:
        if (spec.axes == 0)
            reader.warn("nothing to tween (no \"x\", \"y\", \"z\" or whole vector); only waits");
        break;
    case TweenKind::path:
        if (spec.path.empty()) reader.warn("the path has no points; only waits");
        break;
    case TweenKind::fade:
        if (!reader.alphaSet) reader.warn("no \"alpha\"; 0 is used");
        break;
    case TweenKind::value: {
        if (!reader.fromLanes && !reader.toLanes) {
            reader.warn("no \"from\" or \"to\"; only waits");
            break;
        }
        if (!reader.fromLanes || !reader.toLanes) {
            reader.warn(std::string("no \"") + (reader.fromLanes ? "to" : "from") +
                        "\"; the value stays put");
        } else if (reader.fromLanes->shape != reader.toLanes->shape) {
            reader.warn("\"from\" and \"to\" are of different kinds; the value stays at \"to\"");
            // Dropping "from" makes the code below use "to" for both ends: from 1 and to Vec2 (3,
            // 4) gives {3, 4, 0, 0} twice, with shape vec2.
            reader.fromLanes.reset();
        }
        // A missing end is filled from the other, so "from" 5 alone runs from 5 to 5. At least one
        // is present, as the case has already ended when both are missing.
        const Lanes& to = reader.toLanes ? *reader.toLanes : *reader.fromLanes;
        const Lanes& start = reader.fromLanes ? *reader.fromLanes : to;
        spec.shape = to.shape;
        spec.fromLanes = start.v;
        spec.toLanes = to.v;
        break;
    }
    }
    // This has to follow the pairs, as "looptype" may come before "time". Unusable times have
    // become 0 by now, so a loop with time -2 also ends up running once.
    if (spec.loop != LoopType::none && spec.time <= 0.0f) {
        reader.warn("a looping tween needs a time above 0; it runs once");
        spec.loop = LoopType::none;
    }
    return spec;
}

} // namespace mk
