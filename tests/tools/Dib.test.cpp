// flipbook-dib as a user runs it: describing, converting and rewriting bitmap files, and what it
// says about broken files and wrong command lines. The files are written by TDIB itself, or built
// byte by byte where TDIB cannot make them (run-length codes).
#include "tests/tools/RunTool.h"

#include <flipbook/bitmaps/DIB.h>

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using ToolTest::ReadFile;
using ToolTest::RunTool;
using ToolTest::TRun;

struct TRgb {
    uint8_t R, G, B;
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

constexpr TRgb Ink{200, 100, 50}, Paper{10, 20, 30}, Red{255, 0, 0}, Black{0, 0, 0};

void WriteBytes(const std::filesystem::path& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary).write(Bytes.data(), std::streamsize(Bytes.size()));
}

// A 3 x 2 picture of 8 bits: ink on the top row's middle pixel and the bottom row's left one,
// paper elsewhere.
void WriteIndexed(const std::filesystem::path& Path) {
    DIB::TDIB Dib;
    DIB::TRGBQuads Colors{};
    Colors[0] = Win::RGBQUAD{Paper.B, Paper.G, Paper.R, 0};
    Colors[1] = Win::RGBQUAD{Ink.B, Ink.G, Ink.R, 0};
    Dib.SetColorTable(Colors);
    Dib.SetSize(3, 2, 8);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X)
            Dib.SetPixels(X, Y, (X == 1 && Y == 0) || (X == 0 && Y == 1) ? 1 : 0);
    Dib.SaveToFile(Path.string());
}

// A 2 x 1 picture of 16 bits in 5-6-5: pure red, then pure blue.
void WriteRgb565(const std::filesystem::path& Path) {
    DIB::TDIB Dib;
    Dib.SetPixelFormat(DIB::PixelFormatFromBits(5, 6, 5));
    Dib.SetSize(2, 1, 16);
    Dib.SetPixels(0, 0, 0xF800);
    Dib.SetPixels(1, 0, 0x001F);
    Dib.SaveToFile(Path.string());
}

void Put16(std::string& B, uint16_t V) {
    B.append(reinterpret_cast<const char*>(&V), 2);
}
void Put32(std::string& B, uint32_t V) {
    B.append(reinterpret_cast<const char*>(&V), 4);
}

// A 4 x 2 picture in RLE8 codes with two colours: the bottom row red, the top row red for its
// first two pixels; the codes leave the other two unwritten.
std::string Rle8Codes() {
    return std::string{4, 1, 0, 0, 2, 1, 0, 1};
}

std::string Rle8File() {
    const std::string Codes = Rle8Codes();
    std::string Body;
    Put32(Body, 40);
    Put32(Body, 4);
    Put32(Body, 2);
    Put16(Body, 1);
    Put16(Body, 8);
    Put32(Body, Win::BI_RLE8);
    Put32(Body, uint32_t(Codes.size()));
    Put32(Body, 0), Put32(Body, 0);
    Put32(Body, 2), Put32(Body, 0); // two colours
    Put32(Body, 0x00000000), Put32(Body, 0x00FF0000);
    Body += Codes;
    std::string File = "BM";
    Put32(File, uint32_t(14 + Body.size()));
    Put32(File, 0);
    Put32(File, 14 + 40 + 8);
    return File + Body;
}

// Pixels of a PNG, top row first.
std::vector<TRgb> ReadPng(const std::filesystem::path& Path, int& Width, int& Height) {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&Image, Path.c_str())) return {};
    Image.format = PNG_FORMAT_RGB;
    std::vector<TRgb> Pixels(size_t(Image.width) * Image.height);
    static_assert(sizeof(TRgb) == 3);
    if (!png_image_finish_read(&Image, nullptr, Pixels.data(), 0, nullptr)) return {};
    Width = int(Image.width), Height = int(Image.height);
    return Pixels;
}

class DibTool : public testing::Test {
protected:
    void SetUp() override {
        const auto* Test = testing::UnitTest::GetInstance()->current_test_info();
        Dir = std::filesystem::temp_directory_path() /
              ("flipbook-dib-" + std::to_string(getpid()) + "-" + Test->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        WriteIndexed(Dir / "indexed.bmp");
        WriteRgb565(Dir / "rgb565.bmp");
        WriteBytes(Dir / "rle8.bmp", Rle8File());
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    TRun Dib(const std::string& Arguments) { return RunTool("flipbook-dib " + Arguments); }
    std::string At(const std::string& Name) const { return (Dir / Name).string(); }

    std::filesystem::path Dir;
};

TEST_F(DibTool, InfoDescribesTheFile) {
    const struct {
        const char* File;
        const char* Expected;
    } Cases[] = {
        // Pictures of 8 bits and less report the default pixel format; the colour table always
        // has every entry the bit count allows.
        {"indexed.bmp", "width 3\nheight 2\nbit count 8\ncompression 0 (BI_RGB)\ncolours 256\n"
                        "masks 00FF0000 0000FF00 000000FF\n"},
        {"rgb565.bmp", "width 2\nheight 1\nbit count 16\ncompression 3 (BI_BITFIELDS)\n"
                       "colours 0\nmasks 0000F800 000007E0 0000001F\n"},
        {"rle8.bmp", "width 4\nheight 2\nbit count 8\ncompression 1 (BI_RLE8)\ncolours 256\n"
                     "masks 00FF0000 0000FF00 000000FF\n"},
    };
    for (const auto& C : Cases) {
        const TRun Run = Dib("info " + At(C.File));
        EXPECT_EQ(Run.ExitCode, 0) << C.File << ": " << Run.Errors;
        EXPECT_EQ(Run.Output, C.Expected) << C.File;
    }
}

TEST_F(DibTool, PngShowsThePictureAsItLooks) {
    const struct {
        const char* File;
        int Width, Height;
        std::vector<TRgb> Pixels; // top row first
    } Cases[] = {
        {"indexed.bmp", 3, 2, {Paper, Ink, Paper, Ink, Paper, Paper}},
        {"rgb565.bmp", 2, 1, {Red, TRgb{0, 0, 255}}},
        {"rle8.bmp", 4, 2, {Red, Red, Black, Black, Red, Red, Red, Red}},
    };
    for (const auto& C : Cases) {
        const std::string Out = At(std::string(C.File) + ".png");
        const TRun Run = Dib("png " + At(C.File) + " " + Out);
        ASSERT_EQ(Run.ExitCode, 0) << C.File << ": " << Run.Errors;
        int Width = 0, Height = 0;
        const std::vector<TRgb> Pixels = ReadPng(Out, Width, Height);
        EXPECT_EQ(Width, C.Width) << C.File;
        EXPECT_EQ(Height, C.Height) << C.File;
        EXPECT_TRUE(Pixels == C.Pixels) << C.File;
    }
}

// What TDIB wrote comes back byte for byte; run-length codes stay the same codes (the colour
// table is written out in full).
TEST_F(DibTool, RoundtripWritesTheSameFileBack) {
    for (const char* File : {"indexed.bmp", "rgb565.bmp", "rle8.bmp"}) {
        const std::string Out = At(std::string("again-") + File);
        const TRun Run = Dib("roundtrip " + At(File) + " " + Out);
        ASSERT_EQ(Run.ExitCode, 0) << File << ": " << Run.Errors;
        if (std::string(File) != "rle8.bmp") {
            EXPECT_EQ(ReadFile(Out), ReadFile(At(File))) << File;
            continue;
        }
        const std::string Written = ReadFile(Out);
        const std::string Codes = Rle8Codes();
        ASSERT_GE(Written.size(), Codes.size());
        EXPECT_EQ(Written.substr(Written.size() - Codes.size()), Codes);
        EXPECT_EQ(Dib("info " + Out).Output, Dib("info " + At(File)).Output);
    }
}

TEST_F(DibTool, ErrorsPrintTheMessageAndExitWithOne) {
    WriteBytes(Dir / "two-bytes.bmp", "BM");
    WriteBytes(Dir / "empty.bmp", "");
    std::string Core = Rle8File();
    Core[14] = 108; // a header size the reader does not know
    WriteBytes(Dir / "v4.bmp", Core);
    const std::string Missing = At("missing.bmp");
    const std::string NoFolder = At("no/such/folder/out.bmp");
    const struct {
        std::string Arguments;
        std::string Message;
    } Cases[] = {
        {"info " + Missing, "Cannot open file \"" + Missing + "\""},
        {"info " + At("two-bytes.bmp"), "DIB is invalid"},
        {"png " + At("v4.bmp") + " " + At("out.png"), "DIB is invalid"},
        {"png " + At("empty.bmp") + " " + At("out.png"), "The file holds no picture"},
        {"png " + At("indexed.bmp") + " " + At("no/such/folder/out.png"), "Cannot write "},
        {"roundtrip " + At("indexed.bmp") + " " + NoFolder,
         "Cannot create file \"" + NoFolder + "\""},
    };
    for (const auto& C : Cases) {
        const TRun Run = Dib(C.Arguments);
        EXPECT_EQ(Run.ExitCode, 1) << C.Arguments;
        EXPECT_EQ(Run.Errors.rfind("flipbook-dib: " + C.Message, 0), 0u)
            << C.Arguments << " said: " << Run.Errors;
        EXPECT_EQ(Run.Output, "") << C.Arguments;
    }
    EXPECT_FALSE(std::filesystem::exists(Dir / "out.png"));
}

TEST_F(DibTool, AWrongCommandLineShowsTheUsageAndExitsWithTwo) {
    const std::string File = At("indexed.bmp");
    for (const std::string& Arguments :
         {std::string(), std::string("frobnicate ") + File, std::string("info"),
          "info " + File + " " + File, "png " + File, "roundtrip " + File,
          "roundtrip " + File + " a b", std::string("INFO ") + File}) {
        const TRun Run = Dib(Arguments);
        EXPECT_EQ(Run.ExitCode, 2) << Arguments;
        EXPECT_EQ(Run.Errors.rfind("usage: flipbook-dib info FILE\n", 0), 0u) << Arguments;
        EXPECT_EQ(Run.Output, "") << Arguments;
    }
}

} // namespace
