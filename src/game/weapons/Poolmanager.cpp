/*
 * Hands out pooled impact objects by pool number. At the start each pool with a template and a
 * positive cap gets a reserve of copies; GetPoolobject then grows the pool from that reserve, or
 * with a fresh copy when the reserve gives none, until the cap is reached. After that it only
 * recycles entries that were switched off elsewhere.
 */
#include "game/weapons/Poolmanager.h"

#include <string>

#include "game/targets/Bullethitscript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"

namespace mk {

Ref<Poolmanager> Poolmanager::Obj;

MK_STATIC_RESET {
    Poolmanager::Obj = nullptr;
}

MK_METHODS(Poolmanager)

void Poolmanager::onCreate() {
    Obj = this;
}

void Poolmanager::onStart() {
    World& world = gameObject()->world();
    // Reserves share their index with Allbulletobjects, so a pool number addresses both; a pool
    // skipped below keeps an empty reserve.
    reserves_.assign(Allbulletobjects.size(), {});
    for (std::size_t i = 0; i < Allbulletobjects.size(); ++i) {
        const TypeofBullets& entry = Allbulletobjects[i];
        const GameObject* original = entry.Objecttoinstantiate.get();
        if (!original || entry.Maximumvalue <= 0) continue;
        Allbulletobjects[i].Objectpool.reserve(static_cast<std::size_t>(entry.Maximumvalue));
        reserves_[i].fill(world, *original, static_cast<std::size_t>(entry.Maximumvalue));
    }
    const std::size_t room = marksRoom();
    for (Bullethitscript* part : world.findComponents<Bullethitscript>())
        part->transform()->reserveChildren(room);
}

std::size_t Poolmanager::marksRoom() {
    std::size_t n = 0;
    // Without a manager the sum stays 0; a negative cap counts as 0, so caps of 10, 10 and -1 give
    // 20.
    if (const Poolmanager* pools = Obj.get())
        for (const TypeofBullets& entry : pools->Allbulletobjects)
            n += static_cast<std::size_t>(entry.Maximumvalue > 0 ? entry.Maximumvalue : 0);
    return n;
}

GameObject* Poolmanager::takeReserved(std::size_t pool, const GameObject& original) {
    GameObject* made = pool < reserves_.size() ? reserves_[pool].take(original) : nullptr;
    // what a copy made now would be: switched on as the template is
    if (made) made->setActive(original.activeSelf());
    return made;
}

GameObject* Poolmanager::GetPoolobject(int indexvalue) {
    if (indexvalue < 0 || static_cast<std::size_t>(indexvalue) >= Allbulletobjects.size()) {
        Log::warn("Poolmanager: no pool " + std::to_string(indexvalue));
        return nullptr;
    }
    TypeofBullets& entry = Allbulletobjects[static_cast<std::size_t>(indexvalue)];
    // Entries are never removed here, so the size counts copies made: with a cap of 10, ten
    // successful calls grow the pool and the next one searches it.
    if (static_cast<int>(entry.Objectpool.size()) < entry.Maximumvalue) {
        const GameObject* original = entry.Objecttoinstantiate.get();
        if (!original) {
            Log::warn("Poolmanager: pool " + std::to_string(indexvalue) + " has no template");
            return nullptr;
        }
        // the list never outgrows its cap, so one reservation covers every later shot
        if (entry.Objectpool.empty()) entry.Objectpool.reserve(static_cast<std::size_t>(entry.Maximumvalue));
        GameObject* made = takeReserved(static_cast<std::size_t>(indexvalue), *original);
        if (!made) made = gameObject()->world().instantiate(*original);
        entry.Objectpool.push_back(made);
        made->transform()->detach();
        return made;
    }
    for (const Ref<GameObject>& pooled : entry.Objectpool) {
        GameObject* go = pooled.get();
        // Being switched off is the only sign that an entry is free.
        if (!go || go->activeSelf()) continue;
        go->setActive(true);
        go->transform()->detach();
        return go;
    }
    return nullptr;
}

} // namespace mk
