/*
 * Turns the JSON text of a level file into a LevelData, or into one error line that names the
 * field at fault. load() reads the bytes and hands them to parse(), where Walk checks the
 * structure while the parser runs and readLevel() then takes the finished tree apart field by
 * field. The readers report trouble by throwing Fault, which parse() catches, so a level comes out
 * whole or not at all. Spawners are read before movers, drops and props, because those refer to
 * spawners by index.
 */
#include "content/levels/LevelData.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Log.h"
#include "platform/storage/RegularFile.h"

namespace mk::content {

namespace {

using Json = nlohmann::json;

// typeFromName() tries the values 0 to 12, so an object type added past them stays unknown to
// level files until this count is raised.
constexpr int kTypeCount = 13;
// Faults quote the offending value, but only this much of it: a hostile file must not fill the log.
constexpr std::size_t kExcerptChars = 60;
// A path or patrol of more points than this is no stage of ours.
constexpr std::size_t kMaxPoints = 256;

// Thrown only inside this file, turned into the caller's error line.
struct Fault {
    // Path of the field from the root, such as "spawners[2].scale"; parse() puts it between the
    // source name and `what`.
    std::string where;
    std::string what;
};

// Decides whether a name from the file may stand unquoted in an error line. The cast is needed
// because isalnum() is undefined for negative char values.
bool isPlainName(std::string_view s) {
    if (s.empty() || s.size() > 40) return false;
    for (const char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// A text that is cut ends up exactly `limit` long, dots included. `limit` must be at least 3 or
// the subtraction wraps round; the callers pass 60 and 120.
void cutTo(std::string& s, std::size_t limit) {
    if (s.size() <= limit) return;
    s.resize(limit - 3);
    s += "...";
}

// Printable ASCII only, at most about kExcerptChars long: anything else in the text comes out as a
// JSON escape, and a long text is cut between escapes.
std::string quotedText(std::string_view s) {
    // Cutting at 60 bytes may split a UTF-8 character, so the replace handler is needed: the
    // default one would throw on the broken tail.
    const std::string json =
        Json(std::string(s.substr(0, kExcerptChars))).dump(-1, ' ', true, Json::error_handler_t::replace);
    std::string out = "\"";
    bool cut = s.size() > kExcerptChars;
    for (std::size_t i = 1; i + 1 < json.size();) {
        const std::size_t n = json[i] != '\\' ? 1 : json[i + 1] == 'u' ? 6 : 2;
        // JSON lets DEL through raw
        const std::string piece = json[i] == '\x7f' ? "\\u007f" : json.substr(i, n);
        if (out.size() + piece.size() > kExcerptChars) {
            cut = true;
            break;
        }
        out += piece;
        i += n;
    }
    return out + (cut ? "...\"" : "\"");
}

// A short rendering of `v` built within a budget, so a huge or deep value costs no more than a small one.
void sketch(const Json& v, std::string& out, int depth) {
    // The budget is tested between pieces, not within them, so `out` may end a little over it;
    // excerpt() trims the rest.
    if (out.size() > kExcerptChars) return;
    if (v.is_string()) {
        out += quotedText(v.get_ref<const std::string&>());
    } else if (!v.is_structured()) {
        out += v.dump();
    } else if (depth >= 4) {
        // Containers at depth 0 to 3 are opened, and one at depth 4 is only hinted at. This bounds
        // the recursion for values that are deep but short.
        out += v.is_array() ? "[...]" : "{...}";
    } else {
        out += v.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= kExcerptChars; ++it) {
            if (!first) out += ',';
            first = false;
            if (v.is_object()) out += quotedText(it.key()) + ':';
            sketch(*it, out, depth + 1);
        }
        out += v.is_array() ? ']' : '}';
    }
}

std::string excerpt(const Json& v) {
    std::string out;
    sketch(v, out, 0);
    cutTo(out, kExcerptChars);
    return out;
}

// A field name as it may appear in a fault: names from the file are quoted and escaped.
std::string fieldName(std::string_view key) {
    return isPlainName(key) ? std::string(key) : quotedText(key);
}

// Checks the text as the parser walks it: no field twice in one object and no nesting beyond what
// the format uses, both refused before a deep or repeated value is built or silently resolved.
class Walk {
public:
    // The parser calls this at each start, key, value and end. frames_ mirrors the containers now
    // open, innermost last, so that path() can tell where a fault lies. The result is true
    // throughout, since false would make the parser drop the value.
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start:
            // The root arrives with depth 0, so up to kMaxDepth containers may be open inside one
            // another. The throw comes before the push, so the path names the place that holds the
            // refused container.
            if (depth >= LevelData::kMaxDepth)
                throw Fault{path(), "nested deeper than " + std::to_string(LevelData::kMaxDepth) + " levels"};
            frames_.push_back({event == E::array_start, 0, {}, {}});
            break;
        case E::key: {
            Frame& f = frames_.back();
            f.key = parsed.get<std::string>();
            // Without this test the parser would quietly keep just one of the two values. f.key is
            // set first so that path() ends in the repeated name.
            if (!f.keys.insert(f.key).second) throw Fault{path(), "duplicate field"};
            break;
        }
        case E::object_end:
        case E::array_end:
            // The frame is popped before elementDone() runs, because the container that just
            // closed counts as an element of its parent.
            frames_.pop_back();
            elementDone();
            break;
        case E::value:
            elementDone();
            break;
        }
        return true;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
        std::set<std::string, std::less<>> keys;
    };

    // An array's index is the number of elements finished, which is also the index of the one
    // being read. In an object the key tells the place, so nothing is counted.
    void elementDone() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    // For field kind in the second mover the frames give "movers", "[1]" and ".kind", joined to
    // "movers[1].kind". An object whose first key has not come yet adds nothing; the test on
    // `keys` tells that state from a key that is the empty string.
    std::string path() const {
        std::string out;
        for (const Frame& f : frames_) {
            if (f.array)
                out += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty() || !f.keys.empty())
                out += (out.empty() ? "" : ".") + fieldName(f.key);
        }
        if (out.empty()) return "(top)";
        cutTo(out, 2 * kExcerptChars);
        return out;
    }

    std::vector<Frame> frames_;
};

// `where` is a prefix that already ends in a dot, or is empty at the root, so it joins directly
// with the key. The returned reference points into `obj` and must not outlive it.
const Json& required(const Json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) throw Fault{where + key, "missing field"};
    return *it;
}

// Catches misspelt optional fields, which would otherwise be ignored and leave a default in force.
// A field added to a reader must be added to the list that reader passes here too, or files using
// it are refused.
void onlyKnown(const Json& obj, std::initializer_list<const char*> known, const std::string& at) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) throw Fault{at + fieldName(it.key()), "unknown field"};
    }
}

// The parser stores whole numbers from 0 up as unsigned, negative ones as signed, and anything
// with a fraction or exponent as a double. So 3.0 is refused as not being a whole number, while
// 1e30 is reported as out of range.
int integer(const Json& v, const std::string& where, int lowest) {
    constexpr auto kMax = std::numeric_limits<int>::max();
    const auto outOfRange = [&] { return Fault{where, "out of range, got " + excerpt(v)}; };
    if (v.is_number_unsigned()) {
        // Compared as unsigned before the cast to long long below, where a value above that type's
        // maximum would turn negative and be reported as too small.
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)) throw outOfRange();
    } else if (v.is_number_float()) {
        // A whole number too long for 64 bits arrives here as a float.
        const double d = v.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) > kMax) throw outOfRange();
        throw Fault{where, "expected a whole number, got " + excerpt(v)};
    } else if (!v.is_number_integer()) {
        throw Fault{where, "expected a whole number, got " + excerpt(v)};
    }
    const auto n =
        v.is_number_unsigned() ? static_cast<long long>(v.get<std::uint64_t>()) : v.get<long long>();
    // `lowest` is 0 or 1 in the calls here, so together with the upper test that follows, the cast
    // to int cannot change the value.
    if (n < lowest) throw Fault{where, "must be at least " + std::to_string(lowest) + ", got " + excerpt(v)};
    if (n > kMax) throw outOfRange();
    return static_cast<int>(n);
}

// Whole numbers are accepted as well. Both bounds are exclusive: 99999.5 passes and 100000 does
// not. The test is written negated so that a NaN would fail it too.
float number(const Json& v, const std::string& where) {
    if (!v.is_number()) throw Fault{where, "expected a number, got " + excerpt(v)};
    const double d = v.get<double>();
    // a range wider than any stage, and one a float holds
    if (!(d > -1e5 && d < 1e5)) throw Fault{where, "out of range, got " + excerpt(v)};
    return static_cast<float>(d);
}

Vec3 vector3(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) throw Fault{where, "expected [x, y, z], got " + excerpt(v)};
    return {number(v[0], where + "[0]"), number(v[1], where + "[1]"), number(v[2], where + "[2]")};
}

// Reads one entry of `spawners`; optional fields that are absent keep the defaults of SpawnerData.
// Each is tested with contains() first, since operator[] on a const object must not be given a
// missing key.
SpawnerData spawner(const Json& s, const std::string& where) {
    if (!s.is_object()) throw Fault{where, "expected an object, got " + excerpt(s)};
    const std::string at = where + ".";
    onlyKnown(s, {"type", "position", "rotation", "offset", "scale", "maxHits"}, at);
    SpawnerData d;
    const Json& type = required(s, "type", at);
    if (!type.is_string()) throw Fault{at + "type", "expected a name, got " + excerpt(type)};
    auto kind = LevelData::typeFromName(type.get_ref<const std::string&>());
    if (!kind) throw Fault{at + "type", "unknown object type " + excerpt(type)};
    d.type = *kind;
    d.position = vector3(required(s, "position", at), at + "position");
    if (s.contains("rotation")) d.rotation = vector3(s["rotation"], at + "rotation");
    if (s.contains("offset")) d.offset = vector3(s["offset"], at + "offset");
    if (s.contains("scale")) {
        d.scale = number(s["scale"], at + "scale");
        if (!(d.scale > 0)) throw Fault{at + "scale", "must be above 0"};
    }
    if (s.contains("maxHits")) d.maxHits = integer(s["maxHits"], at + "maxHits", 1);
    return d;
}

// Both length tests come before any point is converted, so an overlong list is refused without
// walking it. `least` is 2 for a hostage's patrol and 1 for mover points and balloon spawners.
std::vector<Vec3> points(const Json& v, const std::string& where, std::size_t least) {
    if (!v.is_array() || v.size() < least)
        throw Fault{where,
                    "expected a list of at least " + std::to_string(least) + " [x, y, z], got " + excerpt(v)};
    if (v.size() > kMaxPoints)
        throw Fault{where, std::to_string(v.size()) + " points, more than the " + std::to_string(kMaxPoints) +
                               " a path may have"};
    std::vector<Vec3> out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out.push_back(vector3(v[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

// One of `names`, given by its name; returns its index.
int choice(const Json& v, const std::string& where, std::initializer_list<const char*> names) {
    // Collects the names passed over while searching, so when the loop runs out `all` holds the
    // complete list for the error. The first name gets no comma because i++ still yields 0 there.
    std::string all;
    int i = 0;
    for (const char* n : names) {
        if (v.is_string() && v.get_ref<const std::string&>() == n) return i;
        all += (i++ ? ", " : "") + std::string(n);
    }
    throw Fault{where, "expected one of " + all + ", got " + excerpt(v)};
}

// Tests the float and not the file's double: a number too small for a float, such as 1e-60, has
// become 0 by then and is refused.
float positive(const Json& v, const std::string& where) {
    const float f = number(v, where);
    if (!(f > 0)) throw Fault{where, "must be above 0"};
    return f;
}

HostageData hostage(const Json& h) {
    if (!h.is_object()) throw Fault{"hostage", "expected an object, got " + excerpt(h)};
    const std::string at = "hostage.";
    HostageData d;
    d.position = vector3(required(h, "position", at), at + "position");
    if (h.contains("rotation")) d.rotation = vector3(h["rotation"], at + "rotation");
    if (h.contains("character")) d.character = integer(h["character"], at + "character", 1);
    if (h.contains("animation")) {
        // choice() takes an initializer list, not an array, so a new name has to be added both
        // here and in the list below. Matching is by exact case: "Drive" is accepted, "drive" is
        // not.
        static const char* const names[] = {"idle", "sneakwalk", "jump", "sit", "walk", "sandjump", "Drive"};
        d.animation = names[choice(h["animation"], at + "animation",
                                   {names[0], names[1], names[2], names[3], names[4], names[5], names[6]})];
    }
    if (h.contains("lives")) d.lives = integer(h["lives"], at + "lives", 1);
    if (h.contains("speed")) d.speed = positive(h["speed"], at + "speed");
    if (h.contains("patrol")) d.patrol = points(h["patrol"], at + "patrol", 2);
    onlyKnown(h, {"position", "rotation", "character", "animation", "lives", "speed", "patrol"}, at);
    return d;
}

MoverData mover(const Json& m, const std::string& where, std::size_t spawnerCount) {
    if (!m.is_object()) throw Fault{where, "expected an object, got " + excerpt(m)};
    const std::string at = where + ".";
    MoverData d;
    // The index is cast straight to the enum, so the names must stand in the order of the
    // enumerators of MoverData::Kind. The same holds for `mode` below and for the kinds of props.
    d.kind = static_cast<MoverData::Kind>(
        choice(required(m, "kind", at), at + "kind", {"path", "slide", "flip", "pendulum", "spin", "timed"}));
    d.target = integer(required(m, "target", at), at + "target", 0);
    // integer() has already ruled out negatives, so the cast keeps the value. With 3 spawners the
    // targets 0 to 2 pass and 3 is refused.
    if (static_cast<std::size_t>(d.target) >= spawnerCount)
        throw Fault{at + "target", "there is no spawner " + std::to_string(d.target)};
    // Read whatever the kind, but only the lists for path and pendulum below allow it; on a slide,
    // for instance, a valid speed is then refused as an unknown field.
    if (m.contains("speed")) d.speed = positive(m["speed"], at + "speed");
    switch (d.kind) {
    case MoverData::Kind::Path:
        d.points = points(required(m, "points", at), at + "points", 1);
        if (m.contains("mode"))
            d.mode = static_cast<MoverData::Mode>(
                choice(m["mode"], at + "mode", {"reverse", "loop", "teleport", "once"}));
        onlyKnown(m, {"kind", "target", "points", "speed", "mode"}, at);
        break;
    case MoverData::Kind::Slide:
        d.axis = choice(required(m, "axis", at), at + "axis", {"x", "y", "z"});
        d.from = number(required(m, "from", at), at + "from");
        d.to = number(required(m, "to", at), at + "to");
        if (m.contains("time")) d.time = positive(m["time"], at + "time");
        if (m.contains("middle")) {
            // `axis` is the index choice() returned, so 0 means x. passOver is stored separately
            // because 0 is a valid middle and could not itself show that the field was given.
            if (d.axis != 0) throw Fault{at + "middle", "a pass over a middle is along x only"};
            d.passOver = true;
            d.middle = number(m["middle"], at + "middle");
        }
        if (m.contains("wait")) d.wait = number(m["wait"], at + "wait");
        onlyKnown(m, {"kind", "target", "axis", "from", "to", "time", "middle", "wait"}, at);
        break;
    case MoverData::Kind::Flip:
        onlyKnown(m, {"kind", "target"}, at);
        break;
    case MoverData::Kind::Pendulum:
        if (m.contains("maxAngle")) d.maxAngle = positive(m["maxAngle"], at + "maxAngle");
        onlyKnown(m, {"kind", "target", "maxAngle", "speed"}, at);
        break;
    case MoverData::Kind::Spin:
        d.spin = vector3(required(m, "degreesPerStep", at), at + "degreesPerStep");
        onlyKnown(m, {"kind", "target", "degreesPerStep"}, at);
        break;
    case MoverData::Kind::Timed:
        d.points = points(required(m, "points", at), at + "points", 1);
        d.time = positive(required(m, "time", at), at + "time");
        onlyKnown(m, {"kind", "target", "points", "time"}, at);
        break;
    }
    return d;
}

PropData prop(const Json& v, const std::string& where, const std::vector<SpawnerData>& spawners) {
    if (!v.is_object()) throw Fault{where, "expected an object, got " + excerpt(v)};
    const std::string at = where + ".";
    PropData d;
    d.kind = static_cast<PropData::Kind>(
        choice(required(v, "kind", at), at + "kind",
               {"crate", "barrel", "rock", "hay", "sign", "lamp", "slider", "cones", "windmill", "finish"}));
    d.position = vector3(required(v, "position", at), at + "position");
    if (v.contains("turn")) d.turn = number(v["turn"], at + "turn");
    using K = PropData::Kind;
    switch (d.kind) {
    case K::Sign:
    case K::Lamp:
    case K::Slider:
        // Defaults by kind, set before the file's own values replace them: a sign gets speed 45
        // and span 3, a lamp 2 and 20, a slider 2 and 3.
        d.speed = d.kind == K::Sign ? 45.0f : 2.0f;
        d.span = d.kind == K::Lamp ? 20.0f : 3.0f;
        if (v.contains("speed")) d.speed = positive(v["speed"], at + "speed");
        if (v.contains("span")) d.span = positive(v["span"], at + "span");
        onlyKnown(v, {"kind", "position", "turn", "speed", "span"}, at);
        break;
    case K::Cones:
        if (v.contains("count")) d.count = integer(v["count"], at + "count", 1);
        if (d.count > 32) throw Fault{at + "count", "at most 32 cones"};
        if (v.contains("interval")) d.interval = positive(v["interval"], at + "interval");
        onlyKnown(v, {"kind", "position", "turn", "count", "interval"}, at);
        break;
    case K::Windmill:
        d.trigger = integer(required(v, "trigger", at), at + "trigger", 0);
        if (static_cast<std::size_t>(d.trigger) >= spawners.size())
            throw Fault{at + "trigger", "there is no spawner " + std::to_string(d.trigger)};
        // The range test above has to come first, as it is what makes this subscript valid.
        if (spawners[static_cast<std::size_t>(d.trigger)].type != Objecttype::Bottle)
            throw Fault{at + "trigger", "spawner " + std::to_string(d.trigger) + " is no Bottle"};
        onlyKnown(v, {"kind", "position", "turn", "trigger"}, at);
        break;
    case K::Finish:
        if (v.contains("width")) d.width = positive(v["width"], at + "width");
        onlyKnown(v, {"kind", "position", "turn", "width"}, at);
        break;
    default:
        // Crates, barrels, rocks and hay end here; they have no fields beyond the common ones.
        onlyKnown(v, {"kind", "position", "turn"}, at);
    }
    return d;
}

void balloons(const Json& b, LevelData& d) {
    if (!b.is_object()) throw Fault{"balloons", "expected an object, got " + excerpt(b)};
    onlyKnown(b, {"top", "spawners"}, "balloons.");
    d.balloonSpawners = points(required(b, "spawners", "balloons."), "balloons.spawners", 1);
    d.balloonTop = number(required(b, "top", "balloons."), "balloons.top");
    // A start has to lie strictly below the top: with a top of 10, a y of 9.5 passes and 10 is
    // refused.
    for (std::size_t i = 0; i < d.balloonSpawners.size(); ++i)
        if (!(d.balloonSpawners[i].y < d.balloonTop))
            throw Fault{"balloons.spawners[" + std::to_string(i) + "]", "must start below balloons.top"};
}

Vec3 size3(const Json& v, const std::string& where) {
    const Vec3 s = vector3(v, where);
    if (!(s.x > 0 && s.y > 0 && s.z > 0)) throw Fault{where, "every side must be above 0, got " + excerpt(v)};
    return s;
}

DropData drop(const Json& v, const std::string& where, const std::vector<SpawnerData>& spawners) {
    if (!v.is_object()) throw Fault{where, "expected an object, got " + excerpt(v)};
    const std::string at = where + ".";
    // The fields do not depend on a kind here, so the check can run first; an unknown field is
    // reported ahead of a missing one, unlike in mover() and prop().
    onlyKnown(v, {"trigger", "position", "size"}, at);
    DropData d;
    d.trigger = integer(required(v, "trigger", at), at + "trigger", 0);
    if (static_cast<std::size_t>(d.trigger) >= spawners.size())
        throw Fault{at + "trigger", "there is no spawner " + std::to_string(d.trigger)};
    // only a bursting bottle tells what holds it that it broke
    if (spawners[static_cast<std::size_t>(d.trigger)].type != Objecttype::Bottle)
        throw Fault{at + "trigger", "spawner " + std::to_string(d.trigger) + " is no Bottle"};
    d.position = vector3(required(v, "position", at), at + "position");
    if (v.contains("size")) d.size = size3(v["size"], at + "size");
    return d;
}

AlertData alert(const Json& v, const std::string& where) {
    if (!v.is_object()) throw Fault{where, "expected an object, got " + excerpt(v)};
    const std::string at = where + ".";
    onlyKnown(v, {"position", "size"}, at);
    AlertData d;
    d.position = vector3(required(v, "position", at), at + "position");
    // The size must be given here, whereas a drop may leave it out and keep the default of
    // DropData.
    d.size = size3(required(v, "size", at), at + "size");
    return d;
}

// A list field of at least one and at most `most` entries.
const Json& list(const Json& v, const char* field, const char* what, std::size_t most) {
    // An empty list is refused, so a level without drones, say, has to leave the field out
    // altogether. Handing back `v` lets the caller check and bind in one step.
    if (!v.is_array() || v.empty())
        throw Fault{field, std::string("expected a list of at least one ") + what + ", got " + excerpt(v)};
    if (v.size() > most)
        throw Fault{field, std::to_string(v.size()) + " entries, more than the " + std::to_string(most) +
                               " a level may have"};
    return v;
}

LevelData readLevel(const Json& root) {
    if (!root.is_object()) throw Fault{"(top)", "expected an object, got " + excerpt(root)};
    onlyKnown(root,
              {"level", "targetScore", "bullets", "tutorial", "spawners", "hostage", "movers", "drones",
               "balloons", "drops", "alerts", "props"},
              "");
    LevelData d;
    d.level = integer(required(root, "level", ""), "level", 1);
    d.targetScore = integer(required(root, "targetScore", ""), "targetScore", 1);
    d.bullets = integer(required(root, "bullets", ""), "bullets", 1);
    if (root.contains("tutorial")) {
        if (!root["tutorial"].is_boolean())
            throw Fault{"tutorial", "expected true or false, got " + excerpt(root["tutorial"])};
        d.tutorial = root["tutorial"].get<bool>();
    }
    const Json& spawners =
        list(required(root, "spawners", ""), "spawners", "spawner", LevelData::kMaxSpawners);
    d.spawners.reserve(spawners.size());
    for (std::size_t i = 0; i < spawners.size(); ++i)
        d.spawners.push_back(spawner(spawners[i], "spawners[" + std::to_string(i) + "]"));
    if (root.contains("hostage")) d.hostage = hostage(root["hostage"]);
    if (root.contains("movers")) {
        const Json& movers = root["movers"];
        // Checked by hand and not through list(), so an empty `movers` is accepted where empty
        // drones, drops, alerts or props are not.
        if (!movers.is_array()) throw Fault{"movers", "expected a list, got " + excerpt(movers)};
        if (movers.size() > LevelData::kMaxMovers)
            throw Fault{"movers", std::to_string(movers.size()) + " entries, more than the " +
                                      std::to_string(LevelData::kMaxMovers) + " a level may have"};
        d.movers.reserve(movers.size());
        for (std::size_t i = 0; i < movers.size(); ++i)
            d.movers.push_back(mover(movers[i], "movers[" + std::to_string(i) + "]", d.spawners.size()));
    }
    if (root.contains("drones")) {
        const Json& drones = list(root["drones"], "drones", "drone", LevelData::kMaxSpawners);
        for (std::size_t i = 0; i < drones.size(); ++i) {
            const std::string at = "drones[" + std::to_string(i) + "].";
            if (!drones[i].is_object()) throw Fault{at, "expected an object, got " + excerpt(drones[i])};
            onlyKnown(drones[i], {"position"}, at);
            d.drones.push_back(vector3(required(drones[i], "position", at), at + "position"));
        }
    }
    if (root.contains("balloons")) balloons(root["balloons"], d);
    if (root.contains("drops")) {
        const Json& drops = list(root["drops"], "drops", "drop", LevelData::kMaxDrops);
        std::set<int> triggers;
        for (std::size_t i = 0; i < drops.size(); ++i) {
            const std::string at = "drops[" + std::to_string(i) + "]";
            d.drops.push_back(drop(drops[i], at, d.spawners));
            // a bottle sits under one holder only
            if (!triggers.insert(d.drops.back().trigger).second)
                throw Fault{at + ".trigger",
                            "spawner " + std::to_string(d.drops.back().trigger) + " already triggers a drop"};
        }
    }
    if (root.contains("alerts")) {
        const Json& alerts = list(root["alerts"], "alerts", "alert zone", LevelData::kMaxAlerts);
        for (std::size_t i = 0; i < alerts.size(); ++i)
            d.alerts.push_back(alert(alerts[i], "alerts[" + std::to_string(i) + "]"));
    }
    if (root.contains("props")) {
        const Json& props = list(root["props"], "props", "prop", LevelData::kMaxProps);
        std::set<int> triggers;
        // Starts from the bottles the drops use, so drops must be read before props. If spawner 4
        // triggers a drop, a windmill naming 4 is refused, and so is a second windmill on a bottle
        // the first one took.
        for (const DropData& drop : d.drops) triggers.insert(drop.trigger);
        for (std::size_t i = 0; i < props.size(); ++i) {
            const std::string at = "props[" + std::to_string(i) + "]";
            d.props.push_back(prop(props[i], at, d.spawners));
            // a bottle sits under one holder only: a drop's or a windmill's
            const int t = d.props.back().trigger;
            // A trigger read from the file is at least 0, so the sign test passes over props whose
            // trigger is negative.
            if (t >= 0 && !triggers.insert(t).second)
                throw Fault{at + ".trigger", "spawner " + std::to_string(t) + " already triggers something"};
        }
    }
    return d;
}

} // namespace

// Compares with the names CreateAIobjects gives its types, so renaming a type there makes files
// with the old name fail as an unknown object type.
std::optional<Objecttype> LevelData::typeFromName(std::string_view name) {
    for (int i = 0; i < kTypeCount; ++i) {
        const auto t = static_cast<Objecttype>(i);
        if (name == CreateAIobjects::typeName(t)) return t;
    }
    return std::nullopt;
}

std::optional<LevelData> LevelData::parse(std::string_view text, const std::string& source,
                                          std::string& error) {
    // parse() can be called without load(), so the cap is tested here as well, before the parser
    // sees the text.
    if (text.size() > kMaxFileBytes) {
        error =
            source + ": larger than the " + std::to_string(kMaxFileBytes) + " bytes a level file may have";
        return std::nullopt;
    }
    try {
        // With `false` a syntax error comes back as a discarded value instead of an exception. A
        // Fault thrown by Walk is not affected by that and travels through the parser to the
        // handler below.
        const Json root = Json::parse(text, Walk{}, false);
        if (root.is_discarded()) {
            error = source + ": not valid JSON";
            return std::nullopt;
        }
        return readLevel(root);
    } catch (const Fault& f) {
        error = source + ": " + f.where + ": " + f.what;
        return std::nullopt;
    } catch (const Json::exception&) {
        error = source + ": not valid JSON";
        return std::nullopt;
    }
}

// Logs every failure itself, so a caller that gets nullopt has nothing to add. Faults in the
// content carry the bare file name; a file that cannot be read is logged with the path as given,
// along with the reason.
std::optional<LevelData> LevelData::load(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    std::string why;
    RegularFile::Fault fault = RegularFile::Fault::None;
    // A FIFO or device in an assets copy is refused, never waited on; past the cap nothing is read.
    const auto bytes = RegularFile::read(file, kMaxFileBytes, why, &fault);
    if (!bytes) {
        if (fault == RegularFile::Fault::TooLarge)
            Log::error(name + ": larger than the " + std::to_string(kMaxFileBytes) +
                       " bytes a level file may have");
        else
            Log::error(file.string() + ": cannot read the level file (" + why + ")");
        return std::nullopt;
    }
    std::string error;
    auto data =
        parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name, error);
    if (!data) Log::error(error);
    return data;
}

} // namespace mk::content
