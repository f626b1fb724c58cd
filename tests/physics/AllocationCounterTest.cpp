#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "support/PlantedAllocations.h"
#include "support/TestProgram.h"

namespace mk::test {
namespace {

// The counter that proves play allocates nothing must see an allocation on any path, the
// physics library's slab-served blocks included (its allocator is ours once a world exists).
TEST(AllocationCounter, SeesAPlantedAllocationOfEveryKind) {
    TestProgram program;
    (void)PhysicsWorld::current();
    for (const PlantedAllocation& p : plantedAllocations()) {
        SCOPED_TRACE(p.kind);
        EXPECT_GE(AllocationCounter::during(p.plant), 1);
    }
    EXPECT_EQ(AllocationCounter::during([] {}), 0) << "nothing planted, nothing counted";
}

} // namespace
} // namespace mk::test
