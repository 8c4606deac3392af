// Damaged PNG files are refused with EInvalidGraphic and a message that names the file and the
// damage; the picture keeps what it held; no pixel memory is taken for sizes the data cannot hold.
#include "tests/bitmaps/PictureFilesFixture.h"
#include "common/AllocationCounter.h"
#include "common/CaseName.h"

#include <flipbook/bitmaps/PngImage.h>
#include <flipbook/platform/vcl/Picture.h>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <functional>
#include <unistd.h>

using namespace PictureFilesTest;

namespace {

using CaseName::PrintTo;

// Stores the most significant byte first, as PNG does: 60000 is 0xEA60 and becomes 00 00 EA 60.
// The four bytes must already exist.
void PutBigEndian(TBytes& B, size_t At, uint32_t V) {
    for (int I = 0; I < 4; ++I)
        B[At + size_t(I)] = uint8_t(V >> (24 - 8 * I));
}

// Recomputes the CRC of the chunk that starts at At.
void FixCrc(TBytes& B, size_t At) {
    const uint32_t Length =
        uint32_t(B[At]) << 24 | uint32_t(B[At + 1]) << 16 | uint32_t(B[At + 2]) << 8 | B[At + 3];
    // The CRC covers the type and the data but not the length field, hence Length + 4 bytes from
    // At + 4. For the header chunk at 8 with its 13 data bytes, that is 17 bytes from 12, and the
    // result goes to 29.
    const uLong Crc = crc32(0, B.data() + At + 4, uInt(Length + 4));
    PutBigEndian(B, At + 8 + Length, uint32_t(Crc));
}

// The offset of the first chunk of that type.
size_t FindChunk(const TBytes& B, const char* Type) {
    // Starts behind the 8-byte signature. Each step skips the data plus 12 bytes of length, type
    // and CRC, so the header chunk at 8 leads to 8 + 12 + 13 = 33.
    for (size_t At = 8; At + 8 <= B.size();) {
        if (std::memcmp(B.data() + At + 4, Type, 4) == 0) return At;
        At += 12 + (uint32_t(B[At]) << 24 | uint32_t(B[At + 1]) << 16 | uint32_t(B[At + 2]) << 8 |
                    B[At + 3]);
    }
    return std::string::npos;
}

// The header says Width x Height.
void ClaimSize(TBytes& B, uint32_t Width, uint32_t Height) {
    PutBigEndian(B, 16, Width);
    PutBigEndian(B, 20, Height);
    FixCrc(B, 8);
}

// A sound 8 x 2 RGB file written by our own encoder.
TBytes SoundPng() {
    DIB::TPngImage Png;
    Png.Bitmap().SetSize(8, 2, 24);
    std::memset(Png.Bitmap().Bits(), 0x5A, size_t(Png.Bitmap().Size()));
    Vcl::TMemoryStream Stream;
    Png.SaveToStream(&Stream);
    const auto* Bytes = static_cast<const uint8_t*>(Stream.Memory());
    return TBytes(Bytes, Bytes + Stream.Size());
}

// One way to spoil the file. Apply edits a fresh copy in place, so the cases do not affect each
// other.
struct TDamage {
    const char* Name;
    std::function<void(TBytes&)> Apply;
    const char* Reason; // the part of the message that says what is wrong
};

class BadPngFiles : public ::testing::TestWithParam<TDamage> {};

TEST_P(BadPngFiles, AreRefusedNamingTheFile) {
    TBytes File = SoundPng();
    GetParam().Apply(File);
    const fs::path Path =
        fs::temp_directory_path() / ("flipbook-bad-" + std::to_string(getpid()) + ".png");
    WriteFile(Path, File);

    Vcl::TPicture Picture;
    DIB::TDIB Before;
    Before.SetSize(3, 3, 8);
    Picture.Assign(&Before);
    const size_t BytesBefore = AllocationCounter::BytesAsked();
    try {
        Picture.LoadFromFile(Path.string());
        ADD_FAILURE() << "the damaged file was read";
    } catch (const Vcl::EInvalidGraphic& E) {
        // The files are a few hundred bytes; no memory for the pixels of the header's size.
        EXPECT_LT(AllocationCounter::BytesAsked() - BytesBefore, size_t{1} << 20);
        const std::string Start = "\"" + Path.string() + "\": PNG image is invalid (";
        EXPECT_EQ(E.Message().rfind(Start, 0), 0u) << E.Message();
        EXPECT_NE(E.Message().find(GetParam().Reason), std::string::npos) << E.Message();
    }
    EXPECT_EQ(Picture.Graphic()->ClassName(), std::string("TDIB")) << "the picture changed";
    EXPECT_EQ(Picture.Width(), 3);
    fs::remove(Path);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BadPngFiles,
    ::testing::Values(
        TDamage{"Empty", [](TBytes& B) { B.clear(); }, "not a PNG file"},
        TDamage{"NotAPng", [](TBytes& B) { B[1] = 'Q'; }, "not a PNG file"},
        TDamage{"CutInsideThePixels", [](TBytes& B) { B.resize(FindChunk(B, "IDAT") + 14); },
                "truncated"},
        TDamage{"CutBeforeTheEnd", [](TBytes& B) { B.resize(FindChunk(B, "IEND")); }, "truncated"},
        TDamage{"PixelCrc", [](TBytes& B) { B[FindChunk(B, "IEND") - 1] ^= 0x01; }, "CRC"},
        TDamage{"HeaderCrc", [](TBytes& B) { B[16 + 3] ^= 0x01; }, "CRC"},
        TDamage{"AncillaryCrc",
                [](TBytes& B) {
                    // A text chunk before the pixels, its CRC wrong.
                    const TBytes Text = {0, 0, 0, 1, 't', 'E', 'X', 't', 'x', 0, 0, 0, 0};
                    B.insert(B.begin() + long(FindChunk(B, "IDAT")), Text.begin(), Text.end());
                },
                "CRC"},
        // 8000 x 8000 is within the pixel limit, but not what a few bytes of data can hold, even
        // with enough data after the end, which libpng never reads. Past the limit, in either
        // direction, the image is too large whatever the data.
        TDamage{"HugeClaimedSize", [](TBytes& B) { ClaimSize(B, 8000, 8000); },
                "larger than its compressed data can hold"},
        TDamage{"HugeClaimedSizeWithDataAfterTheEnd",
                [](TBytes& B) {
                    ClaimSize(B, 8000, 8000);
                    TBytes Junk(12 + 200000, 0);
                    PutBigEndian(Junk, 0, 200000);
                    std::memcpy(Junk.data() + 4, "IDAT", 4);
                    const size_t At = B.size();
                    B.insert(B.end(), Junk.begin(), Junk.end());
                    FixCrc(B, At);
                },
                "larger than its compressed data can hold"},
        TDamage{"OneRowOverThePixelLimit", [](TBytes& B) { ClaimSize(B, 8192, 8193); },
                "the image is too large"},
        TDamage{"WidestRow", [](TBytes& B) { ClaimSize(B, 0x7FFFFFFF, 1); },
                "the image is too large"},
        TDamage{"ZeroWidth",
                [](TBytes& B) {
                    PutBigEndian(B, 16, 0);
                    FixCrc(B, 8);
                },
                "IHDR"},
        TDamage{"BadCompressedData",
                [](TBytes& B) {
                    const size_t At = FindChunk(B, "IDAT");
                    B[At + 8] ^= 0xFF; // the zlib header
                    FixCrc(B, At);
                },
                "IDAT"},
        TDamage{"UnknownCriticalChunk",
                [](TBytes& B) {
                    TBytes Chunk = {0, 0, 0, 0, 'Q', 'Q', 'Q', 'Q', 0, 0, 0, 0};
                    const size_t At = FindChunk(B, "IDAT");
                    B.insert(B.begin() + long(At), Chunk.begin(), Chunk.end());
                    FixCrc(B, At);
                },
                "QQQQ"},
        TDamage{"ChunkLongerThanTheFile",
                [](TBytes& B) { PutBigEndian(B, FindChunk(B, "IDAT"), 0x7FFFFFF0); }, "truncated"},
        // A 3000 x 3000 header (27 MB of pixels) and a cut pixel chunk that claims 2 GB: what
        // the file holds counts, so the size is refused before any pixel memory is taken (a
        // count from the length field would let it through to fail later as "truncated").
        TDamage{"CutPixelsClaimingMoreThanTheFileHolds",
                [](TBytes& B) {
                    PutBigEndian(B, 16, 3000);
                    PutBigEndian(B, 20, 3000);
                    FixCrc(B, 8);
                    const size_t At = FindChunk(B, "IDAT");
                    PutBigEndian(B, At, 0x7FFFFFF0);
                    B.resize(At + 8 + 20);
                },
                "larger than its compressed data can hold"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
