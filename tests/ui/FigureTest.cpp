/*
 * Checks that Figure::grouped puts a comma between groups of three digits, with the sign kept
 * outside the grouping.
 */
#include "platform/ui/Figure.h"

#include <climits>
#include <gtest/gtest.h>

using namespace mk;

namespace {

TEST(Figure, GroupsThreeDigitsFromTheRight) {
    const struct {
        // LLONG_MIN is a case because its magnitude does not fit in a long long.
        long long value;
        const char* shown;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {15000, "15,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-5, "-5"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {INT_MAX, "2,147,483,647"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(Figure::grouped(c.value), c.shown) << c.value;
}

} // namespace
