// The guide's pictures of the canvas's shapes and of alpha drawing: the committed files are what
// flipbook-pictures draws today at every depth, the shapes pixel for pixel, the blends within a
// few steps (so that a change in the blends' rounding does not call for new pictures).
#include "tests/tools/PngFile.h"
#include "tests/tools/RunTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using ToolTest::RunTool;
using ToolTest::TRun;

class Pictures : public ToolTest::TScratch {};

// The largest difference of any channel of any pixel; 256 for pictures of different sizes.
int Difference(const ToolTest::TPngPixels& A, const ToolTest::TPngPixels& B) {
    if (A.Width != B.Width || A.Height != B.Height || A.Pixels.size() != B.Pixels.size())
        return 256;
    int Worst = 0;
    for (size_t I = 0; I < A.Pixels.size(); I++)
        Worst = std::max({Worst, std::abs(A.Pixels[I].R - B.Pixels[I].R),
                          std::abs(A.Pixels[I].G - B.Pixels[I].G),
                          std::abs(A.Pixels[I].B - B.Pixels[I].B)});
    return Worst;
}

TEST_F(Pictures, TheCommittedPicturesAreWhatTheToolDraws) {
    const TRun Run = RunTool("flipbook-pictures " + At(""));
    ASSERT_EQ(Run.ExitCode, 0) << Run.Errors;
    const struct {
        const char* Name;
        int Height;
        int Tolerance;
    } Kinds[] = {{"shapes", 156, 0}, {"alpha", 72, 4}};
    for (const auto& Picture : Kinds)
        for (const char* Bits : {"16", "24", "32"}) {
            const std::string Name = std::string(Picture.Name) + "-" + Bits + ".png";
            const ToolTest::TPngPixels Drawn = ToolTest::ReadPng(At(Name));
            const ToolTest::TPngPixels Committed =
                ToolTest::ReadPng(std::filesystem::path(FLIPBOOK_SOURCE_DIR) / "docs" / Name);
            ASSERT_EQ(Drawn.Width, 360) << Name;
            ASSERT_EQ(Drawn.Height, Picture.Height) << Name;
            EXPECT_LE(Difference(Drawn, Committed), Picture.Tolerance)
                << "docs/" << Name << " is out of date: regenerate it with flipbook-pictures docs";
        }
}

TEST_F(Pictures, RefuseAMissingFolderAndSayWhy) {
    const TRun NoFolder = RunTool("flipbook-pictures");
    EXPECT_EQ(NoFolder.ExitCode, 2);
    EXPECT_NE(NoFolder.Errors.find("usage"), std::string::npos) << NoFolder.Errors;
    const TRun Missing = RunTool("flipbook-pictures " + At("no/such/folder"));
    EXPECT_EQ(Missing.ExitCode, 1);
    EXPECT_NE(Missing.Errors.find("shapes-16.png"), std::string::npos) << Missing.Errors;
    EXPECT_FALSE(std::filesystem::exists(At("no")));
}

} // namespace
