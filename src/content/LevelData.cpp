#include "content/LevelData.h"

#include <fstream>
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
    std::string where;
    std::string what;
};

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
    for (auto it = s.begin(); it != s.end(); ++it) {
        static const char* const known[] = {"type", "position", "rotation", "offset", "scale", "maxHits"};
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) throw Fault{at + it.key(), "unknown field"};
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
    return d;
}

} // namespace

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
