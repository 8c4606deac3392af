// The headless runner driven by an input script: the events reach the demo form at their ticks,
// Alt+F4 among them closes it and ends the run cleanly, and a bad line is refused by number.
#include "tests/tools/RunTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using ToolTest::RunTool;
using ToolTest::TRun;

// The process id in the name keeps test processes running side by side from overwriting each
// other's scripts. The unnamed stream is destroyed at the end of its statement, so the text is
// flushed and closed before a tool can open the path. The caller removes the file.
std::filesystem::path WriteScript(const std::string& Name, const std::string& Text) {
    const std::filesystem::path Path = std::filesystem::temp_directory_path() /
                                       ("flipbook-run-" + std::to_string(getpid()) + "-" + Name);
    std::ofstream(Path) << Text;
    return Path;
}

// Counts newline characters, so an unterminated last line would not count. The runner prints one
// line per tick, which makes this the number of ticks that ran.
long Lines(const std::string& Text) {
    return std::count(Text.begin(), Text.end(), '\n');
}

TEST(RunnerInput, TheScriptDrivesTheDemoFormUntilItClosesIt) {
    const std::string Play = "# a person plays along\n"
                             "tick=1 mouse-move 40 40\n"
                             "tick=2 click 100 80\n"
                             "click right 100 80\n"
                             "tick=3 key-down VK_LEFT\n"
                             "tick=4 key-up VK_LEFT\n"
                             "text Hello \xE2\x82\xAC\n"
                             "wheel -2\n";
    const std::filesystem::path Playing = WriteScript("play.txt", Play);
    TRun Run = RunTool("flipbook-run --ticks 8 --input " + Playing.string());
    EXPECT_EQ(Run.ExitCode, 0) << Run.Errors;
    EXPECT_EQ(Lines(Run.Output), 8) << "input does not disturb the frames";
    EXPECT_NE(Run.Output.find("tick=8 lag=1 pattern=0 drawn=1\n"), std::string::npos);

    // The added events come after those in Play and keep the ticks rising. VK_F4 has no tick of
    // its own and goes with VK_LMENU at tick 6, so only ticks 1 to 5 of the 8 asked for are
    // printed.
    const std::filesystem::path Closing =
        WriteScript("close.txt", Play + "tick=6 key-down VK_LMENU\nkey-down VK_F4\n");
    Run = RunTool("flipbook-run --ticks 8 --input " + Closing.string());
    EXPECT_EQ(Run.ExitCode, 0) << Run.Errors;
    EXPECT_EQ(Lines(Run.Output), 5) << "Alt+F4 before the sixth tick closed the form:\n"
                                    << Run.Output;
    EXPECT_TRUE(Run.Errors.empty()) << Run.Errors;
    std::filesystem::remove(Playing);
    std::filesystem::remove(Closing);
}

TEST(RunnerInput, ABadLineIsRefusedWithItsNumber) {
    const std::filesystem::path Bad =
        WriteScript("bad.txt", "tick=1 key-down VK_LEFT\n\ntick=2 key-up VK_NOPE\n");
    TRun Run = RunTool("flipbook-run --ticks 3 --input " + Bad.string());
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Errors, "flipbook-run: " + Bad.string() + ": line 3: unknown key 'VK_NOPE'\n");
    // Even the valid event at tick 1 produced no frame: the whole script is checked before the
    // first tick.
    EXPECT_TRUE(Run.Output.empty()) << "nothing ran";
    std::filesystem::remove(Bad);

    Run = RunTool("flipbook-run --ticks 3 --input /nonexistent/script.txt");
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Errors,
              "flipbook-run: cannot read /nonexistent/script.txt: No such file or directory\n");
}

} // namespace
