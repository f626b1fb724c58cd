#pragma once
// One deliberate allocation of each kind a program can make, for proving that a heap counter
// sees them all. Header only: it reaches into the physics library, which only some of the
// binaries that link the counter have.
#include <LinearMath/btAlignedAllocator.h>
#include <array>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

#include "support/AllocationCounter.h"

namespace mk::test {

struct PlantedAllocation {
    const char* kind;
    void (*plant)();
    /// Through the physics library's hooks: seen by AllocationCounter::pooled().
    bool viaHooks = false;
};

namespace planted {
// Through a volatile slot, so the compiler cannot see a pair it may drop.
inline void* volatile gSlot = nullptr;
inline void keep(void* p) {
    gSlot = p;
}
struct alignas(64) Wide {
    char bytes[64];
};
} // namespace planted

inline const std::array<PlantedAllocation, 11>& plantedAllocations() {
    using planted::gSlot;
    using planted::keep;
    static const std::array<PlantedAllocation, 11> kinds{{
        {"malloc",
         [] {
             keep(std::malloc(24));
             std::free(gSlot);
         }},
        {"calloc",
         [] {
             keep(std::calloc(3, 8));
             std::free(gSlot);
         }},
        {"realloc from null",
         [] {
             keep(std::realloc(nullptr, 24));
             std::free(gSlot);
         }},
        {"strdup",
         [] {
             keep(strdup("a planted string"));
             std::free(gSlot);
         }},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             if (posix_memalign(&p, 64, 24) == 0) keep(p);
             std::free(gSlot);
         }},
        {"aligned_alloc",
         [] {
             keep(std::aligned_alloc(64, 64));
             std::free(gSlot);
         }},
        {"memalign",
         [] {
             keep(memalign(64, 24));
             std::free(gSlot);
         }},
        {"new",
         [] {
             keep(new int(7));
             delete static_cast<int*>(gSlot);
         }},
        {"new[]",
         [] {
             keep(new char[24]);
             delete[] static_cast<char*>(gSlot);
         }},
        {"aligned new",
         [] {
             keep(new planted::Wide);
             delete static_cast<planted::Wide*>(gSlot);
         }},
        {"physics library's aligned allocator",
         [] {
             keep(btAlignedAlloc(48, 16));
             btAlignedFree(gSlot);
         },
         true},
    }};
    return kinds;
}

/// Whether the counter sees `p`, in the count its kind lands in.
inline bool counterSees(const PlantedAllocation& p) {
    AllocationCounter::start();
    p.plant();
    const long heap = AllocationCounter::stop();
    return (p.viaHooks ? AllocationCounter::pooled() : heap) >= 1;
}

} // namespace mk::test
