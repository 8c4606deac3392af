/*
 * Drives TDIB through its public face and checks what callers can observe: sizing, pixel writes,
 * copy-on-write sharing, drawing, canvas access, palettes, streams, the clipboard and
 * registration. Image() pointers tell whether two bitmaps still share one image, and memory read
 * through Image() leaves that sharing alone, where Bits() splits it. Drawing tests paint onto a
 * pre-filled 24-bit target and read single pixels back. Colour table edits go through
 * UpdatePalette before the image carries them, so tests that draw with an edited table call it
 * first.
 */
#include <flipbook/bitmaps/DIB.h>
#include "tests/bitmaps/DIBFixtures.h"
#include "common/AllocationCounter.h"

#include <flipbook/platform/vcl/Graphics.h>
#include <flipbook/platform/windows/Gdi.h>
#include <flipbook/platform/windows/Kernel.h>

#include <gtest/gtest.h>

#include <ostream>
#include <cstring>

using namespace DIB;
using namespace DIBTest;

namespace {

// The expected table is built by the library's own ramp routine, so these tests rely on the ramp
// test beside the pixel format tests for its values.
TRGBQuads Ramp() {
    TRGBQuads T;
    GrayRampColorTable(T);
    return T;
}

// A 24-bit target of W x H filled with Fill, for drawing onto.
struct TTarget {
    TDIB Dib;
    // The fill covers Size() bytes, row padding included. A pixel that still reads 0xAA after a
    // drawing call was not touched by it.
    TTarget(int32_t W, int32_t H, uint8_t Fill = 0xAA) {
        Dib.SetSize(W, H, 24);
        std::memset(Dib.Bits(), Fill, size_t(Dib.Size()));
    }
    // Blue, green, red of pixel X, Y (Y from the top).
    std::array<uint8_t, 3> Pixel(int32_t X, int32_t Y) {
        // RowStep is the signed distance from one row to the next one down. SetSize stores the
        // bottom row first in memory, so here the step is negative and Y = 1 lies at a lower
        // address than Y = 0.
        const uint8_t* P = Dib.TopRowBits() + Y * Dib.RowStep() + 3 * X;
        return {P[0], P[1], P[2]};
    }
};

// The stream ends with this call, so the bitmap has to hold its own copy of the bytes by the time
// ReadData returns.
TDIB* ReadSprite(TDIB& Dib) {
    TBytesStream In(SpriteBody());
    Dib.ReadData(&In);
    return &Dib;
}

TEST(TDIBTest, ANewBitmapIsEmpty) {
    TDIB Dib;
    EXPECT_TRUE(Dib.Empty());
    EXPECT_EQ(Dib.Width(), 0);
    EXPECT_EQ(Dib.Height(), 0);
    EXPECT_EQ(Dib.BitCount(), 0);
    EXPECT_EQ(Dib.Size(), 0);
    EXPECT_EQ(Dib.Palette(), nullptr);
    EXPECT_EQ(Dib.ColorTable(), Ramp());
    EXPECT_EQ(Dib.PixelFormat(), PixelFormatFromBits(8, 8, 8));
    // Empty bitmaps point at one common image instead of null, so code that goes through Image()
    // needs no null case.
    EXPECT_EQ(Dib.Image(), SharedEmptyImage());

    // Drawing an empty bitmap must be harmless: the target keeps its fill and nothing is thrown.
    TTarget Target(2, 2);
    Dib.Draw(Target.Dib.Canvas(), Win::Rect(0, 0, 2, 2));
    EXPECT_EQ(Target.Pixel(0, 0), (std::array<uint8_t, 3>{0xAA, 0xAA, 0xAA}));
}

TEST(TDIBTest, WidthAndHeightOfAnEmptyBitmapMakeAnEightBitImage) {
    TDIB Dib;
    // Setting one side of an empty bitmap makes the other side 1, so there is an image at once.
    // The bit count becomes 8 because an empty bitmap has none to keep.
    Dib.SetWidth(10);
    EXPECT_EQ(Dib.Width(), 10);
    EXPECT_EQ(Dib.Height(), 1);
    EXPECT_EQ(Dib.BitCount(), 8);
    EXPECT_EQ(Dib.ColorTable(), Ramp());
    EXPECT_TRUE(Dib.PaletteModified());
    Dib.SetHeight(5);
    EXPECT_EQ(Dib.Width(), 10);
    EXPECT_EQ(Dib.Height(), 5);
    EXPECT_EQ(Dib.BitCount(), 8);
    // Zero and negative sizes both clear. The first pass ends with an empty bitmap, so on the
    // second pass SetHeight(5) also starts from empty.
    for (int32_t Clearing : {0, -1}) {
        Dib.SetHeight(5);
        Dib.SetHeight(Clearing);
        EXPECT_TRUE(Dib.Empty());
        Dib.SetWidth(3);
        EXPECT_EQ(Dib.Width(), 3);
        Dib.SetWidth(Clearing);
        EXPECT_TRUE(Dib.Empty());
    }
}

TEST(TDIBTest, SetSizeWithTheSameShapeKeepsTheImageButNewMasksMakeANewOne) {
    TDIB Dib;
    // The format has to be chosen before SetSize: the default 8-8-8 masks do not fit into 16 bits
    // and would be refused.
    Dib.SetPixelFormat(PixelFormatFromBits(5, 5, 5));
    Dib.SetSize(4, 4, 16);
    TDIBSharedImage* First = Dib.Image();
    Dib.SetPixels(0, 0, 0x1234);
    Dib.SetSize(4, 4, 16);
    EXPECT_EQ(Dib.Image(), First);
    // Width, height and bit count stay the same, so the masks alone decide here. Red moves from
    // 0x7C00 to 0xF800, and an image kept from before would show its pixels in the wrong colours.
    Dib.SetPixelFormat(PixelFormatFromBits(5, 6, 5));
    Dib.SetSize(4, 4, 16);
    EXPECT_NE(Dib.Image(), First);
    EXPECT_TRUE(Dib.CurrentPixelFormat().SameMasks(PixelFormatFromBits(5, 6, 5)));
}

TEST(TDIBTest, SetSizeRefusesWhatImagesCannotHoldAndKeepsTheOldImage) {
    TDIB Dib;
    Dib.SetSize(3, 3, 8);
    TDIBSharedImage* Before = Dib.Image();
    EXPECT_THROW(Dib.SetSize(3, 3, 16), Vcl::EInvalidGraphicOperation); // 8-8-8 at 16 bits
    // A width of 65536 is allowed by itself, so the total is what counts here: 65536 x 4 bytes a
    // row times 65536 rows is 2^34 bytes, more than a 32-bit size can express.
    EXPECT_THROW(Dib.SetSize(65536, 65536, 32), Vcl::EInvalidGraphic);
    // Both refusals must come before the old image is let go, otherwise a failed resize would lose
    // the picture.
    EXPECT_EQ(Dib.Image(), Before);
}

struct TPixelCase {
    int32_t BitCount;
    int32_t X;
    uint32_t Value;
    std::vector<uint8_t> Row; // the top row afterwards, from a row of 0x5A bytes
};

void PrintTo(const TPixelCase& Case, std::ostream* Out) {
    *Out << Case.BitCount << " bits, x " << Case.X;
}

class TDIBPixelsTest : public ::testing::TestWithParam<TPixelCase> {};

TEST_P(TDIBPixelsTest, WritesTheRawValueIntoTheTopRow) {
    const TPixelCase& C = GetParam();
    TDIB Dib;
    // Just the 16-bit cases need this, since the default 8-8-8 format is refused at that depth.
    if (C.BitCount == 16) Dib.SetPixelFormat(PixelFormatFromBits(5, 6, 5));
    Dib.SetSize(8, 2, C.BitCount);
    std::memset(Dib.Bits(), 0x5A, size_t(Dib.Size()));
    Dib.SetPixels(C.X, 0, C.Value);
    // Compares as many leading bytes as the case lists, so a case needs no entries for the rest of
    // the row.
    const std::vector<uint8_t> Top(Dib.TopRowBits(), Dib.TopRowBits() + C.Row.size());
    EXPECT_EQ(Top, C.Row);
    EXPECT_EQ(Dib.Bits()[0], 0x5A) << "the bottom row is untouched";
}

// The background 0x5A is 01011010. At 1 bit, pixel 0 is the highest bit, so setting it gives 0xDA,
// and clearing pixel 1 gives 0x1A. At 4 bits the even pixel takes the high half of the byte.
// Excess high bits of the value are dropped: 0x1FF writes 0xFF. At 24 bits the low byte of the
// value lands last, in the red byte, while at 32 bits it lands first.
INSTANTIATE_TEST_SUITE_P(
    BitCounts, TDIBPixelsTest,
    ::testing::Values(TPixelCase{1, 0, 1, {0xDA}}, TPixelCase{1, 1, 0, {0x1A}},
                      TPixelCase{1, 7, 3, {0x5B}}, TPixelCase{4, 3, 0xF7, {0x5A, 0x57}},
                      TPixelCase{4, 2, 0x1, {0x5A, 0x1A}},
                      TPixelCase{8, 2, 0x1FF, {0x5A, 0x5A, 0xFF}},
                      TPixelCase{16, 1, 0xABCDEF, {0x5A, 0x5A, 0xEF, 0xCD}},
                      TPixelCase{24, 1, 0x0000FF, {0x5A, 0x5A, 0x5A, 0, 0, 0xFF}},
                      TPixelCase{32, 0, 0xFF0000, {0, 0, 0xFF, 0}}));

TEST(TDIBTest, PixelsCountRowsFromTheTopAndIgnoreOutsideCoordinates) {
    TDIB Dib;
    Dib.SetSize(3, 2, 8);
    std::memset(Dib.Bits(), 0, size_t(Dib.Size()));
    Dib.SetPixels(1, 1, 9); // the bottom row, first in memory
    EXPECT_EQ(Dib.Bits()[1], 9);

    TDIB Shared;
    // Shared now holds the same image as Dib, so the Bits() call on the next line moves Dib to a
    // private copy.
    Shared.Assign(&Dib);
    const std::vector<uint8_t> Before(Dib.Bits(), Dib.Bits() + Dib.Size());
    // One coordinate just past each of the four edges of the 3 x 2 bitmap.
    for (auto [X, Y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        TDIB Other;
        Other.Assign(&Dib);
        Other.SetPixels(X, Y, 7);
        EXPECT_NE(Other.Image(), Dib.Image()) << "still made private";
        // Reads through Image(), which does not split. The 8 bytes are two rows of 3 pixels, each
        // padded to 4 bytes.
        EXPECT_EQ(std::vector<uint8_t>(Other.Image()->Bits(), Other.Image()->Bits() + 8), Before);
    }
}

TEST(TDIBCopyOnWriteTest, SharedImagesSplitAtTheFirstWriteAndNotBefore) {
    TDIB A;
    A.SetSize(4, 4, 8);
    std::memset(A.Bits(), 3, size_t(A.Size()));
    TDIB B;
    B.Assign(&A);
    EXPECT_EQ(B.Image(), A.Image());
    // TopRowBits hands out the shared memory without splitting, so it is for reading; a write
    // through it would show in both bitmaps.
    EXPECT_EQ(B.TopRowBits(), A.TopRowBits());
    EXPECT_EQ(A.Image()->RefCount(), 2);

    // Reading and drawing do not copy.
    TTarget Target(4, 4);
    Target.Dib.Canvas()->Draw(0, 0, &B);
    EXPECT_EQ(B.Width(), 4);
    EXPECT_EQ(B.Image(), A.Image());

    B.SetPixels(0, 0, 1);
    EXPECT_NE(B.TopRowBits(), A.TopRowBits());
    EXPECT_EQ(A.TopRowBits()[0], 3);
    EXPECT_EQ(B.TopRowBits()[0], 1);
    // B's split gave its reference back, which leaves A as the sole holder.
    EXPECT_EQ(A.Image()->RefCount(), 1);
    TDIBSharedImage* Own = B.Image();
    B.SetPixels(1, 0, 1);
    EXPECT_EQ(B.Image(), Own) << "a private image is written in place";

    TDIB C;
    C.Assign(&A);
    C.Bits();
    EXPECT_NE(C.TopRowBits(), A.TopRowBits()) << "Bits splits the same way";

    // C has already split off, so A holds the single reference. Releasing the old image before
    // taking the new one would destroy it here, as both are the same.
    A.Assign(&A);
    EXPECT_EQ(A.Image()->RefCount(), 1);
}

TEST(TDIBCopyOnWriteTest, UpdatePaletteCopiesOnlyWhenTheTableChanged) {
    TDIB A;
    A.SetSize(2, 2, 8);
    TDIB B;
    B.Assign(&A);
    // Cleared first, so that the later checks show whether UpdatePalette itself sets the flag.
    B.SetPaletteModified(false);
    B.UpdatePalette();
    EXPECT_EQ(B.Image(), A.Image());
    EXPECT_FALSE(B.PaletteModified());

    // This changes B's own working table. The shared image, and with it A, stays as it was until
    // UpdatePalette finds the difference and copies.
    B.ColorTable()[7] = RGBQuad(1, 2, 3);
    B.UpdatePalette();
    EXPECT_NE(B.Image(), A.Image());
    EXPECT_TRUE(B.PaletteModified());
    EXPECT_EQ(B.Image()->ColorTable()[7], RGBQuad(1, 2, 3));
    EXPECT_EQ(A.ColorTable()[7], RGBQuad(7, 7, 7));
    // Entries follow the 40-byte header at 4 bytes each, so entry 7 starts at byte 68. They are
    // stored blue, green, red, which puts the red value 1 at index 2.
    const auto* Stored = reinterpret_cast<const uint8_t*>(B.Image()->BitmapInfo()) + 40 + 4 * 7;
    EXPECT_EQ(Stored[2], 1) << "the info block carries the new entry";
}

TEST(TDIBCopyOnWriteTest, ColorTableAndPixelFormatLastUntilTheNextSwitch) {
    TDIB A;
    A.SetSize(2, 2, 8);
    // Without UpdatePalette this edit lives in A's working table alone, and taking over another
    // image replaces that table with the image's own.
    A.ColorTable()[1] = RGBQuad(9, 9, 9);
    TDIB B;
    A.Assign(&B); // switches to the empty image
    EXPECT_EQ(A.ColorTable(), Ramp());
}

TEST(TDIBTest, AssignFromNilAPictureAndAnotherGraphic) {
    TDIB A;
    ReadSprite(A);
    Vcl::TPicture Picture;
    TDIB B;
    B.Assign(&A);
    B.Assign(&Picture);
    EXPECT_TRUE(B.Empty()) << "a picture without a graphic empties";
    Picture.SetGraphic(&A);
    B.Assign(&Picture);
    // Comparing image pointers proves that the image is shared; a copy with equal pixels would
    // fail.
    EXPECT_EQ(B.Image(), static_cast<TDIB*>(Picture.Graphic())->Image());
    B.Assign(nullptr);
    EXPECT_TRUE(B.Empty());
}

TEST(TDIBTest, AssignFromABitmapTakesItsPaletteFormatAndPixels) {
    const struct {
        int BitCount;
        uint32_t Compression;
        uint32_t Masks[3];
        TDIBPixelFormat Format;
    } Cases[] = {{24, Win::BI_RGB, {}, PixelFormatFromBits(8, 8, 8)},
                 {16, Win::BI_BITFIELDS, {0xF800, 0x7E0, 0x1F}, PixelFormatFromBits(5, 6, 5)},
                 {32, Win::BI_RGB, {}, PixelFormatFromBits(8, 8, 8)}};
    for (const auto& C : Cases) {
        // The masks must directly follow the header, because that is where CreateDIBSection looks
        // for them with BI_BITFIELDS. For BI_RGB they stay zero.
        struct {
            Win::BITMAPINFOHEADER Header;
            uint32_t Masks[3];
        } Info{};
        Info.Header.biSize = 40;
        Info.Header.biWidth = 3;
        Info.Header.biHeight = 2;
        Info.Header.biPlanes = 1;
        Info.Header.biBitCount = Win::WORD(C.BitCount);
        Info.Header.biCompression = C.Compression;
        std::memcpy(Info.Masks, C.Masks, sizeof(Info.Masks));
        void* Bits = nullptr;
        Win::HBITMAP Handle =
            Win::CreateDIBSection(nullptr, reinterpret_cast<const Win::BITMAPINFO*>(&Info),
                                  Win::DIB_RGB_COLORS, &Bits, nullptr, 0);
        ASSERT_NE(Handle, nullptr);
        const int32_t Size = RowBytesOf(3, C.BitCount) * 2;
        // 13 is odd, so the bytes of these small buffers all differ, and a shifted or swapped row
        // cannot compare equal by chance.
        for (int32_t I = 0; I < Size; ++I)
            static_cast<uint8_t*>(Bits)[I] = uint8_t(I * 13 + 1);
        // Padding bytes of the source are not pixels.
        Vcl::TBitmap Bitmap;
        Bitmap.SetHandle(Handle);
        Win::TMaxLogPalette Log;
        Log.palVersion = 0x300;
        // Two entries are enough to tell the copied part of the table from the part that has to be
        // filled in.
        Log.palNumEntries = 2;
        Log.palPalEntry[1] = Win::PALETTEENTRY{10, 20, 30, 0};
        Bitmap.SetPalette(Win::CreatePalette(&Log));

        TDIB Dib;
        Dib.Assign(&Bitmap);
        EXPECT_EQ(Dib.Width(), 3);
        EXPECT_EQ(Dib.Height(), 2);
        EXPECT_EQ(Dib.BitCount(), C.BitCount);
        EXPECT_TRUE(Dib.CurrentPixelFormat().SameMasks(C.Format));
        EXPECT_EQ(Dib.ColorTable()[1], RGBQuad(10, 20, 30));
        EXPECT_EQ(Dib.ColorTable()[2], Win::RGBQUAD{}) << "entries the palette lacks are black";
        // 9, 6 or 12 bytes of pixels in rows of 12, 8 or 12 bytes; the comparison stops before the
        // padding.
        const int32_t PixelBytes = 3 * C.BitCount / 8;
        for (int32_t Row = 0; Row < 2; ++Row)
            EXPECT_EQ(std::memcmp(Dib.Image()->Bits() + Row * Dib.RowBytes(),
                                  static_cast<uint8_t*>(Bits) + Row * Dib.RowBytes(),
                                  size_t(PixelBytes)),
                      0)
                << C.BitCount << " bits, row " << Row;
    }
}

// A graphic of no particular class: a solid colour.
class TSolidGraphic : public Vcl::TGraphic {
public:
    static constexpr const char* StaticClassName = "TSolidGraphic";
    const char* ClassName() const override { return StaticClassName; }
    Vcl::TGraphicClass GraphicClassType() const override {
        return Vcl::GraphicClass<TSolidGraphic>();
    }
    void SetWidth(int32_t) override {}
    void SetHeight(int32_t) override {}
    void Draw(Vcl::TCanvas* ACanvas, const Win::TRect& Rect) override {
        ACanvas->Brush()->SetColor(Vcl::clRed);
        ACanvas->FillRect(Rect);
    }
    void LoadFromStream(Vcl::TStream*) override {}
    void SaveToStream(Vcl::TStream*) override {}
    void LoadFromClipboardFormat(uint16_t, Win::HGLOBAL, Win::HPALETTE) override {}
    void SaveToClipboardFormat(uint16_t&, Win::HGLOBAL&, Win::HPALETTE&) override {}

protected:
    // Not empty and of a fixed 3 x 2, so the bitmap that assigns from it knows what size to make
    // and has something to draw.
    bool GetEmpty() const override { return false; }
    int32_t GetWidth() const override { return 3; }
    int32_t GetHeight() const override { return 2; }
};

TEST(TDIBTest, AssignFromAnyOtherGraphicDrawsItIntoATwentyFourBitImage) {
    TSolidGraphic Solid;
    TDIB Dib;
    Dib.Assign(&Solid);
    EXPECT_EQ(Dib.BitCount(), 24);
    EXPECT_EQ(Dib.Width(), 3);
    const uint8_t* P = Dib.TopRowBits();
    // Red reads back as 0, 0, 0xFF because 24-bit pixels are stored blue first.
    EXPECT_EQ(P[0], 0);
    EXPECT_EQ(P[1], 0);
    EXPECT_EQ(P[2], 0xFF);
}

TEST(TDIBDrawTest, AOnePixelBitmapDrawsInItsColour) {
    for (bool Section : {false, true}) {
        TDIB Dib;
        Dib.SetSize(1, 1, 8);
        Dib.ColorTable()[0] = RGBQuad(0x12, 0x34, 0x56);
        Dib.UpdatePalette();
        Dib.SetPixels(0, 0, 0);
        // Asking for the canvas moves the image from global memory into a DIB section, so the two
        // passes cover both ways of drawing.
        if (Section) Dib.Canvas();
        EXPECT_EQ(Dib.Image()->InGlobalMemory(), !Section);

        TTarget Target(3, 3);
        // The right and bottom edges are exclusive: the single pixel is stretched over columns and
        // rows 1 and 2, and 0, 0 keeps its fill.
        Target.Dib.Canvas()->StretchDraw(Win::Rect(1, 1, 3, 3), &Dib);
        EXPECT_EQ(Target.Pixel(1, 1), (std::array<uint8_t, 3>{0x56, 0x34, 0x12}));
        EXPECT_EQ(Target.Pixel(2, 2), (std::array<uint8_t, 3>{0x56, 0x34, 0x12}));
        EXPECT_EQ(Target.Pixel(0, 0), (std::array<uint8_t, 3>{0xAA, 0xAA, 0xAA}));
    }
}

TEST(TDIBDrawTest, CompressedImagesAreDrawnAsTheyAreAndExpandedOnWrite) {
    TBodySpec S;
    S.Width = 4;
    S.Height = 3;
    S.BitCount = 8;
    S.Compression = 1;
    // Three pixels of index 7, then a move of 0 right and 1 up, then two pixels of index 9, then
    // the end. The second run starts at column 3 of a 4-pixel row, so its last pixel goes on into
    // the next row.
    S.Pixels = {0x03, 0x07, 0x00, 0x02, 0x00, 0x01, 0x02, 0x09, 0x00, 0x01};
    S.SizeImage = uint32_t(S.Pixels.size());
    TDIB Dib;
    TBytesStream In(MakeBody(S));
    Dib.ReadData(&In);
    ASSERT_TRUE(Dib.Image()->Compressed());

    TTarget Target(4, 3);
    Target.Dib.Canvas()->Draw(0, 0, &Dib);
    EXPECT_TRUE(Dib.Image()->Compressed()) << "drawing keeps the codes";
    // Bottom row, pixel 0 is index 7 of the builder's table.
    EXPECT_EQ(Target.Pixel(0, 2),
              (std::array<uint8_t, 3>{TableBlue(7), TableGreen(7), TableRed(7)}));

    // Y = 2 is the bottom row, so this lands in byte 3, which no code had reached. A single pixel
    // cannot be written into run codes, hence the expansion first.
    Dib.SetPixels(3, 2, 1);
    EXPECT_FALSE(Dib.Image()->Compressed());
    EXPECT_TRUE(Dib.Image()->InGlobalMemory());
    const uint8_t* Bits = Dib.Image()->Bits();
    EXPECT_EQ(Bits[0], 7);
    EXPECT_EQ(Bits[2], 7);
    EXPECT_EQ(Bits[3], 1);
    EXPECT_EQ(Bits[7], 9);
    EXPECT_EQ(Bits[8], 9);
    // What no code reached is index 0, as the compressed form drew it.
    for (int I : {4, 5, 6, 9, 10, 11})
        EXPECT_EQ(Bits[I], 0) << "byte " << I;
}

// A compressed image is expanded once, at its first drawing; drawing it again allocates nothing,
// wherever it lands.
TEST(TDIBDrawTest, DrawingACompressedImageAgainExpandsNothing) {
    for (uint32_t Compression : {1u, 2u}) {
        SCOPED_TRACE(Compression == 1 ? "RLE8" : "RLE4");
        TBodySpec S;
        S.Width = 200;
        S.Height = 100;
        S.BitCount = Compression == 1 ? 8 : 4;
        S.Compression = Compression;
        // Three pixels of index 7 at the start of the bottom row, then the end of the picture.
        S.Pixels = {0x03, uint8_t(Compression == 1 ? 0x07 : 0x77), 0x00, 0x01};
        S.SizeImage = uint32_t(S.Pixels.size());
        TDIB Dib;
        TBytesStream In(MakeBody(S));
        Dib.ReadData(&In);
        TTarget Target(16, 16);
        // This first drawing does the expansion, so it has to come before the allocation count is
        // taken.
        Target.Dib.Canvas()->Draw(0, 0, &Dib);
        const size_t Before = AllocationCounter::Count();
        // Offsets of -90 to -86 put the bottom row of the 100-row picture at target rows 9 to 13,
        // so every pass really draws visible pixels.
        for (int I = 0; I < 5; I++)
            Target.Dib.Canvas()->Draw(-I, I - 90, &Dib);
        EXPECT_EQ(AllocationCounter::Count(), Before);
        EXPECT_TRUE(Dib.Image()->Compressed()) << "the codes stay";
        // Row 99 of the picture lands on target row 15. Pixel 3 there is the first one after the
        // run of three.
        Target.Dib.Canvas()->Draw(0, -84, &Dib);
        EXPECT_EQ(Target.Pixel(0, 15),
                  (std::array<uint8_t, 3>{TableBlue(7), TableGreen(7), TableRed(7)}));
        EXPECT_EQ(Target.Pixel(3, 15),
                  (std::array<uint8_t, 3>{TableBlue(0), TableGreen(0), TableRed(0)}))
            << "what no code reaches draws as index 0";
    }
}

// The longest side that draws is the longest side an image takes: a 65536 x 1 picture draws, one
// pixel more is refused when it is made or read.
TEST(TDIBDrawTest, TheLongestSideThatDrawsIsTheLongestAnImageTakes) {
    TDIB Wide;
    Wide.SetSize(65536, 1, 8);
    Wide.ColorTable()[3] = RGBQuad(0x12, 0x34, 0x56);
    Wide.UpdatePalette();
    std::memset(Wide.Bits(), 0, size_t(Wide.Size()));
    Wide.SetPixels(65535, 0, 3);
    TTarget Target(2, 1);
    // Shifted left by 65534, the last source pixel, 65535, falls on target column 1.
    Target.Dib.Canvas()->Draw(-65534, 0, &Wide);
    EXPECT_EQ(Target.Pixel(1, 0), (std::array<uint8_t, 3>{0x56, 0x34, 0x12}));

    EXPECT_THROW(Wide.SetSize(65537, 1, 8), Vcl::EInvalidGraphic);
    // The refused resize leaves the old image in place.
    EXPECT_EQ(Wide.Width(), 65536);
    for (const auto& [W, H] : {std::pair{65537, 1}, std::pair{1, 65537}}) {
        TBodySpec S;
        S.Width = W;
        S.Height = H;
        S.BitCount = 1;
        TDIB Read;
        TBytesStream In(MakeBody(S));
        EXPECT_THROW(Read.ReadData(&In), Vcl::EInvalidGraphic) << W << " x " << H;
        EXPECT_TRUE(Read.Empty());
    }
}

TEST(TDIBCanvasTest, TheCanvasMovesTheBitmapToAPrivateDIBSection) {
    TDIB A;
    A.SetSize(4, 4, 24);
    std::memset(A.Bits(), 0, size_t(A.Size()));
    TDIB B;
    B.Assign(&A);
    Vcl::TCanvas* Canvas = A.Canvas();
    EXPECT_FALSE(A.Image()->InGlobalMemory());
    EXPECT_TRUE(B.Image()->InGlobalMemory()) << "the other holder keeps the memory image";

    TDIB C;
    // The section now has two holders, though the Canvas pointer was fetched while A was its sole
    // owner. The split must therefore happen when drawing starts, not when the canvas is
    // requested.
    C.Assign(&A); // shares the section
    EXPECT_EQ(C.Image(), A.Image());
    Canvas->Brush()->SetColor(Vcl::clBlue);
    Canvas->FillRect(Win::Rect(0, 0, 4, 4));
    EXPECT_NE(C.Image(), A.Image()) << "drawing made A private first";
    EXPECT_EQ(C.TopRowBits()[0], 0);
    EXPECT_EQ(A.TopRowBits()[0], 0xFF);
    // The canvas object outlives the change of image, so a pointer that callers keep stays usable.
    EXPECT_EQ(A.Canvas(), Canvas);
}

TEST(TDIBCanvasTest, AnEmptyBitmapsCanvasDoesNotAllowDrawing) {
    TDIB Dib;
    Vcl::TCanvas* Canvas = Dib.Canvas();
    // The first Canvas() call on an empty bitmap succeeds and the drawing fails; the next call
    // below throws by itself.
    try {
        Canvas->FillRect(Win::Rect(0, 0, 1, 1));
        ADD_FAILURE();
    } catch (const Vcl::EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), "Canvas does not allow drawing");
    }
    EXPECT_THROW(Dib.Canvas(), Vcl::EInvalidOperation);
    Dib.SetSize(2, 2, 8);
    EXPECT_NE(Dib.Canvas()->Handle(), nullptr);
}

TEST(TDIBTest, SetPaletteTakesTheGdiPaletteOver) {
    TDIB Dib;
    Dib.SetSize(2, 2, 8);
    Win::TMaxLogPalette Log;
    Log.palVersion = 0x300;
    Log.palNumEntries = 256;
    for (int I = 0; I < 256; ++I)
        Log.palPalEntry[I] = Win::PALETTEENTRY{uint8_t(I), 0, 0, 0};
    Win::HPALETTE Palette = Win::CreatePalette(&Log);
    Dib.SetPalette(Palette);
    EXPECT_EQ(Win::GetObjectType(reinterpret_cast<Win::HGDIOBJ>(Palette)), 0u) << "deleted";
    // The image already carries the new colours, with no UpdatePalette call in between.
    EXPECT_EQ(Dib.Image()->ColorTable()[200], RGBQuad(200, 0, 0));
    Win::HPALETTE Cached = Dib.Palette();
    Win::PALETTEENTRY E;
    Win::GetPaletteEntries(Cached, 200, 1, &E);
    EXPECT_EQ(E, (Win::PALETTEENTRY{200, 0, 0, 0}));
}

TEST(TDIBStreamTest, AFailedReadKeepsThePreviousImage) {
    TDIB Dib;
    ReadSprite(Dib);
    TDIBSharedImage* Before = Dib.Image();
    TBytes Broken = SpriteBody();
    // The full body is 40 + 1024 + 168 x 35 = 6944 bytes. Cut at 3000, header and colour table are
    // complete and the read fails amid the pixels.
    Broken.resize(3000);
    TBytesStream In(Broken);
    EXPECT_THROW(Dib.ReadData(&In), Vcl::EReadError);
    EXPECT_EQ(Dib.Image(), Before);
    EXPECT_EQ(Dib.Width(), 167);
}

TEST(TDIBStreamTest, ClipboardRoundTrip) {
    TDIB Dib;
    ReadSprite(Dib);
    uint16_t Format = 0;
    Win::HGLOBAL Data = nullptr;
    // Starts as a non-null marker, so the check for null proves that the call wrote it.
    Win::HPALETTE Palette = reinterpret_cast<Win::HPALETTE>(1);
    Dib.SaveToClipboardFormat(Format, Data, Palette);
    EXPECT_EQ(Format, Win::CF_DIB);
    EXPECT_EQ(Palette, nullptr);
    ASSERT_NE(Data, nullptr);
    // The block holds the body alone, without the 14-byte file header.
    EXPECT_EQ(Win::GlobalSize(Data), 6944u);

    TDIB Back;
    Back.LoadFromClipboardFormat(Win::CF_DIB, Data, nullptr);
    Vcl::TMemoryStream Out;
    Back.WriteData(&Out);
    EXPECT_EQ(BytesOf(Out), SpriteBody());
    EXPECT_EQ(Win::GlobalFree(Data), nullptr) << "the block is unlocked and left to the caller";
}

TEST(TDIBStreamTest, AnEmptyPictureGoesToTheClipboardAsAnEmptyBlock) {
    TDIB Dib;
    uint16_t Format = 0;
    Win::HGLOBAL Data = nullptr;
    Win::HPALETTE Palette = nullptr;
    Dib.SaveToClipboardFormat(Format, Data, Palette);
    EXPECT_EQ(Format, Win::CF_DIB);
    ASSERT_NE(Data, nullptr);
    // The handle is valid although the block has no bytes, and the caller still has to free it.
    EXPECT_EQ(Win::GlobalSize(Data), 0u);
    EXPECT_EQ(Win::GlobalFree(Data), nullptr);
}

TEST(TDIBTest, RegisteredWithPicturesAtStartUp) {
    // Nothing in the test registers the class, so registration must have happened before main.
    // Extensions match in either case.
    EXPECT_EQ(Vcl::TPicture::FindFileFormat("dib"), Vcl::GraphicClass<TDIB>());
    EXPECT_EQ(Vcl::TPicture::FindFileFormat("DIB"), Vcl::GraphicClass<TDIB>());
    EXPECT_EQ(Vcl::TPicture::FindClassName("TDIB"), Vcl::GraphicClass<TDIB>());
    EXPECT_EQ(Vcl::TPicture::FindClipboardFormat(Win::CF_DIB), Vcl::GraphicClass<TDIB>());
    std::unique_ptr<Vcl::TGraphic> Made(Vcl::GraphicClass<TDIB>()->Create());
    EXPECT_STREQ(Made->ClassName(), "TDIB");
}

TEST(TDIBTest, EverythingIsGivenBackWhenTheBitmapsGo) {
    // Taken as a baseline, because other code in the process may hold blocks and objects of its
    // own.
    const size_t Blocks = Win::GlobalBlockCount();
    const size_t Objects = Win::GdiObjectCount();
    {
        TDIB A;
        ReadSprite(A);
        A.Palette();
        TDIB B;
        B.Assign(&A);
        // Splits B from A into its own section, so the scope leaves memory images, sections,
        // canvases and a palette to be released.
        B.Canvas()->FillRect(Win::Rect(0, 0, 3, 3));
        TDIB C;
        C.SetSize(5, 5, 32);
        C.Canvas();
    }
    EXPECT_EQ(Win::GlobalBlockCount(), Blocks);
    EXPECT_EQ(Win::GdiObjectCount(), Objects);
}

} // namespace
