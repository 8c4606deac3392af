// What every tool does when its output cannot be written: exit status 1, one line saying which
// file and why, and every file that was there before exactly as it was (the input among them,
// even when the output was to replace it), with no partial or temporary file left behind. Also
// the parts of the command line that all tools share.
#include "tests/tools/RunTool.h"

#include <flipbook/bitmaps/DIB.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using ToolTest::RunTool;
using ToolTest::TLimits;
using ToolTest::TRun;

// Larger than the file size limit below as a bitmap, as a PNG and as a preview PPM: 64 x 64
// pixels of 24 bits that do not compress.
void WriteNoise(const std::filesystem::path& Path) {
    DIB::TDIB Dib;
    Dib.SetSize(64, 64, 24);
    uint32_t Seed = 12345;
    for (int Y = 0; Y < 64; ++Y)
        for (int X = 0; X < 64; ++X) {
            Seed = Seed * 1103515245 + 12345;
            Dib.SetPixels(X, Y, Seed >> 8);
        }
    Dib.SaveToFile(Path.string());
}

class ToolFiles : public ToolTest::TScratch {
protected:
    void SetUp() override {
        TScratch::SetUp();
        WriteNoise(Dir / "noise.bmp");
        ToolTest::WriteFile(Dir / "kept.png", "an earlier picture");
        ToolTest::WriteFile(Dir / "kept.ppm", "an earlier preview");
        ToolTest::WriteFile(Dir / "kept.wav", "an earlier sound");
        std::filesystem::create_directory(Dir / "locked");
        ToolTest::WriteFile(Dir / "locked/kept.bmp", "an earlier bitmap");
        // A folder anyone may write to, holding a file no one but its owner may change.
        std::filesystem::create_directory(Dir / "open");
        ToolTest::WriteFile(Dir / "open/read-only.bmp", "an earlier bitmap");
        std::filesystem::permissions(Dir / "open", std::filesystem::perms::all);
        std::filesystem::permissions(Dir / "open/read-only.bmp",
                                     std::filesystem::perms::owner_read |
                                         std::filesystem::perms::others_read);
        std::filesystem::permissions(Dir / "locked", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec |
                                                         std::filesystem::perms::others_read |
                                                         std::filesystem::perms::others_exec);
    }
};

TEST_F(ToolFiles, AFailedWriteSaysSoAndDamagesNothing) {
    const std::string Noise = At("noise.bmp");
    constexpr rlim_t Small = 4096; // bytes a file may reach
    const std::string NoSpace = "No space left on device", Denied = "Permission denied";
    const struct {
        std::string Command; // after the tool folder
        std::string Message; // the whole line on standard error
        TLimits Limits;
    } Cases[] = {
        // A full disk, for a file and for standard output.
        {"flipbook-dib png " + Noise + " /dev/full",
         "flipbook-dib: cannot write \"/dev/full\": " + NoSpace},
        {"flipbook-dib roundtrip " + Noise + " /dev/full",
         "flipbook-dib: cannot write \"/dev/full\": " + NoSpace},
        {"flipbook-art --ppm /dev/full", "flipbook-art: cannot write \"/dev/full\": " + NoSpace},
        {"flipbook-art > /dev/full", "flipbook-art: cannot write standard output: " + NoSpace},
        {"flipbook-dib info " + Noise + " > /dev/full",
         "flipbook-dib: cannot write standard output: " + NoSpace},
        {"flipbook-run --ticks 2 > /dev/full",
         "flipbook-run: cannot write standard output: " + NoSpace},
        {"examples/gems/flipbook-example-gems --frames 2 > /dev/full",
         "flipbook-example-gems: cannot write standard output: " + NoSpace},
        // A write that fails gives the reason only, not the usage.
        {"flipbook-sfx tone /dev/full", "flipbook-sfx: cannot write \"/dev/full\": " + NoSpace},
        // A file size limit hit halfway: the target, the input itself among them, stays whole.
        {"flipbook-dib roundtrip " + Noise + " " + Noise,
         "flipbook-dib: cannot write \"" + Noise + "\": File too large",
         {.FileSize = Small}},
        {"flipbook-dib png " + Noise + " " + At("kept.png"),
         "flipbook-dib: cannot write \"" + At("kept.png") + "\": File too large",
         {.FileSize = Small}},
        {"flipbook-art --ppm " + At("kept.ppm"),
         "flipbook-art: cannot write \"" + At("kept.ppm") + "\": File too large",
         {.FileSize = Small}},
        {"flipbook-sfx tone " + At("kept.wav"),
         "flipbook-sfx: cannot write \"" + At("kept.wav") + "\": File too large",
         {.FileSize = Small}},
        {"examples/gems/flipbook-example-gems --frames 2 --png " + At("kept.png") + " > /dev/null",
         "flipbook-example-gems: cannot write \"" + At("kept.png") + "\": File too large",
         {.FileSize = Small}},
        // A folder the user may not write to, with or without a file there to replace, and a
        // file the user may not write in a folder open to all.
        {"flipbook-dib png " + Noise + " " + At("locked/new.png"),
         "flipbook-dib: cannot write \"" + At("locked/new.png") + "\": " + Denied,
         {.Unprivileged = true}},
        {"flipbook-dib roundtrip " + Noise + " " + At("locked/kept.bmp"),
         "flipbook-dib: cannot write \"" + At("locked/kept.bmp") + "\": " + Denied,
         {.Unprivileged = true}},
        {"flipbook-dib roundtrip " + Noise + " " + At("open/read-only.bmp"),
         "flipbook-dib: cannot write \"" + At("open/read-only.bmp") + "\": " + Denied,
         {.Unprivileged = true}},
        {"flipbook-art --ppm " + At("locked/new.ppm"),
         "flipbook-art: cannot write \"" + At("locked/new.ppm") + "\": " + Denied,
         {.Unprivileged = true}},
        {"flipbook-run --ticks 1 --png " + At("locked"),
         "flipbook-run: cannot write \"" + At("locked") + "/tick-0001.png\": " + Denied,
         {.Unprivileged = true}},
        // Targets that cannot be files.
        {"flipbook-dib png " + Noise + " " + At("locked"),
         "flipbook-dib: cannot write \"" + At("locked") + "\": Is a directory"},
        {"flipbook-dib roundtrip " + Noise + " " + At("no/such/folder.bmp"),
         "flipbook-dib: cannot write \"" + At("no/such/folder.bmp") +
             "\": No such file or directory"},
        {"flipbook-run --ticks 1 --png " + At("no-folder"),
         "flipbook-run: cannot write \"" + At("no-folder") +
             "/tick-0001.png\": No such file or directory"},
    };
    const auto Before = Snapshot();
    for (const auto& C : Cases) {
        const TRun Run = RunTool(C.Command, C.Limits);
        EXPECT_EQ(Run.ExitCode, 1) << C.Command;
        EXPECT_EQ(Run.Errors, C.Message + "\n") << C.Command;
        EXPECT_EQ(Snapshot(), Before) << C.Command;
    }
}

// Writes that succeed replace the target whole and keep its permission bits.
TEST_F(ToolFiles, AWrittenFileReplacesTheTargetAndKeepsItsPermissions) {
    namespace fs = std::filesystem;
    const fs::perms Shared = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::group_write |
                             fs::perms::others_read;
    fs::permissions(Dir / "kept.png", Shared);
    fs::create_symlink("kept.ppm", Dir / "link.ppm");
    for (const std::string& Command : {"flipbook-dib png " + At("noise.bmp") + " " + At("kept.png"),
                                       "flipbook-art --ppm " + At("link.ppm")}) {
        const TRun Run = RunTool(Command);
        EXPECT_EQ(Run.ExitCode, 0) << Command << ": " << Run.Errors;
    }
    EXPECT_EQ(ToolTest::ReadFile(Dir / "kept.png").substr(1, 3), "PNG");
    EXPECT_EQ(fs::status(Dir / "kept.png").permissions(), Shared);
    // The link still leads to the preview, now written through it.
    EXPECT_TRUE(fs::is_symlink(Dir / "link.ppm"));
    EXPECT_EQ(ToolTest::ReadFile(Dir / "kept.ppm").substr(0, 3), "P6\n");
}

// --help and -h anywhere on the line print the usage on standard output and succeed.
TEST(ToolCommandLine, HelpPrintsTheUsage) {
    const struct {
        const char* Tool;
        const char* Arguments;
    } Cases[] = {
        {"flipbook-art", "--help"},       {"flipbook-art", "-h"},     {"flipbook-dib", "--help"},
        {"flipbook-dib", "-h"},           {"flipbook-dib", "png -h"}, {"flipbook-run", "--help"},
        {"flipbook-run", "--ticks 3 -h"}, {"flipbook-sfx", "--help"}, {"flipbook-sfx", "tone -h"},
    };
    for (const auto& C : Cases) {
        const std::string Command = std::string(C.Tool) + " " + C.Arguments;
        const TRun Run = RunTool(Command);
        EXPECT_EQ(Run.ExitCode, 0) << Command;
        EXPECT_EQ(Run.Output.rfind(std::string("usage: ") + C.Tool + " ", 0), 0u) << Command;
        EXPECT_EQ(Run.Errors, "") << Command;
    }
}

TEST(ToolCommandLine, ArtRefusesAnythingElse) {
    for (const auto& [Arguments, Message] : {std::pair{"stray", "unexpected argument \"stray\""},
                                             {"--svg x", "unknown option --svg"},
                                             {"--ppm", "--ppm takes one file"},
                                             {"--ppm a b", "--ppm takes one file"}}) {
        const TRun Run = RunTool(std::string("flipbook-art ") + Arguments);
        EXPECT_EQ(Run.ExitCode, 2) << Arguments;
        EXPECT_EQ(Run.Errors,
                  std::string("flipbook-art: ") + Message + "\nusage: flipbook-art [--ppm FILE]\n")
            << Arguments;
    }
}

} // namespace
