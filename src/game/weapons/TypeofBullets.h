#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// One impact pool: the template it copies, how many copies it may ever make, and those made so far.
struct TypeofBullets {
    Ref<GameObject> Objecttoinstantiate;
    int Maximumvalue = 10;
    std::vector<Ref<GameObject>> Objectpool;
};

} // namespace mk
