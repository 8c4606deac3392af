// The tour of the standard controls writes the guide's four pictures without a display: the form
// with its menu bar, at rest and in use, at 16 and 32 bits.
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
        ASSERT_EQ(Rest.Width, 420) << "the whole window, menu bar included";
        ASSERT_EQ(Rest.Height, 300);
        ASSERT_EQ(Active.Width, 420);
        ASSERT_EQ(Active.Height, 300);
        if (std::string(Bits) == "32") {
            EXPECT_EQ(Rest.At(419, 0), Face) << "the bar";
            EXPECT_EQ(Rest.At(2, 10), Face) << "File at rest";
            EXPECT_EQ(Active.At(0, 0), (TRgb{128, 128, 128})) << "File's drop-down shows: sunken";
            // The list's second item is selected: beside its text, under the bar (19), 12 + 2 + 13
            // down.
            EXPECT_EQ(Active.At(390, 19 + 12 + 2 + 13 + 6), Highlight);
            EXPECT_EQ(Rest.At(390, 19 + 12 + 2 + 13 + 6), (TRgb{255, 255, 255}));
        }
    }
}

} // namespace
