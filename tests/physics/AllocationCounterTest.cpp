#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "support/PlantedAllocations.h"
#include "support/TestProgram.h"

namespace mk::test {
namespace {

// The counter that proves play allocates nothing must see an allocation on any path, and the
// physics library's slab-served blocks apart (its allocator is ours once a world exists).
TEST(AllocationCounter, SeesAPlantedAllocationOfEveryKind) {
    TestProgram program;
    (void)PhysicsWorld::current();
    for (const PlantedAllocation& p : plantedAllocations()) EXPECT_TRUE(counterSees(p)) << p.kind;
    AllocationCounter::start();
    EXPECT_EQ(AllocationCounter::stop() + AllocationCounter::pooled(), 0)
        << "nothing planted, nothing counted";
}

} // namespace
} // namespace mk::test
