// flipbook-dib as a user runs it: describing, converting and rewriting bitmap files, and what it
// says about broken files and wrong command lines. The files are written by TDIB itself, or built
// byte by byte where TDIB cannot make them (run-length codes, forms that TDIB reads but never
// writes).
#include "tests/tools/PngFile.h"
#include "tests/tools/RunTool.h"

#include <flipbook/bitmaps/DIB.h>
#include <flipbook/bitmaps/Png.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ToolTest::ReadPng;
using ToolTest::RunTool;
using ToolTest::TLimits;
using ToolTest::TRgb;
using ToolTest::TRun;
using ToolTest::WriteFile;

constexpr TRgb Ink{200, 100, 50}, Paper{10, 20, 30}, Red{255, 0, 0}, Blue{0, 0, 255},
    Black{0, 0, 0};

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

// A stored bitmap with a 40-byte header: Between is what comes between header and pixels (masks
// or colour table), Pixels the stored pixels or codes.
std::string StoredBitmap(int32_t Width, int32_t Height, uint16_t BitCount, uint32_t Compression,
                         const std::string& Between, const std::string& Pixels,
                         uint32_t ColorsUsed = 0) {
    std::string Body;
    Put32(Body, 40);
    Put32(Body, uint32_t(Width));
    Put32(Body, uint32_t(Height));
    Put16(Body, 1);
    Put16(Body, BitCount);
    Put32(Body, Compression);
    Put32(Body, uint32_t(Pixels.size()));
    Put32(Body, 0), Put32(Body, 0);
    Put32(Body, ColorsUsed), Put32(Body, 0);
    Body += Between;
    std::string File = "BM";
    Put32(File, uint32_t(14 + Body.size() + Pixels.size()));
    Put32(File, 0);
    Put32(File, uint32_t(14 + Body.size()));
    return File + Body + Pixels;
}

// Two colours: black, red.
std::string BlackAndRed() {
    std::string Table;
    Put32(Table, 0x00000000), Put32(Table, 0x00FF0000);
    return Table;
}

// A 4 x 2 picture in RLE8 codes with two colours: the bottom row red, the top row red for its
// first two pixels; the codes leave the other two unwritten.
std::string Rle8Codes() {
    return std::string{4, 1, 0, 0, 2, 1, 0, 1};
}

std::string Rle8File() {
    return StoredBitmap(4, 2, 8, Win::BI_RLE8, BlackAndRed(), Rle8Codes(), 2);
}

// 2 x 1 pixels of 16 bits stored without masks, so read as 5-5-5: red, then blue.
std::string Rgb555File() {
    std::string Pixels;
    Put16(Pixels, 0x7C00), Put16(Pixels, 0x001F);
    return StoredBitmap(2, 1, 16, Win::BI_RGB, "", Pixels);
}

// A picture of Width x Height that claims all its pixels in a few run-length codes: the bottom
// row red for 255 pixels, then black to the end of the picture.
std::string HugeRleFile(int32_t Width, int32_t Height, uint16_t BitCount) {
    const std::string Codes{char(255), 1, 0, 0, 0, 1};
    return StoredBitmap(Width, Height, BitCount, BitCount == 8 ? Win::BI_RLE8 : Win::BI_RLE4,
                        BlackAndRed(), Codes, 2);
}

class DibTool : public ToolTest::TScratch {
protected:
    void SetUp() override {
        TScratch::SetUp();
        WriteIndexed(Dir / "indexed.bmp");
        WriteRgb565(Dir / "rgb565.bmp");
        WriteFile(Dir / "rle8.bmp", Rle8File());
        WriteFile(Dir / "rgb555.bmp", Rgb555File());
    }

    TRun Dib(const std::string& Arguments, const TLimits& Limits = {}) {
        return RunTool("flipbook-dib " + Arguments, Limits);
    }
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
        // Stored without masks, held with them.
        {"rgb555.bmp", "width 2\nheight 1\nbit count 16\ncompression 0 (BI_RGB)\n"
                       "in memory 3 (BI_BITFIELDS)\ncolours 0\nmasks 00007C00 000003E0 0000001F\n"},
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
        {"rgb565.bmp", 2, 1, {Red, Blue}},
        {"rgb555.bmp", 2, 1, {Red, Blue}},
        {"rle8.bmp", 4, 2, {Red, Red, Black, Black, Red, Red, Red, Red}},
    };
    for (const auto& C : Cases) {
        const std::string Out = At(std::string(C.File) + ".png");
        const TRun Run = Dib("png " + At(C.File) + " " + Out);
        ASSERT_EQ(Run.ExitCode, 0) << C.File << ": " << Run.Errors;
        const ToolTest::TPngPixels Png = ReadPng(Out);
        EXPECT_EQ(Png.Width, C.Width) << C.File;
        EXPECT_EQ(Png.Height, C.Height) << C.File;
        EXPECT_TRUE(Png.Pixels == C.Pixels) << C.File;
    }
}

// Stored bitmaps become PNG files and back again with the same pixels; PNG files are told by
// their first bytes, whatever their name.
TEST_F(DibTool, ConvertsBetweenStoredBitmapsAndPngFiles) {
    const struct {
        const char* File;
        std::vector<TRgb> Pixels; // top row first
    } Cases[] = {
        {"indexed.bmp", {Paper, Ink, Paper, Ink, Paper, Paper}},
        {"rgb565.bmp", {Red, Blue}},
        {"rle8.bmp", {Red, Red, Black, Black, Red, Red, Red, Red}},
    };
    for (const auto& C : Cases) {
        const std::string Png = At(std::string(C.File) + ".png");
        const std::string Bmp = At(std::string(C.File) + ".again.bmp");
        const std::string PngAgain = At(std::string(C.File) + ".again.png");
        ASSERT_EQ(Dib("png " + At(C.File) + " " + Png).ExitCode, 0) << C.File;
        const TRun Back = Dib("bmp " + Png + " " + Bmp);
        ASSERT_EQ(Back.ExitCode, 0) << C.File << ": " << Back.Errors;
        ASSERT_EQ(Dib("png " + Bmp + " " + PngAgain).ExitCode, 0) << C.File;
        EXPECT_TRUE(ReadPng(PngAgain).Pixels == C.Pixels) << C.File;
        EXPECT_EQ(Dib("info " + Png).Output.rfind("format PNG\nwidth ", 0), 0u) << C.File;
    }
    // A palette PNG keeps its table in the stored bitmap.
    EXPECT_NE(Dib("info " + At("indexed.bmp.again.bmp")).Output.find("bit count 8\n"),
              std::string::npos);
}

// A damaged PNG file is refused by every command with the file's name, and nothing is written.
TEST_F(DibTool, ADamagedPngFileIsRefusedAndLeavesNoOutput) {
    ASSERT_EQ(Dib("png " + At("indexed.bmp") + " " + At("good.png")).ExitCode, 0);
    std::string Damaged = ToolTest::ReadFile(At("good.png"));
    Damaged[Damaged.size() / 2] ^= 0x55; // a chunk's CRC no longer matches
    WriteFile(Dir / "damaged.png", Damaged);
    const auto Before = Snapshot();
    for (const std::string& Arguments :
         {"info " + At("damaged.png"), "bmp " + At("damaged.png") + " " + At("out.bmp"),
          "png " + At("damaged.png") + " " + At("out.png")}) {
        const TRun Run = Dib(Arguments);
        EXPECT_EQ(Run.ExitCode, 1) << Arguments;
        EXPECT_EQ(Run.Errors.rfind("flipbook-dib: cannot read \"" + At("damaged.png") + "\": ", 0),
                  0u)
            << Run.Errors;
    }
    EXPECT_EQ(Snapshot(), Before);
}

// What TDIB wrote comes back byte for byte; run-length codes stay the same codes (the colour
// table is written out in full). The output may be the input itself.
TEST_F(DibTool, RoundtripWritesTheSameFileBack) {
    for (const char* File : {"indexed.bmp", "rgb565.bmp", "rle8.bmp"}) {
        const std::string Out = At(std::string("again-") + File);
        const TRun Run = Dib("roundtrip " + At(File) + " " + Out);
        ASSERT_EQ(Run.ExitCode, 0) << File << ": " << Run.Errors;
        if (std::string(File) != "rle8.bmp") {
            EXPECT_EQ(ToolTest::ReadFile(Out), ToolTest::ReadFile(At(File))) << File;
            continue;
        }
        const std::string Written = ToolTest::ReadFile(Out);
        const std::string Codes = Rle8Codes();
        ASSERT_GE(Written.size(), Codes.size());
        EXPECT_EQ(Written.substr(Written.size() - Codes.size()), Codes);
        EXPECT_EQ(Dib("info " + Out).Output, Dib("info " + At(File)).Output);
    }
    const std::string Before = ToolTest::ReadFile(At("indexed.bmp"));
    EXPECT_EQ(Dib("roundtrip " + At("indexed.bmp") + " " + At("indexed.bmp")).ExitCode, 0);
    EXPECT_EQ(ToolTest::ReadFile(At("indexed.bmp")), Before);
}

// Files that are not pictures are refused alike by every command, with the file's name and the
// reason, and nothing is written.
TEST_F(DibTool, InputsWithoutAPictureAreRefusedByEveryCommand) {
    WriteFile(Dir / "two-bytes.bmp", "BM");
    WriteFile(Dir / "empty.bmp", "");
    WriteFile(Dir / "header-only.bmp", Rle8File().substr(0, 14));
    std::string Core = Rle8File();
    Core[14] = 64; // a header size no reader knows
    WriteFile(Dir / "size64.bmp", Core);
    Core[14] = 108; // a 108-byte header cut short
    WriteFile(Dir / "v4.bmp", Core);
    WriteFile(Dir / "unreadable.bmp", Rle8File());
    std::filesystem::permissions(Dir / "unreadable.bmp", std::filesystem::perms::none);
    std::filesystem::create_directory(Dir / "folder.bmp");
    const struct {
        const char* File;
        const char* Reason;
    } Inputs[] = {
        {"missing.bmp", "No such file or directory"},
        {"folder.bmp", "Is a directory"},
        {"unreadable.bmp", "Permission denied"},
        {"empty.bmp", "the file holds no picture"},
        {"header-only.bmp", "the file holds no picture"},
        {"two-bytes.bmp", "DIB is invalid"},
        {"size64.bmp", "DIB is invalid"},
        {"v4.bmp", "Stream read error"},
    };
    const auto Before = Snapshot();
    for (const auto& Input : Inputs) {
        const std::string In = At(Input.File);
        for (const std::string& Arguments :
             {"info " + In, "png " + In + " " + At("out.png"), "bmp " + In + " " + At("out.bmp"),
              "roundtrip " + In + " " + At("out")}) {
            const TRun Run = Dib(Arguments, TLimits{.Unprivileged = true});
            EXPECT_EQ(Run.ExitCode, 1) << Arguments;
            EXPECT_EQ(Run.Errors,
                      "flipbook-dib: cannot read \"" + In + "\": " + Input.Reason + "\n")
                << Arguments;
            EXPECT_EQ(Run.Output, "") << Arguments;
        }
    }
    EXPECT_EQ(Snapshot(), Before);
}

// Every picture file that pictures read: the 124-byte header of a 32-bit picture with alpha
// (what drawing programs write) converts, a PNG with alpha becomes such a bitmap again, and
// roundtrip writes a PNG back as a PNG.
TEST_F(DibTool, ReadsTheNewerBitmapHeadersAndKeepsAlpha) {
    // 2 x 1 pixels: opaque red, then a half transparent blue.
    const uint32_t Pixels[2] = {0xFFFF0000, 0x800000FF};
    Host::TPixelBuffer Buffer;
    Buffer.Bits = const_cast<uint32_t*>(Pixels);
    Buffer.Width = 2;
    Buffer.Height = 1;
    Buffer.Pitch = 8;
    Buffer.BitCount = 32;
    Buffer.RedMask = 0xFF0000, Buffer.GreenMask = 0xFF00, Buffer.BlueMask = 0xFF;
    std::vector<uint8_t> Encoded;
    ASSERT_TRUE(DIB::EncodePng(Buffer, Buffer.BoundsRect(), Encoded, nullptr, true));
    WriteFile(Dir / "rgba.png", std::string(Encoded.begin(), Encoded.end()));

    const TRun ToBmp = Dib("bmp " + At("rgba.png") + " " + At("rgba.bmp"));
    ASSERT_EQ(ToBmp.ExitCode, 0) << ToBmp.Errors;
    const std::string Bmp = ToolTest::ReadFile(At("rgba.bmp"));
    ASSERT_GE(Bmp.size(), 14u + 124u + 8u);
    const auto U32At = [&Bmp](size_t At) {
        uint32_t V;
        std::memcpy(&V, Bmp.data() + At, 4);
        return V;
    };
    EXPECT_EQ(U32At(14), 124u) << "the header that carries an alpha mask";
    EXPECT_EQ(U32At(14 + 52), 0xFF000000u) << "the alpha mask";
    EXPECT_EQ(U32At(Bmp.size() - 4), 0x800000FFu) << "the alpha bytes";

    for (const char* Command : {"png", "roundtrip"}) {
        const std::string Out = At(std::string(Command) + ".png");
        const TRun Run =
            Dib(std::string(Command) + " " +
                At(Command == std::string("png") ? "rgba.bmp" : "rgba.png") + " " + Out);
        ASSERT_EQ(Run.ExitCode, 0) << Command << ": " << Run.Errors;
        const ToolTest::TPngPixels Png = ReadPng(Out);
        ASSERT_EQ(Png.Width, 2) << Command;
        EXPECT_EQ(Png.At(0, 0), Red) << Command;
    }
    EXPECT_EQ(Dib("info " + At("rgba.bmp")).ExitCode, 0);
    EXPECT_NE(Dib("info " + At("roundtrip.png")).Output.find("(with alpha)"), std::string::npos);
}

TEST_F(DibTool, AnOutputNamedForAnotherFormatIsRefused) {
    const struct {
        std::string Arguments;
        const char* Message;
    } Cases[] = {
        {"png " + At("indexed.bmp") + " " + At("out.jpg"), "png writes PNG files; \""},
        {"png " + At("indexed.bmp") + " " + At("out.BMP"), "png writes PNG files; \""},
        {"bmp " + At("indexed.bmp") + " " + At("out.png"), "bmp writes BMP files; \""},
    };
    for (const auto& C : Cases) {
        const TRun Run = Dib(C.Arguments);
        EXPECT_EQ(Run.ExitCode, 2) << C.Arguments;
        EXPECT_EQ(Run.Errors.rfind(std::string("flipbook-dib: ") + C.Message, 0), 0u) << Run.Errors;
    }
    EXPECT_FALSE(std::filesystem::exists(At("out.jpg")));
    // Its own extensions, in any case, and names without one are taken.
    for (const char* Name : {"out.PNG", "out.image", "out"})
        EXPECT_EQ(Dib("png " + At("indexed.bmp") + " " + At(Name)).ExitCode, 0) << Name;
    EXPECT_EQ(Dib("bmp " + At("indexed.bmp") + " " + At("out.dib")).ExitCode, 0);
}

TEST_F(DibTool, AWrongCommandLineSaysWhatIsWrongAndExitsWithTwo) {
    const std::string File = At("indexed.bmp");
    const struct {
        std::string Arguments;
        std::string Message;
    } Cases[] = {
        {"", "no command given"},
        {"frobnicate " + File, "unknown command \"frobnicate\""},
        {"INFO " + File, "unknown command \"INFO\""},
        {"info", "info takes one file, not 0"},
        {"info " + File + " " + File, "info takes one file, not 2"},
        {"png " + File, "png takes two files, not 1"},
        {"roundtrip " + File + " a b", "roundtrip takes two files, not 3"},
    };
    for (const auto& C : Cases) {
        const TRun Run = Dib(C.Arguments);
        EXPECT_EQ(Run.ExitCode, 2) << C.Arguments;
        EXPECT_EQ(Run.Errors, "flipbook-dib: " + C.Message +
                                  "\nusage: flipbook-dib info FILE\n"
                                  "       flipbook-dib png FILE OUT.png\n"
                                  "       flipbook-dib bmp FILE OUT.bmp\n"
                                  "       flipbook-dib roundtrip IN OUT\n")
            << C.Arguments;
        EXPECT_EQ(Run.Output, "") << C.Arguments;
    }
}

// A few bytes of run-length codes can claim a picture of billions of pixels. Under a memory limit
// of three times one 8-bit copy of the 4096 x 4096 picture, that picture converts (one copy is
// held, never a second one in another form); a picture within the pixel limit but beyond the
// memory is refused for memory, pictures beyond the pixel limit as too large, before any pixel
// memory is taken; nothing ever crashes.
TEST_F(DibTool, HugeClaimedSizesConvertInOneCopyOrAreRefused) {
    constexpr rlim_t Limit = 3 * 4096 * 4096;
    const struct {
        const char* File;
        std::string Bytes;
        const char* Message; // nullptr: converts
    } Cases[] = {
        {"4k.bmp", HugeRleFile(4096, 4096, 8), nullptr},
        {"8k-rle8.bmp", HugeRleFile(8192, 8192, 8), "Out of memory"},
        {"46k-rle8.bmp", HugeRleFile(46000, 46000, 8), "the image is too large"},
        {"60k-rle4.bmp", HugeRleFile(60000, 60000, 4), "the image is too large"},
    };
    for (const auto& C : Cases) {
        WriteFile(Dir / C.File, C.Bytes);
        const std::string Out = At(std::string(C.File) + ".png");
        const TRun Run = Dib("png " + At(C.File) + " " + Out, TLimits{.Memory = Limit});
        if (C.Message != nullptr) {
            EXPECT_EQ(Run.ExitCode, 1) << C.File << ": " << Run.Errors;
            EXPECT_NE(Run.Errors.find(C.Message), std::string::npos)
                << C.File << ": " << Run.Errors;
            EXPECT_FALSE(std::filesystem::exists(Out)) << C.File;
            continue;
        }
        ASSERT_EQ(Run.ExitCode, 0) << C.File << ": " << Run.Errors;
        const ToolTest::TPngPixels Png = ReadPng(Out);
        ASSERT_EQ(Png.Width, 4096);
        ASSERT_EQ(Png.Height, 4096);
        EXPECT_EQ(Png.At(0, 4095), Red);
        EXPECT_EQ(Png.At(254, 4095), Red);
        EXPECT_EQ(Png.At(255, 4095), Black);
        EXPECT_EQ(Png.At(0, 0), Black);
    }
}

} // namespace
