#include "platform/core/SlabPool.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace mk;

namespace {

// A size nothing else in these tests takes: four blocks of 4,000 bytes to a 16 KB slab.
constexpr std::size_t kBytes = 4000;

// Blocks of a new slab come one after another, what is freed comes back first, and a top-up
// with part of a slab still unused loses none of it and hands none out twice.
TEST(SlabPool, ASlabsBlocksComeInTurnAndATopUpNeitherLosesNorRepeatsOne) {
    if (!SlabPool::pooling()) GTEST_SKIP() << "under the address sanitizer every block is the heap's";
    SlabPool::stock(kBytes);
    std::vector<unsigned char*> taken;
    for (int i = 0; i < 2; ++i) taken.push_back(static_cast<unsigned char*>(SlabPool::take(kBytes)));
    EXPECT_EQ(taken[1] - taken[0], static_cast<std::ptrdiff_t>(kBytes)) << "next to each other";

    SlabPool::give(taken[1], kBytes);
    EXPECT_EQ(SlabPool::take(kBytes), taken[1]) << "a freed block is taken again first";

    SlabPool::topUp(); // two blocks of the slab left: a new slab joins them
    for (int i = 0; i < 6; ++i) taken.push_back(static_cast<unsigned char*>(SlabPool::take(kBytes)));
    const std::set<unsigned char*> distinct(taken.begin(), taken.end());
    EXPECT_EQ(distinct.size(), taken.size()) << "no block handed out twice";
    EXPECT_TRUE(std::count(taken.begin(), taken.end(), taken[0] + 2 * kBytes) == 1 &&
                std::count(taken.begin(), taken.end(), taken[0] + 3 * kBytes) == 1)
        << "the first slab's last two blocks were used, not lost";

    for (unsigned char* b : taken) SlabPool::give(b, kBytes);
    std::set<unsigned char*> again;
    for (std::size_t i = 0; i < taken.size(); ++i)
        again.insert(static_cast<unsigned char*>(SlabPool::take(kBytes)));
    EXPECT_EQ(again, distinct) << "given back, the same blocks serve again";
    for (unsigned char* b : again) SlabPool::give(b, kBytes);
}

} // namespace
