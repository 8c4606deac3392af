// The command-line tools as a user runs them: the art generator against the committed form
// resource, and the headless runner's output and its handling of bad options.
#include "tests/tools/RunTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using ToolTest::ReadFile;
using ToolTest::RunTool;
using ToolTest::TRun;

TEST(ArtGenerator, TheCommittedFormResourceIsExactlyWhatTheGeneratorMakes) {
    TRun run = RunTool("flipbook-art");
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, ReadFile(std::filesystem::path(FLIPBOOK_SOURCE_DIR) / "app/Unit1.dfm"))
        << "regenerate it with: flipbook-art > app/Unit1.dfm";
}

TEST(Runner, PrintsOneLinePerTick) {
    TRun run = RunTool("flipbook-run --ticks 12 --bpp 16");
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_NE(run.Output.find("tick=1 lag=1 pattern=0 drawn=1\n"), std::string::npos);
    EXPECT_NE(run.Output.find("tick=11 lag=1 pattern=1 drawn=1\n"), std::string::npos);
    EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 12);
}

TEST(Runner, SavesTheClientAreaEveryKthTick) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "flipbook-run-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TRun run = RunTool("flipbook-run --ticks 6 --step-ms 20 --png " + dir.string() + " --every 3");
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_NE(run.Output.find("tick=6 lag=2"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "tick-0003.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "tick-0006.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "tick-0001.png"));
    std::filesystem::remove_all(dir);
}

TEST(Runner, RefusesBadOptions) {
    for (const char* options :
         {"", "--ticks", "--ticks -1", "--ticks 3x", "--ticks 3 --bpp 15", "--ticks 3 --step-ms 0",
          "--ticks 3 --every 2", "--frames 3", "--ticks 3 --png /nonexistent/folder"}) {
        TRun run = RunTool(std::string("flipbook-run ") + options);
        EXPECT_NE(run.ExitCode, 0) << options;
    }
}

} // namespace
