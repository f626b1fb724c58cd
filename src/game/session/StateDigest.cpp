/*
 * Condenses the running world into seven 64-bit hashes and turns them into text and back. take()
 * reads components and static game state into the fields, and partsOf() fixes the order that
 * differences() and text() follow and parse() must match. ofSave() stands apart and hashes the
 * preference store instead of the world.
 */
#include "game/session/StateDigest.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/storage/PreferenceStore.h"

namespace mk {
namespace {

// FNV-1a over the exact bits: equal runs give equal bits, and a digest is no place to round.
class Hash {
public:
    // Works on the raw bytes of the value, so 0.0 and -0.0 count as different. A type with padding
    // bytes must not come here; Vec3 and Quat go member by member through their own overloads.
    template <class T> Hash& add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 0x100000001b3ull;
        return *this;
    }
    Hash& add(Vec3 v) { return add(v.x).add(v.y).add(v.z); }
    Hash& add(Quat q) { return add(q.x).add(q.y).add(q.z).add(q.w); }
    // a mark after each text, so where one ends is part of what is hashed
    Hash& addText(std::string_view text) {
        for (char c : text) add(c);
        return add(static_cast<unsigned char>(0xff));
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Paired by index with partsOf(), so a new part needs a place in both, and in parse(), at the same
// position.
constexpr std::array<const char*, 7> kPartNames = {"bodies", "targets",    "score", "bullets",
                                                   "coins",  "time scale", "aim"};

std::array<std::uint64_t, 7> partsOf(const StateDigest& d) {
    return {d.bodies, d.targets, d.score, d.bullets, d.coins, d.timeScale, d.aim};
}

} // namespace

StateDigest StateDigest::take(const World& world) {
    StateDigest d;
    Hash bodies;
    // The bodies feed one running hash, so two runs match only if they also list the bodies in the
    // same order.
    for (const Rigidbody* rb : world.findComponents<Rigidbody>())
        bodies.add(rb->transform()->position()).add(rb->transform()->rotation());
    d.bodies = bodies.value();
    Hash targets;
    for (const AIBasescript* t : world.findComponents<AIBasescript>(true))
        targets.add(t->transform()->position())
            .add(t->Maximumshots)
            .add(t->gameObject()->activeInHierarchy());
    d.targets = targets.value();
    d.score = Hash()
                  .add(UIcontrol::Score)
                  .add(UIcontrol::Scorefortheshot)
                  .add(UIcontrol::LevelStarCount)
                  .add(UIcontrol::Levelfinished)
                  .value();
    Hash bullets;
    // Without a gun of either kind nothing is added and the part keeps the hash's starting value,
    // which still compares equal between two such runs.
    if (const genericShooter* gun = genericShooter::myScript.get()) bullets.add(gun->currentammo);
    if (const GenericShooter_Assault* gun = GenericShooter_Assault::myScript.get())
        bullets.add(gun->currentammo);
    d.bullets = bullets.value();
    // GET_COINS() creates the balance key when it is absent, so this read can write to the
    // preferences.
    d.coins = Hash().add(StoreManager::GET_COINS()).value();
    d.timeScale = Hash().add(Time::timeScale()).value();
    Hash aim;
    if (const playercontroller* rig = playercontroller::Obj.get())
        if (const Camera* cam = rig->Maincam.get()) aim.add(cam->transform()->rotation());
    d.aim = aim.value();
    return d;
}

std::string StateDigest::differences(const StateDigest& other) const {
    const auto mine = partsOf(*this), theirs = partsOf(other);
    std::string out;
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (mine[i] != theirs[i]) out += (out.empty() ? "" : ", ") + std::string(kPartNames[i]);
    return out;
}

std::string StateDigest::text() const {
    std::string out;
    char buf[20];
    for (std::uint64_t part : partsOf(*this)) {
        std::snprintf(buf, sizeof buf, "%s%016" PRIx64, out.empty() ? "" : " ", part);
        out += buf;
    }
    return out;
}

bool StateDigest::parse(const std::string& text, StateDigest& out) {
    std::array<std::uint64_t, kPartNames.size()> v{};
    const char* at = text.c_str();
    for (std::uint64_t& part : v) {
        int used = 0;
        // %n gives the characters consumed so far, leading space included, which is how far to
        // move for the next number.
        if (std::sscanf(at, "%" SCNx64 "%n", &part, &used) != 1) return false;
        at += used;
    }
    // Anything after the seventh number, even one space, rejects the text; `out` is then left
    // unchanged.
    if (*at != '\0') return false;
    out = {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
    return true;
}

std::string StateDigest::ofSave(const PreferenceStore& prefs) {
    Hash h;
    std::size_t keys = 0;
    prefs.forEach([&](const std::string& key, char kind, const std::string& value) {
        ++keys;
        // The kind is hashed as a one-character text, so the same key and value stored under
        // another type give another hash.
        h.addText(key).addText(std::string_view(&kind, 1)).addText(value);
    });
    char text[48];
    std::snprintf(text, sizeof text, "%zu %016" PRIx64, keys, h.value());
    return text;
}

} // namespace mk
