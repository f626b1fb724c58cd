#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/DormantCopies.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;
class Transform;
class World;

/// The spent cases a gun throws out: at most ten copies of the case template, reused once
/// they have switched themselves off; each leaves `at` with a push and a spin.
class ShellPool {
public:
    static constexpr std::size_t kMaxShells = 10;

    /// Cases made switched off when the gun starts, for the first shots to take without
    /// allocating; they are copies of the template as it was then. `shells` gets room for all.
    static void fill(World& world, const GameObject* tpl, std::vector<Ref<GameObject>>& shells,
                     DormantCopies& reserve);

    /// Ejects one case; nothing when all ten are still flying or there is no template or no
    /// `at`. A new case comes from `reserve` while it holds copies of this template.
    static void eject(World& world, std::vector<Ref<GameObject>>& shells, const GameObject* tpl,
                      const Transform* at, DormantCopies& reserve);
};

} // namespace mk
