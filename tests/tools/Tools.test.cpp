// The command-line tools as a user runs them: the art generator against the committed form
// resource, and the headless runner's output, its pictures and its handling of bad options.
#include "tests/tools/PngFile.h"
#include "tests/tools/RunTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using ToolTest::ReadFile;
using ToolTest::RunTool;
using ToolTest::TRgb;
using ToolTest::TRun;

TEST(ArtGenerator, TheCommittedFormResourceIsExactlyWhatTheGeneratorMakes) {
    TRun run = RunTool("flipbook-art");
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, ReadFile(std::filesystem::path(FLIPBOOK_SOURCE_DIR) / "app/Unit1.dfm"))
        << "regenerate it with: flipbook-art > app/Unit1.dfm";
}

class ArtPreview : public ToolTest::TScratch {};

// The preview is a binary PPM of the 167 x 35 picture; its first pixel is the transparent
// colour (blue 255, green 136, red 0).
TEST_F(ArtPreview, WritesThePictureAsAPpm) {
    const TRun run = RunTool("flipbook-art --ppm " + At("coin.ppm"));
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    const std::string header = "P6\n167 35\n255\n";
    const std::string ppm = ReadFile(At("coin.ppm"));
    ASSERT_EQ(ppm.size(), header.size() + 167 * 35 * 3);
    EXPECT_EQ(ppm.substr(0, header.size()), header);
    EXPECT_EQ(ppm.substr(header.size(), 3), std::string("\x00\x88\xFF", 3));
}

TEST(Runner, PrintsOneLinePerTick) {
    TRun run = RunTool("flipbook-run --ticks 12 --bpp 16");
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_NE(run.Output.find("tick=1 lag=1 pattern=0 drawn=1\n"), std::string::npos);
    EXPECT_NE(run.Output.find("tick=11 lag=1 pattern=1 drawn=1\n"), std::string::npos);
    EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 12);
}

class RunnerPictures : public ToolTest::TScratch {};

// Every K-th tick the whole 384 x 313 client area is saved: the form's grey face around the
// display control, the control cleared to raw value 15, and the coin drawn on it. The colours
// are those of each desktop depth (5-6-5 at 16 bits).
TEST_F(RunnerPictures, SavesTheClientAreaEveryKthTick) {
    const struct {
        int BitCount;
        TRgb Face, Clear, Coin;
    } Cases[] = {
        {32, {192, 192, 192}, {0, 0, 15}, {255, 221, 137}},
        {16, {198, 195, 198}, {0, 0, 123}, {255, 223, 140}},
    };
    for (const auto& C : Cases) {
        const std::filesystem::path dir = Dir / std::to_string(C.BitCount);
        std::filesystem::create_directory(dir);
        TRun run = RunTool("flipbook-run --ticks 6 --step-ms 20 --bpp " +
                           std::to_string(C.BitCount) + " --png " + dir.string() + " --every 3");
        ASSERT_EQ(run.ExitCode, 0) << run.Errors;
        EXPECT_NE(run.Output.find("tick=6 lag=2"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dir / "tick-0001.png"));
        for (const char* name : {"tick-0003.png", "tick-0006.png"}) {
            const ToolTest::TPngPixels png = ToolTest::ReadPng(dir / name);
            ASSERT_EQ(png.Width, 384) << name;
            ASSERT_EQ(png.Height, 313) << name;
            for (auto [x, y] : {std::pair{0, 0}, {7, 7}, {321, 273}, {383, 312}})
                EXPECT_EQ(png.At(x, y), C.Face) << name << " at " << x << ", " << y;
            for (auto [x, y] : {std::pair{8, 8}, {320, 272}, {100, 100}})
                EXPECT_EQ(png.At(x, y), C.Clear) << name << " at " << x << ", " << y;
            EXPECT_EQ(png.At(258, 258), C.Coin) << name;
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                                std::filesystem::directory_iterator()),
                  2);
    }
}

// A bad option is a usage error: exit status 2, the reason, then the usage; never a crash.
TEST(Runner, RefusesBadOptions) {
    const struct {
        const char* Options;
        const char* Message;
    } Cases[] = {
        {"", "--ticks is required"},
        {"stray", "unexpected argument \"stray\""},
        {"--ticks 3 stray", "unexpected argument \"stray\""},
        {"--ticks", "missing value after --ticks"},
        {"--ticks -1", "bad --ticks value \"-1\""},
        {"--ticks 3x", "bad --ticks value \"3x\""},
        {"--ticks 3 --bpp 15", "--bpp must be 8, 16, 24 or 32, not \"15\""},
        {"--ticks 3 --bpp 7", "bad --bpp value \"7\""},
        {"--ticks 3 --step-ms 0", "bad --step-ms value \"0\""},
        {"--ticks 3 --every 2", "--every needs --png"},
        {"--ticks 3 --png ''", "empty --png folder"},
        {"--ticks 3 --input ''", "empty --input file name"},
        {"--frames 3", "unknown option --frames"},
    };
    for (const auto& C : Cases) {
        const TRun run = RunTool(std::string("flipbook-run ") + C.Options);
        EXPECT_EQ(run.ExitCode, 2) << C.Options;
        EXPECT_EQ(run.Errors,
                  std::string("flipbook-run: ") + C.Message +
                      "\nusage: flipbook-run --ticks N [--step-ms MS] [--bpp 8|16|24|32] "
                      "[--png DIR [--every K]]\n"
                      "                    [--input FILE] [--wav FILE]\n"
                      "  --input FILE  input events, one a line at a tick: 'tick=12 key-down "
                      "VK_LEFT',\n"
                      "                'tick=14 click 100 80', 'text Hello', 'mouse-move X Y',\n"
                      "                'mouse-down left X Y', 'wheel -1'; # starts a comment\n")
            << C.Options;
        EXPECT_EQ(run.Output, "") << C.Options;
    }
}

} // namespace
