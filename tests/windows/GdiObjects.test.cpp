/*
 * Checks the life of GDI objects and the state kept with them: DIB sections, selection and
 * deletion, palettes, colour tables, DC settings, and DCs laid over a caller's pixel buffer. Most
 * tests create an object, query it through its handle, then delete it and check that the stale
 * handle is refused. Objects depend on each other through selection: a bitmap held by a DC can't
 * be deleted, while a deleted pen, brush or palette gives way to the default. The buffer tests at
 * the end also check clipping and the change reports.
 */
#include "common/StaticColors.h"
#include "tests/windows/GdiTestSupport.h"

#include <flipbook/platform/windows/Gdi.h>

#include <gtest/gtest.h>

#include <vector>

using namespace Win;
using GdiTest::Quad;
using GdiTest::TFormat;
using GdiTest::TSection;

namespace {

// ---- DIB sections and GetObject ------------------------------------------------------------

TEST(CreateDIBSection, LaysOutRowsAsTheHeaderSays) {
    for (bool TopDown : {false, true}) {
        TSection S(GdiTest::Rgb24(), 3, 2, TopDown);
        ASSERT_NE(S.Bitmap, nullptr);
        ASSERT_NE(S.Bits, nullptr);
        // Pixel 0, 0 of the picture through GDI lands in the first stored row for top-down
        // sections, in the last one for bottom-up sections.
        SetPixel(S.DC, 0, 0, RGB(1, 2, 3));
        const auto* Bytes = static_cast<const uint8_t*>(S.Bits);
        // Three pixels of 3 bytes make 9, rounded up to 12. In a bottom-up section of two rows the
        // picture's top row is the second one stored, so it starts at byte 12.
        const int Offset = TopDown ? 0 : 12; // rows of 3 x 3 bytes padded to 12
        // Pixels are stored blue first, so byte 0 is the 3 and byte 2 the 1 of RGB(1, 2, 3).
        EXPECT_EQ(Bytes[Offset + 0], 3) << TopDown;
        EXPECT_EQ(Bytes[Offset + 2], 1) << TopDown;
        // The 24 bytes are both rows with their padding, so a write that spilled into the padding
        // would be caught as well.
        for (int I = 0; I < 24; ++I) {
            if (I < Offset || I > Offset + 2) {
                EXPECT_EQ(Bytes[I], 0) << I; // zeroed memory
            }
        }
    }
}

TEST(CreateDIBSection, RefusesWhatItCannotMake) {
    auto Info = GdiTest::InfoBlock(GdiTest::Rgb24(), 2, 2, false);
    // Starts as a non-null value, because otherwise the check that a failed call clears it would
    // prove nothing.
    void* Bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, GdiTest::AsInfo(Info), DIB_PAL_COLORS, &Bits, nullptr, 0),
              nullptr);
    EXPECT_EQ(Bits, nullptr); // cleared on failure
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &Bits, nullptr, 0), nullptr);
    int Section = 0;
    // Any section handle is refused, so the memory can't come from a file mapping. The next call
    // fails because there is nowhere to return the pixel address.
    EXPECT_EQ(CreateDIBSection(nullptr, GdiTest::AsInfo(Info), DIB_RGB_COLORS, &Bits, &Section, 0),
              nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, GdiTest::AsInfo(Info), DIB_RGB_COLORS, nullptr, nullptr, 0),
              nullptr);
    Info = GdiTest::InfoBlock(TFormat{8, {0, 0, 0}, {Quad(0, 0, 0)}}, 2, 2, false);
    auto* Header = reinterpret_cast<BITMAPINFOHEADER*>(Info.data());
    // Run-length codes have no fixed place for a pixel, so they can't serve as the memory of a
    // section that is drawn on.
    Header->biCompression = BI_RLE8;
    EXPECT_EQ(CreateDIBSection(nullptr, GdiTest::AsInfo(Info), DIB_RGB_COLORS, &Bits, nullptr, 0),
              nullptr);
    Header->biCompression = BI_RGB;
    // At 8 bits this is 1.6 billion bytes, which still fits in a signed 32-bit number. It has to
    // be refused by a size limit, not by an overflow.
    Header->biWidth = 40000, Header->biHeight = 40000; // more memory than a bitmap may take
    EXPECT_EQ(CreateDIBSection(nullptr, GdiTest::AsInfo(Info), DIB_RGB_COLORS, &Bits, nullptr, 0),
              nullptr);
}

TEST(GetObject, ReportsBitmapsAndSections) {
    const TFormat F565{16, {0xF800, 0x07E0, 0x001F}, {}};
    TSection S(F565, 10, 5, true);
    alignas(8) uint8_t Buffer[1024] = {};
    // The 84 bytes are a BITMAP of 24, a header of 40, three masks of 12, and 8 more for the
    // section handle and offset.
    ASSERT_EQ(GetObject(HGDIOBJ(S.Bitmap), sizeof Buffer, Buffer), 84);
    DIBSECTION D;
    // The bytes are copied into a real DIBSECTION instead of casting the buffer, which keeps clear
    // of the aliasing rules.
    std::memcpy(&D, Buffer, sizeof D);
    EXPECT_EQ(D.dsBm.bmWidth, 10);
    EXPECT_EQ(D.dsBm.bmHeight, 5);
    EXPECT_EQ(D.dsBm.bmWidthBytes, 20);
    EXPECT_EQ(D.dsBm.bmPlanes, 1);
    EXPECT_EQ(D.dsBm.bmBitsPixel, 16);
    EXPECT_NE(D.dsBm.bmBits, 0u);
    EXPECT_EQ(D.dsBmih.biSize, 40u);
    // The header keeps the sign that marks top-down rows, while bmHeight above is the plain 5. The
    // image size is 5 rows of 20 bytes.
    EXPECT_EQ(D.dsBmih.biHeight, -5);
    EXPECT_EQ(D.dsBmih.biCompression, BI_BITFIELDS);
    EXPECT_EQ(D.dsBmih.biSizeImage, 100u);
    EXPECT_EQ(D.dsBitfields[0], 0xF800u);
    EXPECT_EQ(D.dsBitfields[1], 0x07E0u);
    EXPECT_EQ(D.dsBitfields[2], 0x001Fu);
    // Room for a BITMAP only.
    EXPECT_EQ(GetObject(HGDIOBJ(S.Bitmap), 24, Buffer), 24);
    EXPECT_EQ(GetObject(HGDIOBJ(S.Bitmap), 23, Buffer), 0);

    // Sections of 16 and 32 bits without masks report the implied ones.
    TSection Plain(TFormat{16, {0, 0, 0}, {}}, 1, 1);
    ASSERT_EQ(GetObject(HGDIOBJ(Plain.Bitmap), sizeof Buffer, Buffer), 84);
    std::memcpy(&D, Buffer, sizeof D);
    // 0x7C00 is the red mask of the 555 layout, which 16-bit pixels have when no masks are given.
    EXPECT_EQ(D.dsBitfields[0], 0x7C00u);

    // A device-dependent bitmap is a BITMAP whatever the buffer.
    const HBITMAP Ddb = CreateCompatibleBitmap(S.DC, 7, 3);
    // It takes its 16 bits from the section selected in S.DC, but it has no pixel address to hand
    // out, so bmBits is 0.
    ASSERT_EQ(GetObject(HGDIOBJ(Ddb), sizeof Buffer, Buffer), 24);
    BITMAP B;
    std::memcpy(&B, Buffer, sizeof B);
    EXPECT_EQ(B.bmWidth, 7);
    EXPECT_EQ(B.bmHeight, 3);
    EXPECT_EQ(B.bmBitsPixel, 16);
    EXPECT_EQ(B.bmBits, 0u);
    DeleteObject(HGDIOBJ(Ddb));

    EXPECT_EQ(GetObject(nullptr, sizeof Buffer, Buffer), 0);
}

TEST(CreateCompatibleBitmap, TakesTheFormatOfTheDC) {
    const HDC Fresh = CreateCompatibleDC(nullptr);
    const HBITMAP Mono = CreateCompatibleBitmap(Fresh, 4, 4);
    BITMAP B;
    ASSERT_EQ(GetObject(HGDIOBJ(Mono), sizeof B, &B), 24);
    EXPECT_EQ(B.bmBitsPixel, 1); // a fresh memory DC holds a monochrome bitmap
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(Fresh, 0, 4), nullptr);
    // 20000 rows of four 1-bit pixels need little memory, so it is the length of the side that is
    // refused here.
    EXPECT_EQ(CreateCompatibleBitmap(Fresh, 4, 20000), nullptr);
    DeleteObject(HGDIOBJ(Mono));
    DeleteDC(Fresh);
}

// ---- Selection and deletion ----------------------------------------------------------------

TEST(SelectObject, ABitmapLivesInOneDCAtATime) {
    // Taken before anything is made, so that the later counts can show that every object of this
    // test is gone. Only the difference matters, not the number itself.
    const size_t Before = GdiObjectCount();
    {
        TSection S(GdiTest::Rgb32(), 1, 1);
        const HDC Other = CreateCompatibleDC(nullptr);
        // S.DC already holds the bitmap. The refused selection must leave it there, which the
        // GetCurrentObject check below confirms.
        EXPECT_EQ(SelectObject(Other, HGDIOBJ(S.Bitmap)), nullptr);
        EXPECT_FALSE(DeleteObject(HGDIOBJ(S.Bitmap))); // still selected
        EXPECT_EQ(GetCurrentObject(S.DC, OBJ_BITMAP), HGDIOBJ(S.Bitmap));
        EXPECT_EQ(GetObjectType(HGDIOBJ(S.DC)), OBJ_MEMDC);
        EXPECT_EQ(GetObjectType(HGDIOBJ(S.Bitmap)), OBJ_BITMAP);
        DeleteDC(Other);
    }
    // Deleting the DC frees the bitmap for deletion; nothing is left behind.
    EXPECT_EQ(GdiObjectCount(), Before);
    const HDC DC = CreateCompatibleDC(nullptr);
    TFormat F = GdiTest::Rgb32();
    auto Info = GdiTest::InfoBlock(F, 1, 1, false);
    void* Bits = nullptr;
    const HBITMAP Bitmap =
        CreateDIBSection(DC, GdiTest::AsInfo(Info), DIB_RGB_COLORS, &Bits, nullptr, 0);
    SelectObject(DC, HGDIOBJ(Bitmap));
    // The bitmap is still selected at this point. Deleting the DC lets go of it without deleting
    // it, so the DeleteObject that follows succeeds once and then fails on the stale handle.
    DeleteDC(DC);
    EXPECT_TRUE(DeleteObject(HGDIOBJ(Bitmap)));
    EXPECT_FALSE(DeleteObject(HGDIOBJ(Bitmap))); // stale now
    EXPECT_EQ(GetObjectType(HGDIOBJ(Bitmap)), 0u);
    EXPECT_EQ(GdiObjectCount(), Before);
}

TEST(DeleteObject, ASelectedPenOrBrushFallsBackToTheDefault) {
    const HDC DC = CreateCompatibleDC(nullptr);
    const HGDIOBJ DefaultPen = GetCurrentObject(DC, OBJ_PEN);
    const HPEN Pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const HBRUSH Brush = CreateSolidBrush(RGB(4, 5, 6));
    // SelectObject returns the object it replaces, which here is the pen a new DC starts with.
    EXPECT_EQ(SelectObject(DC, HGDIOBJ(Pen)), DefaultPen);
    SelectObject(DC, HGDIOBJ(Brush));
    // Pens and brushes differ from bitmaps here: they can be deleted while selected, and the DC
    // goes back to its defaults instead of keeping a dead handle.
    EXPECT_TRUE(DeleteObject(HGDIOBJ(Pen)));
    EXPECT_TRUE(DeleteObject(HGDIOBJ(Brush)));
    EXPECT_EQ(GetCurrentObject(DC, OBJ_PEN), DefaultPen);
    EXPECT_EQ(GetCurrentObject(DC, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    // Stock objects survive deletion.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(99), nullptr);
    // A DC is not an object for DeleteObject, nor a palette for SelectObject.
    EXPECT_FALSE(DeleteObject(HGDIOBJ(DC)));
    // Palettes are selected through SelectPalette, so this fails even though both handles are
    // valid.
    EXPECT_EQ(SelectObject(DC, GetStockObject(DEFAULT_PALETTE)), nullptr);
    EXPECT_TRUE(DeleteDC(DC));
    EXPECT_FALSE(DeleteDC(DC));
}

// ---- Palettes ------------------------------------------------------------------------------

TEST(SystemPalette, HoldsTheStaticColoursAtBothEnds) {
    const HDC DC = CreateCompatibleDC(nullptr);
    PALETTEENTRY Entries[256];
    ASSERT_EQ(GetSystemPaletteEntries(DC, 0, 256, Entries), 256u);
    for (const auto& [Index, Entry] : StaticColors::Entries)
        EXPECT_EQ(Entries[Index], Entry) << "entry " << Index;
    // Only 256 - 250 = 6 entries are left from there, so the count is cut down. Entries[5] is then
    // palette entry 255, the white at the upper end.
    EXPECT_EQ(GetSystemPaletteEntries(DC, 250, 10, Entries), 6u);
    EXPECT_EQ(Entries[5], (PALETTEENTRY{255, 255, 255, 0}));
    // With no buffer the call reports the size of the palette.
    EXPECT_EQ(GetSystemPaletteEntries(DC, 0, 0, nullptr), 256u);
    EXPECT_EQ(GetSystemPaletteEntries(DC, 256, 1, Entries), 0u);
    EXPECT_EQ(GetSystemPaletteEntries(nullptr, 0, 256, Entries), 0u);
    DeleteDC(DC);
}

TEST(CreatePalette, KeepsItsEntries) {
    TMaxLogPalette Log;
    Log.palVersion = LOGPALETTE_VERSION;
    Log.palNumEntries = 256;
    // No two entries are alike, so an exact colour has just one match: 100, 155, 7 can only be
    // entry 100.
    for (int I = 0; I < 256; ++I)
        Log.palPalEntry[I] = PALETTEENTRY{BYTE(I), BYTE(255 - I), 7, 0};
    const HPALETTE Palette = CreatePalette(&Log);
    ASSERT_NE(Palette, nullptr);
    PALETTEENTRY Read[256];
    EXPECT_EQ(GetPaletteEntries(Palette, 0, 256, Read), 256u);
    EXPECT_EQ(Read[200], (PALETTEENTRY{200, 55, 7, 0}));
    EXPECT_EQ(GetPaletteEntries(Palette, 0, 0, nullptr), 256u);
    WORD Count = 0;
    // For a palette, GetObject gives just the number of entries as a 16-bit value, hence 2 bytes.
    EXPECT_EQ(GetObject(HGDIOBJ(Palette), sizeof Count, &Count), 2);
    EXPECT_EQ(Count, 256);
    EXPECT_EQ(GetNearestPaletteIndex(Palette, RGB(100, 155, 7)), 100u);

    // Selected into a DC it is the one PALETTEINDEX colours and RealizePalette refer to.
    TFormat Ramp{8, {0, 0, 0}, {}};
    for (int I = 0; I < 256; ++I)
        Ramp.Colors.push_back(Quad(BYTE(I), BYTE(255 - I), 7));
    TSection S(Ramp, 1, 1);
    const HPALETTE Previous = SelectPalette(S.DC, Palette, FALSE);
    EXPECT_EQ(HGDIOBJ(Previous), GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(S.DC), 256u);
    // PALETTEINDEX(42) stands for the palette's entry 42, the colour 42, 213, 7. The section's
    // colour table was filled with the same ramp, so that colour is stored as 42.
    SetPixel(S.DC, 0, 0, PALETTEINDEX(42));
    EXPECT_EQ(S.Raw(0, 0), 42u);
    // The palette is deleted while S.DC still has it selected, and the DC then goes back to the
    // default palette.
    EXPECT_TRUE(DeleteObject(HGDIOBJ(Palette)));
    EXPECT_EQ(GetCurrentObject(S.DC, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(GetPaletteEntries(Palette, 0, 256, Read), 0u);
}

TEST(CreatePalette, RefusesBadPalettes) {
    TMaxLogPalette Log;
    Log.palVersion = LOGPALETTE_VERSION;
    Log.palNumEntries = 0;
    EXPECT_EQ(CreatePalette(&Log), nullptr);
    Log.palNumEntries = 4;
    Log.palVersion = 0x200;
    EXPECT_EQ(CreatePalette(&Log), nullptr);
    // The cast picks the overload that takes a LOGPALETTE, since this test also passes a
    // TMaxLogPalette and a bare nullptr names no type.
    EXPECT_EQ(CreatePalette(static_cast<const LOGPALETTE*>(nullptr)), nullptr);
}

TEST(SetDIBColorTable, ChangesColoursNotPixels) {
    TFormat F{8, {0, 0, 0}, {Quad(0, 0, 0), Quad(1, 1, 1), Quad(2, 2, 2), Quad(3, 3, 3)}};
    TSection S(F, 2, 1);
    S.Row(0)[0] = 1;
    // Far more colours than the section has. The call must stop at its 4 and return how many it
    // changed.
    std::vector<RGBQUAD> Table(256, Quad(9, 8, 7));
    EXPECT_EQ(SetDIBColorTable(S.DC, 0, 256, Table.data()), 4u); // the section has 4 colours
    EXPECT_EQ(S.Row(0)[0], 1);
    // The stored index is still 1, but it now stands for the new colour.
    EXPECT_EQ(GetPixel(S.DC, 0, 0), RGB(9, 8, 7));
    RGBQUAD Read[4];
    // Starting at 2 in a table of 4 leaves two entries to read, however many are asked for.
    // Starting at 4, as below, leaves none.
    EXPECT_EQ(GetDIBColorTable(S.DC, 2, 10, Read), 2u);
    EXPECT_EQ(Read[0], Quad(9, 8, 7));
    EXPECT_EQ(SetDIBColorTable(S.DC, 4, 1, Table.data()), 0u);
    TSection Rgb(GdiTest::Rgb24(), 1, 1);
    EXPECT_EQ(SetDIBColorTable(Rgb.DC, 0, 1, Table.data()), 0u);
}

// ---- Device capabilities and state ---------------------------------------------------------

TEST(GetDeviceCaps, DescribesTheTarget) {
    struct TCapsCase {
        TFormat Format;
        int Bits, RasterPalette, PaletteSize;
    };
    // The palette size follows from the bit depth, 256 or 16, and not from the table, which lists
    // a single colour here. Formats without a palette report 0.
    const TCapsCase Cases[] = {
        {TFormat{8, {0, 0, 0}, {Quad(0, 0, 0)}}, 8, RC_PALETTE, 256},
        {TFormat{4, {0, 0, 0}, {Quad(0, 0, 0)}}, 4, RC_PALETTE, 16},
        {TFormat{16, {0, 0, 0}, {}}, 16, 0, 0},
        {GdiTest::Rgb24(), 24, 0, 0},
        {GdiTest::Rgb32(), 32, 0, 0},
    };
    for (const TCapsCase& C : Cases) {
        TSection S(C.Format, 3, 2);
        EXPECT_EQ(GetDeviceCaps(S.DC, BITSPIXEL), C.Bits);
        EXPECT_EQ(GetDeviceCaps(S.DC, PLANES), 1);
        EXPECT_EQ(GetDeviceCaps(S.DC, RASTERCAPS) & RC_PALETTE, C.RasterPalette) << C.Bits;
        EXPECT_EQ(GetDeviceCaps(S.DC, SIZEPALETTE), C.PaletteSize) << C.Bits;
        EXPECT_EQ(GetDeviceCaps(S.DC, HORZRES), 3);
    }
    EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 0);
}

TEST(DCState, SettersReturnThePreviousValue) {
    const HDC DC = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SetStretchBltMode(DC, COLORONCOLOR), BLACKONWHITE);
    // An unknown mode returns 0 and changes nothing, as the getter on the next line shows.
    EXPECT_EQ(SetStretchBltMode(DC, 9), 0);
    EXPECT_EQ(GetStretchBltMode(DC), COLORONCOLOR);
    EXPECT_EQ(SetTextColor(DC, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(DC, RGB(4, 5, 6)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(DC, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(DC, 3), 0);
    EXPECT_EQ(GetBkMode(DC), TRANSPARENT);
    EXPECT_TRUE(GdiFlush());
    DeleteDC(DC);
    EXPECT_EQ(SetStretchBltMode(DC, COLORONCOLOR), 0);
    // Colour setters report failure with CLR_INVALID because 0 is a real colour, black. The mode
    // setters can use 0, as it is no valid mode.
    EXPECT_EQ(SetTextColor(DC, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(DC, OPAQUE), 0);
}

// ---- DCs over any pixel buffer -------------------------------------------------------------

class BufferDC : public ::testing::Test {
protected:
    // Buffer only points at Pixels and Colors, so Pixels must not be resized after this, and both
    // have to outlive every DC made over the buffer.
    BufferDC() : Pixels(8 * 6, 0) {
        Buffer.Bits = Pixels.data();
        Buffer.Width = 8;
        Buffer.Height = 6;
        Buffer.Pitch = 8;
        Buffer.BitCount = 8;
        Buffer.Palette = Colors;
        Buffer.PaletteCount = 3;
        Buffer.PaletteLayout = Host::TPaletteLayout::PaletteEntry;
    }
    std::vector<uint8_t> Pixels;
    PALETTEENTRY Colors[3] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 0, 255, 0}};
    Host::TPixelBuffer Buffer;
    std::vector<TRect> Changes;
};

TEST_F(BufferDC, DrawsAtItsOriginInsideItsClipAndReportsChanges) {
    // The origin and the clip are given in buffer coordinates, and so are the rectangles passed to
    // the callback. Drawing calls use logical coordinates, which start at the origin.
    const HDC DC = CreateBufferDC(Buffer, Point(2, 1), Rect(2, 1, 6, 4),
                                  [this](const TRect& R) { Changes.push_back(R); });
    ASSERT_NE(DC, nullptr);
    const HBRUSH Red = CreateSolidBrush(RGB(250, 10, 10));
    const RECT All = Rect(-10, -10, 100, 100);
    EXPECT_EQ(FillRect(DC, &All, Red), 1);
    for (int Y = 0; Y < 6; ++Y)
        for (int X = 0; X < 8; ++X)
            EXPECT_EQ(Pixels[size_t(Y * 8 + X)], (X >= 2 && X < 6 && Y >= 1 && Y < 4) ? 1 : 0)
                << X << "," << Y;
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0], Rect(2, 1, 6, 4));
    TRect Box;
    // The clip box comes back in logical coordinates: 2, 1, 6, 4 less the origin 2, 1 is 0, 0, 4,
    // 3.
    EXPECT_EQ(GetClipBox(DC, &Box), SIMPLEREGION);
    EXPECT_EQ(Box, Rect(0, 0, 4, 3));
    // Nothing reaches the pixels: nobody is told.
    const RECT Outside = Rect(20, 20, 30, 30);
    FillRect(DC, &Outside, Red);
    EXPECT_EQ(Changes.size(), 1u);
    // Logical 0, 0 is buffer 2, 1.
    EXPECT_EQ(SetPixel(DC, 0, 0, RGB(0, 0, 200)), RGB(0, 0, 255));
    EXPECT_EQ(Pixels[8 + 2], 2);
    // Copies and text report the part of the buffer they reached.
    TSection Source(GdiTest::Rgb32(), 3, 3);
    EXPECT_TRUE(BitBlt(DC, 2, 1, 3, 3, Source.DC, 0, 0, SRCCOPY));
    EXPECT_TRUE(TextOut(DC, -3, 0, "x", 1));
    ASSERT_EQ(Changes.size(), 4u);
    EXPECT_EQ(Changes[1], Rect(2, 1, 3, 2));
    // Logical 2, 1 is buffer 4, 2, so the 3 x 3 copy would reach 7, 5 and is cut at the clip's 6,
    // 4.
    EXPECT_EQ(Changes[2], Rect(4, 2, 6, 4));
    // The 6 x 8 character cell at logical -3, 0 spans x = -1 to 5 and y = 1 to 9 in the buffer,
    // and the clip leaves 2, 1 to 5, 4.
    EXPECT_EQ(Changes[3], Rect(2, 1, 5, 4));
    EXPECT_EQ(GetDeviceCaps(DC, BITSPIXEL), 8);
    EXPECT_EQ(GetObjectType(HGDIOBJ(DC)), OBJ_DC);
    DeleteObject(HGDIOBJ(Red));
    DeleteDC(DC);
}

TEST_F(BufferDC, CanBeRetargeted) {
    const HDC DC = CreateBufferDC(Buffer, Point(0, 0), Buffer.BoundsRect());
    // With the origin at 7, 5, logical 0, 0 is the last pixel of the 8 x 6 buffer, and logical 1,
    // 0 already lies outside it.
    EXPECT_TRUE(SetBufferDCTarget(DC, Buffer, Point(7, 5), Buffer.BoundsRect()));
    SetPixel(DC, 0, 0, RGB(255, 0, 0));
    EXPECT_EQ(Pixels.back(), 1);
    EXPECT_EQ(SetPixel(DC, 1, 0, RGB(255, 0, 0)), CLR_INVALID);
    Host::TPixelBuffer Broken = Buffer;
    Broken.Palette = nullptr;
    // An 8-bit buffer without a palette is refused. The DC keeps its former target, since the copy
    // further down still lands in Pixels with the origin at 7, 5.
    EXPECT_FALSE(SetBufferDCTarget(DC, Broken, Point(0, 0), Buffer.BoundsRect()));
    EXPECT_EQ(CreateBufferDC(Broken, Point(0, 0), Buffer.BoundsRect()), nullptr);
    const HDC Memory = CreateCompatibleDC(nullptr);
    // Only DCs made over a buffer can be given a new one; a memory DC draws on the bitmap selected
    // into it.
    EXPECT_FALSE(SetBufferDCTarget(Memory, Buffer, Point(0, 0), Buffer.BoundsRect()));
    // A memory DC's bitmap can be copied into a buffer DC and back.
    TSection S(GdiTest::Rgb32(), 1, 1);
    *static_cast<uint32_t*>(S.Bits) = 0x0000FF; // blue
    // Logical -7, -5 added to the origin 7, 5 is buffer 0, 0. Blue is entry 2 of the buffer's
    // palette.
    EXPECT_TRUE(BitBlt(DC, -7, -5, 1, 1, S.DC, 0, 0, SRCCOPY));
    EXPECT_EQ(Pixels[0], 2);
    Host::TPixelBuffer Read;
    EXPECT_TRUE(GetDCBuffer(DC, Read));
    EXPECT_EQ(Read.Bits, Buffer.Bits);
    DeleteDC(Memory);
    DeleteDC(DC);
}

} // namespace
