// The guide's pictures of the canvas's shapes and of alpha drawing: the committed files are what
// flipbook-pictures draws today, pixel for pixel, at every depth.
#include "tests/tools/PngFile.h"
#include "tests/tools/RunTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using ToolTest::RunTool;
using ToolTest::TRun;

class Pictures : public ToolTest::TScratch {};

TEST_F(Pictures, TheCommittedPicturesAreExactlyWhatTheToolDraws) {
    const TRun Run = RunTool("flipbook-pictures " + At(""));
    ASSERT_EQ(Run.ExitCode, 0) << Run.Errors;
    const struct {
        const char* Name;
        int Height;
    } Kinds[] = {{"shapes", 156}, {"alpha", 72}};
    for (const auto& Picture : Kinds)
        for (const char* Bits : {"16", "24", "32"}) {
            const std::string Name = std::string(Picture.Name) + "-" + Bits + ".png";
            const ToolTest::TPngPixels Drawn = ToolTest::ReadPng(At(Name));
            const ToolTest::TPngPixels Committed =
                ToolTest::ReadPng(std::filesystem::path(FLIPBOOK_SOURCE_DIR) / "docs" / Name);
            ASSERT_EQ(Drawn.Width, 360) << Name;
            ASSERT_EQ(Drawn.Height, Picture.Height) << Name;
            EXPECT_TRUE(Drawn.Pixels == Committed.Pixels)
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
