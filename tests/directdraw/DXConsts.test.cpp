// The message table: every text at its id.
#include <flipbook/support/DXConsts.h>

#include <gtest/gtest.h>

namespace {

TEST(DXConstsTest, EveryMessageSitsAtItsId) {
    struct Case {
        int32_t Id;
        const char* Text;
    };
    // The ids come in three runs: 65248 alone, 65264 to 65279, and 65293 to 65295. Texts are
    // compared whole, so placeholders such as %s and %d count too.
    const Case Cases[] = {
        {65248, "Display requires 8, 16, 24 or 32 bits"},
        {65264, "Surface"},
        {65265, "Primary Surface"},
        {65266, "%s not made"},
        {65267, "%s cannot be made"},
        {65268, "%s cannot be initialized"},
        {65269, "%s is not loaded"},
        {65270, "Image '%s' not found"},
        {65271, "Index of the list exceeds the range. (%d)"},
        {65272, "Form not found"},
        {65273, "Requires DirectX 6.0 or later"},
        {65274, "Requires DirectX 7.0 or later"},
        {65275, "3D device not found"},
        {65276, "Display mode cannot be changed (%dx%d %dbit)"},
        {65277, "DIB is invalid"},
        {65278, "Bitcount in invalid (%d)"},
        {65279, "PixelFormat in invalid"},
        {65293, "DirectDraw"},
        {65294, "Direct3D RetainedMode"},
        {65295, "Clipper"},
    };
    // EXPECT_EQ carries on after a mismatch, and the id printed with it tells which row failed.
    for (const Case& C : Cases)
        EXPECT_EQ(DXConsts::LoadStr(C.Id), C.Text) << C.Id;
}

TEST(DXConstsTest, IdsOutsideTheTableGiveNoText) {
    // Apart from 0, these are the ids just outside the runs above: 65263 comes right before 65264,
    // and 65280 right after 65279.
    for (int32_t Id : {0, 65247, 65263, 65280, 65292, 65296})
        EXPECT_EQ(DXConsts::LoadStr(Id), "");
}

} // namespace
