#include "game/weapons/Poolmanager.h"

#include <string>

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

GameObject* Poolmanager::GetPoolobject(int indexvalue) {
    if (indexvalue < 0 || static_cast<std::size_t>(indexvalue) >= Allbulletobjects.size()) {
        Log::warn("Poolmanager: no pool " + std::to_string(indexvalue));
        return nullptr;
    }
    TypeofBullets& entry = Allbulletobjects[static_cast<std::size_t>(indexvalue)];
    if (static_cast<int>(entry.Objectpool.size()) < entry.Maximumvalue) {
        const GameObject* original = entry.Objecttoinstantiate.get();
        if (!original) {
            Log::warn("Poolmanager: pool " + std::to_string(indexvalue) + " has no template");
            return nullptr;
        }
        // the list never outgrows its cap, so one reservation covers every later shot
        if (entry.Objectpool.empty()) entry.Objectpool.reserve(static_cast<std::size_t>(entry.Maximumvalue));
        GameObject* made = gameObject()->world().instantiate(*original);
        entry.Objectpool.push_back(made);
        made->transform()->detach();
        return made;
    }
    for (const Ref<GameObject>& pooled : entry.Objectpool) {
        GameObject* go = pooled.get();
        if (!go || go->activeSelf()) continue;
        go->setActive(true);
        go->transform()->detach();
        return go;
    }
    return nullptr;
}

} // namespace mk
