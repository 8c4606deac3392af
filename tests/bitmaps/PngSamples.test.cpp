// 16-bit PNG samples become the nearest 8-bit value (Value / 257, rounded), for samples whose low
// byte is not a copy of the high one, in every colour type that has them.
#include "common/CaseName.h"

#include <flipbook/bitmaps/PngImage.h>

#include <flipbook/platform/vcl/Streams.h>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using CaseName::PrintTo;

using TBytes = std::vector<uint8_t>;

void Put32(TBytes& B, uint32_t V) {
    for (int Shift = 24; Shift >= 0; Shift -= 8)
        B.push_back(uint8_t(V >> Shift));
}

void PutChunk(TBytes& File, const char* Type, const TBytes& Data) {
    Put32(File, uint32_t(Data.size()));
    const size_t Start = File.size();
    File.insert(File.end(), Type, Type + 4);
    File.insert(File.end(), Data.begin(), Data.end());
    Put32(File, uint32_t(crc32(0, File.data() + Start, uInt(File.size() - Start))));
}

// A one-row PNG file of 16-bit samples (most significant byte first in the file).
TBytes OneRowPng(uint8_t ColorType, uint32_t Width, const std::vector<uint16_t>& Samples) {
    TBytes File = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    TBytes Header;
    Put32(Header, Width);
    Put32(Header, 1);
    Header.insert(Header.end(), {16, ColorType, 0, 0, 0});
    PutChunk(File, "IHDR", Header);
    TBytes Row = {0}; // no filter
    for (uint16_t S : Samples)
        Row.insert(Row.end(), {uint8_t(S >> 8), uint8_t(S)});
    uLongf Size = compressBound(uLong(Row.size()));
    TBytes Packed(Size);
    EXPECT_EQ(compress(Packed.data(), &Size, Row.data(), uLong(Row.size())), Z_OK);
    Packed.resize(Size);
    PutChunk(File, "IDAT", Packed);
    PutChunk(File, "IEND", {});
    return File;
}

struct TSampleCase {
    const char* Name;
    uint8_t ColorType;
    uint32_t Width;
    std::vector<uint16_t> Samples; // as the file orders them: R G B (A), or grey (A)
    int32_t BitCount;
    TBytes Expected; // the decoded row: blue, green, red (alpha)
};

class PngSamples : public ::testing::TestWithParam<TSampleCase> {};

TEST_P(PngSamples, AreNarrowedToTheNearest8BitValue) {
    const TSampleCase& C = GetParam();
    const TBytes File = OneRowPng(C.ColorType, C.Width, C.Samples);
    Vcl::TMemoryStream Stream;
    Stream.WriteBuffer(File.data(), int32_t(File.size()));
    Stream.SetPosition(0);
    DIB::TPngImage Png;
    Png.LoadFromStream(&Stream);
    ASSERT_EQ(Png.Bitmap().BitCount(), C.BitCount);
    ASSERT_EQ(Png.Bitmap().Width(), int32_t(C.Width));
    const TBytes Row(Png.Bitmap().TopRowBits(), Png.Bitmap().TopRowBits() + C.Expected.size());
    EXPECT_EQ(Row, C.Expected);
}

// Between two 8-bit values k and k + 1 the halfway point is 257 k + 128.5: 128 rounds down,
// 129 up; 0xFF7F is 254.502 (up), 0x8000 127.502 (up), 0x7F80 exactly 127, 0xFEFF 253.996.
INSTANTIATE_TEST_SUITE_P(
    Samples, PngSamples,
    ::testing::Values(
        TSampleCase{"Truecolour",
                    2,
                    4,
                    {0x00FF, 0x1280, 0x7F80, 0xFF7F, 0x0080, 0x0081, 0x8000, 0x807F, 0xFFFF, 0x0000,
                     0x0101, 0xFEFF},
                    24,
                    {127, 18, 1, 1, 0, 255, 255, 128, 128, 254, 1, 0}},
        TSampleCase{"Grey",
                    0,
                    4,
                    {0x00FF, 0x1280, 0x7F80, 0xFF7F},
                    24,
                    {1, 1, 1, 18, 18, 18, 127, 127, 127, 255, 255, 255}},
        TSampleCase{"GreyWithAlpha",
                    4,
                    2,
                    {0x1280, 0x00FF, 0xFF7F, 0x7F80},
                    32,
                    {18, 18, 18, 1, 255, 255, 255, 127}},
        TSampleCase{
            "TruecolourWithAlpha", 6, 1, {0x00FF, 0x1280, 0x7F80, 0xFF7F}, 32, {127, 18, 1, 255}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
