// The tour of the standard controls writes the guide's six pictures without a display: the form
// with its menu bar and status bar, at rest, in use with its menu open and with its combo box open,
// at 16 and 32 bits.
#include "tests/tools/PngFile.h"
#include "tests/tools/RunTool.h"

#include <gtest/gtest.h>

namespace {

using ToolTest::ReadPng;
using ToolTest::RunTool;
using ToolTest::TRgb;

class ControlsTour : public ToolTest::TScratch {};

TEST_F(ControlsTour, WritesTheGuidesPicturesAtBothDepths) {
    const ToolTest::TRun Run =
        RunTool("examples/controls/flipbook-example-controls --shots '" + Dir.string() + "'");
    ASSERT_EQ(Run.ExitCode, 0) << Run.Errors;
    const TRgb Face{192, 192, 192}; // clBtnFace and clMenu
    const TRgb Highlight{0, 0, 128};
    for (const char* Bits : {"16", "32"}) {
        SCOPED_TRACE(Bits);
        const ToolTest::TPngPixels Rest =
            ReadPng(Dir / (std::string("controls-rest-") + Bits + ".png"));
        const ToolTest::TPngPixels Active =
            ReadPng(Dir / (std::string("controls-active-") + Bits + ".png"));
        const ToolTest::TPngPixels Open =
            ReadPng(Dir / (std::string("controls-open-") + Bits + ".png"));
        for (const ToolTest::TPngPixels* Picture : {&Rest, &Active, &Open}) {
            ASSERT_EQ(Picture->Width, 560) << "the whole window, menu bar included";
            ASSERT_EQ(Picture->Height, 300);
        }
        if (std::string(Bits) == "32") {
            EXPECT_EQ(Rest.At(559, 0), Face) << "the bar";
            EXPECT_EQ(Rest.At(2, 10), Face) << "File at rest";
            EXPECT_EQ(Active.At(0, 0), (TRgb{128, 128, 128})) << "File's drop-down shows: sunken";
            // The list's second item is selected: beside its text, under the bar (19), 12 + 2 + 13
            // down.
            EXPECT_EQ(Active.At(390, 19 + 12 + 2 + 13 + 6), Highlight);
            EXPECT_EQ(Rest.At(390, 19 + 12 + 2 + 13 + 6), (TRgb{255, 255, 255}));
            // The combo box's list hangs below the box (12 down, 21 high) over the memo, its
            // chosen second item selected; closed, the memo shows there.
            const int ListX = 520, ListY = 19 + 12 + 21 + 13 + 6;
            EXPECT_EQ(Open.At(ListX, ListY), Highlight);
            EXPECT_NE(Rest.At(ListX, ListY), Highlight);
            EXPECT_NE(Active.At(ListX, ListY), Highlight);
            // The panel holds a yellow circle and, centred in its 33-pixel image, the 16-pixel gem
            // (its lower left quarter is (0, 64, 192)), 24 below the panel's top.
            EXPECT_EQ(Rest.At(216 + 8 + 16, 19 + 92 + 24 + 16), (TRgb{255, 255, 0}));
            EXPECT_EQ(Rest.At(216 + 144 + 8 + 7, 19 + 92 + 24 + 8 + 8), (TRgb{0, 64, 192}));
            // The status bar takes the bottom 19 rows: its panels sunken 2 rows below its top,
            // the first 198 wide, then a gap of 2.
            EXPECT_EQ(Rest.At(100, 282), Face);
            EXPECT_EQ(Rest.At(100, 283), (TRgb{128, 128, 128}));
            EXPECT_EQ(Rest.At(100, 299), (TRgb{255, 255, 255}));
            EXPECT_EQ(Rest.At(199, 290), Face);
            EXPECT_EQ(Rest.At(200, 290), (TRgb{128, 128, 128}));
        }
    }
}

} // namespace
