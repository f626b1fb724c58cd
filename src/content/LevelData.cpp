#include "content/LevelData.h"

#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace mk::content {

namespace {

using Json = nlohmann::json;

constexpr int kTypeCount = 13;

// Thrown only inside this file, turned into the caller's error line.
struct Fault {
    // The path of the field, such as "spawners[2].scale", or "(top)" for the document itself.
    std::string where;
    std::string what;
};

// `where` is a prefix that already ends in a dot, or is empty at the top: "hostage." and
// "position" give "hostage.position". The result refers into `obj` and lives as long as it does.
const Json& required(const Json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) throw Fault{where + key, "missing field"};
    return *it;
}

int integer(const Json& v, const std::string& where, int lowest) {
    if (!v.is_number_integer()) throw Fault{where, "expected a whole number, got " + v.dump()};
    const auto n = v.get<long long>();
    if (n < lowest) throw Fault{where, "must be at least " + std::to_string(lowest) + ", got " + v.dump()};
    if (n > std::numeric_limits<int>::max()) throw Fault{where, "too large, got " + v.dump()};
    return static_cast<int>(n);
}

float number(const Json& v, const std::string& where) {
    if (!v.is_number()) throw Fault{where, "expected a number, got " + v.dump()};
    const double d = v.get<double>();
    // a range wider than any stage, and one a float holds
    if (!(d > -1e5 && d < 1e5)) throw Fault{where, "out of range, got " + v.dump()};
    return static_cast<float>(d);
}

Vec3 vector3(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) throw Fault{where, "expected [x, y, z], got " + v.dump()};
    return {number(v[0], where + "[0]"), number(v[1], where + "[1]"), number(v[2], where + "[2]")};
}

// Unknown fields are faults, so that a misspelt optional one is not silently ignored.
void onlyKnown(const Json& obj, std::initializer_list<const char*> known, const std::string& at) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) throw Fault{at + it.key(), "unknown field"};
    }
}

SpawnerData spawner(const Json& s, const std::string& where) {
    if (!s.is_object()) throw Fault{where, "expected an object"};
    const std::string at = where + ".";
    SpawnerData d;
    const Json& type = required(s, "type", at);
    if (!type.is_string()) throw Fault{at + "type", "expected a name, got " + type.dump()};
    auto kind = LevelData::typeFromName(type.get<std::string>());
    if (!kind) throw Fault{at + "type", "unknown object type \"" + type.get<std::string>() + "\""};
    d.type = *kind;
    d.position = vector3(required(s, "position", at), at + "position");
    if (s.contains("rotation")) d.rotation = vector3(s["rotation"], at + "rotation");
    if (s.contains("offset")) d.offset = vector3(s["offset"], at + "offset");
    if (s.contains("scale")) {
        d.scale = number(s["scale"], at + "scale");
        if (!(d.scale > 0)) throw Fault{at + "scale", "must be above 0"};
    }
    if (s.contains("maxHits")) d.maxHits = integer(s["maxHits"], at + "maxHits", 1);
    onlyKnown(s, {"type", "position", "rotation", "offset", "scale", "maxHits"}, at);
    return d;
}

std::vector<Vec3> points(const Json& v, const std::string& where, std::size_t least) {
    if (!v.is_array() || v.size() < least)
        throw Fault{where, "expected a list of at least " + std::to_string(least) + " [x, y, z]"};
    std::vector<Vec3> out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out.push_back(vector3(v[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

// One of `names`, given by its name; returns its index.
int choice(const Json& v, const std::string& where, std::initializer_list<const char*> names) {
    std::string all;
    int i = 0;
    for (const char* n : names) {
        if (v.is_string() && v.get<std::string>() == n) return i;
        all += (i++ ? ", " : "") + std::string(n);
    }
    throw Fault{where, "expected one of " + all + ", got " + v.dump()};
}

// The test follows the conversion to float, so 1e-60, which becomes 0, is refused too.
float positive(const Json& v, const std::string& where) {
    const float f = number(v, where);
    if (!(f > 0)) throw Fault{where, "must be above 0"};
    return f;
}

HostageData hostage(const Json& h) {
    if (!h.is_object()) throw Fault{"hostage", "expected an object"};
    const std::string at = "hostage.";
    HostageData d;
    d.position = vector3(required(h, "position", at), at + "position");
    if (h.contains("rotation")) d.rotation = vector3(h["rotation"], at + "rotation");
    if (h.contains("character")) d.character = integer(h["character"], at + "character", 1);
    if (h.contains("animation")) {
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
    if (!m.is_object()) throw Fault{where, "expected an object"};
    const std::string at = where + ".";
    MoverData d;
    d.kind = static_cast<MoverData::Kind>(
        choice(required(m, "kind", at), at + "kind", {"path", "slide", "flip", "pendulum", "spin"}));
    d.target = integer(required(m, "target", at), at + "target", 0);
    if (static_cast<std::size_t>(d.target) >= spawnerCount)
        throw Fault{at + "target", "there is no spawner " + std::to_string(d.target)};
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
    }
    return d;
}

LevelData readLevel(const Json& root) {
    if (!root.is_object()) throw Fault{"(top)", "expected an object"};
    LevelData d;
    d.level = integer(required(root, "level", ""), "level", 1);
    d.targetScore = integer(required(root, "targetScore", ""), "targetScore", 1);
    d.bullets = integer(required(root, "bullets", ""), "bullets", 1);
    if (root.contains("tutorial")) {
        if (!root["tutorial"].is_boolean())
            throw Fault{"tutorial", "expected true or false, got " + root["tutorial"].dump()};
        d.tutorial = root["tutorial"].get<bool>();
    }
    const Json& list = required(root, "spawners", "");
    if (!list.is_array() || list.empty()) throw Fault{"spawners", "expected a list of at least one spawner"};
    for (std::size_t i = 0; i < list.size(); ++i)
        d.spawners.push_back(spawner(list[i], "spawners[" + std::to_string(i) + "]"));
    if (root.contains("hostage")) d.hostage = hostage(root["hostage"]);
    if (root.contains("movers")) {
        const Json& movers = root["movers"];
        if (!movers.is_array()) throw Fault{"movers", "expected a list"};
        for (std::size_t i = 0; i < movers.size(); ++i)
            d.movers.push_back(mover(movers[i], "movers[" + std::to_string(i) + "]", d.spawners.size()));
    }
    return d;
}

} // namespace

// Compares with the names CreateAIobjects gives the types, so there is no second table to keep in
// step. The match is exact, upper and lower case included.
std::optional<Objecttype> LevelData::typeFromName(std::string_view name) {
    for (int i = 0; i < kTypeCount; ++i) {
        const auto t = static_cast<Objecttype>(i);
        if (name == CreateAIobjects::typeName(t)) return t;
    }
    return std::nullopt;
}

std::optional<LevelData> LevelData::parse(std::string_view text, const std::string& source,
                                          std::string& error) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = source + ": not valid JSON";
        return std::nullopt;
    }
    try {
        return readLevel(root);
    } catch (const Fault& f) {
        error = source + ": " + f.where + ": " + f.what;
        return std::nullopt;
    }
}

std::optional<LevelData> LevelData::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error(file.string() + ": cannot read the level file");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto data = parse(text.str(), file.filename().string(), error);
    if (!data) Log::error(error);
    return data;
}

} // namespace mk::content
