/*
 * Checks that Bounds adds size to position: 8 + 313 = 321.
 */
#include <flipbook/platform/types/WinTypes.h>
#include <gtest/gtest.h>

TEST(WinTypes, BoundsBuildsRightAndBottomOutside) {
    EXPECT_EQ(Win::Bounds(8, 8, 313, 265), Win::Rect(8, 8, 321, 273));
}
