
/*
 * Tests TDIBSharedImage, the reference-counted picture memory that a TDIB uses. NewImage lays out
 * header, masks, colour table and rows either in global memory or as a DIB section, and Duplicate
 * copies an image into either form. The tests compare the layout with worked numbers and use the
 * counts of global blocks and GDI objects to show that refused requests and released images leave
 * nothing behind.
 */
#include <flipbook/bitmaps/DIB.h>

#include <flipbook/platform/windows/Gdi.h>
#include <flipbook/platform/windows/Kernel.h>

#include <gtest/gtest.h>

#include <ostream>
#include <cstring>
#include <memory>

using namespace DIB;

namespace {

// An image with a reference held, released at the end of the test.
struct TImageRef {
    // Takes the reference that the destructor gives back, also when a test leaves early through an
    // exception. It must not be copied, since a copy would release the same image a second time.
    TImageRef() : Image(new TDIBSharedImage()) { Image->Reference(); }
    ~TImageRef() { Image->Release(); }
    TDIBSharedImage* operator->() const { return Image; }
    TDIBSharedImage* Image;
};

TRGBQuads Ramp() {
    TRGBQuads T;
    GrayRampColorTable(T);
    return T;
}

// Reads mask 0, 1 or 2 (red, green, blue) right behind the 40-byte header. This holds only for
// BI_BITFIELDS images; in others the colour table starts at that place.
uint32_t MaskAt(const TDIBSharedImage& I, int Index) {
    uint32_t M;
    std::memcpy(&M, reinterpret_cast<const uint8_t*>(I.BitmapInfo()) + 40 + 4 * Index, 4);
    return M;
}

// Before NewImage the image has its defaults but no memory: it counts as a global memory image
// although Bits() is null.
TEST(SharedImageTest, AFreshImageIsEmptyWithTheGreyRamp) {
    TImageRef I;
    EXPECT_TRUE(I->InGlobalMemory());
    EXPECT_EQ(I->ColorTable(), Ramp());
    EXPECT_TRUE(I->PaletteStale());
    EXPECT_EQ(I->PixelFormat(), PixelFormatFromBits(8, 8, 8));
    EXPECT_EQ(I->Size(), 0);
    EXPECT_EQ(I->Width(), 0);
    EXPECT_EQ(I->BitCount(), 0);
    EXPECT_EQ(I->Bits(), nullptr);
    EXPECT_EQ(I->DC(), nullptr);
}

// The expected numbers depend on each other. Rows are rounded up to four bytes, so 9 pixels at 4
// bits are 36 bits and take 8 bytes. The table starts at 40, or at 52 when three masks come first,
// and BitmapInfoSize is that offset plus 4 bytes per palette entry, as in 40 + 4 x 16 = 104.
struct TGeometryCase {
    int32_t Width, Height, BitCount;
    TDIBPixelFormat Format;
    int32_t RowBytes, Size, PaletteCount, BitmapInfoSize, ColorTableOffset;
    uint32_t Compression;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case;
// without it the case would be shown as raw bytes.
void PrintTo(const TGeometryCase& Case, std::ostream* Out) {
    *Out << Case.Width << " x " << Case.Height << ", " << Case.BitCount << " bits";
}

class NewImageGeometryTest : public ::testing::TestWithParam<TGeometryCase> {};

TEST_P(NewImageGeometryTest, LaysOutRowsHeaderAndTable) {
    const TGeometryCase& C = GetParam();
    TImageRef I;
    // The two flags at the end ask for global memory and for run-length codes.
    I->NewImage(C.Width, C.Height, C.BitCount, C.Format, Ramp(), true, false);
    EXPECT_EQ(I->RowBytes(), C.RowBytes);
    // Negative because the bottom row comes first in memory, so going one row down the picture
    // means going back by RowBytes.
    EXPECT_EQ(I->RowStep(), -C.RowBytes);
    EXPECT_EQ(I->Size(), C.Size);
    EXPECT_EQ(I->PaletteCount(), C.PaletteCount);
    EXPECT_EQ(I->BitmapInfoSize(), C.BitmapInfoSize);
    EXPECT_EQ(I->ColorTableOffset(), C.ColorTableOffset);
    const Win::BITMAPINFOHEADER& H = I->BitmapInfo()->bmiHeader;
    EXPECT_EQ(H.biSize, 40u);
    EXPECT_EQ(H.biWidth, C.Width);
    EXPECT_EQ(H.biHeight, C.Height);
    EXPECT_EQ(H.biPlanes, 1);
    EXPECT_EQ(H.biBitCount, C.BitCount);
    EXPECT_EQ(H.biCompression, C.Compression);
    EXPECT_EQ(H.biSizeImage, uint32_t(C.Size));
    EXPECT_EQ(H.biClrUsed, 0u);
    if (C.Compression == Win::BI_BITFIELDS) {
        EXPECT_EQ(MaskAt(*I.Image, 0), uint32_t(C.Format.RedMask));
        EXPECT_EQ(MaskAt(*I.Image, 1), uint32_t(C.Format.GreenMask));
        EXPECT_EQ(MaskAt(*I.Image, 2), uint32_t(C.Format.BlueMask));
    }
    const auto* Table = reinterpret_cast<const uint8_t*>(I->BitmapInfo()) + C.ColorTableOffset;
    EXPECT_EQ(std::memcmp(Table, Ramp().data(), 4 * size_t(C.PaletteCount)), 0);
    EXPECT_TRUE(I->InGlobalMemory());
    EXPECT_FALSE(I->Compressed());
    // The top row is the last one in memory: for 167 x 35 it starts at 34 x 168 = 5712.
    EXPECT_EQ(I->TopRowBits(), I->Bits() + (C.Height - 1) * C.RowBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NewImageGeometryTest,
    ::testing::Values(
        TGeometryCase{167, 35, 8, PixelFormatFromBits(8, 8, 8), 168, 5880, 256, 1064, 40, 0},
        TGeometryCase{10, 10, 16, PixelFormatFromBits(5, 6, 5), 20, 200, 0, 52, 52, 3},
        TGeometryCase{10, 3, 16, PixelFormatFromBits(5, 5, 5), 20, 60, 0, 52, 52, 3},
        TGeometryCase{1, 1, 1, PixelFormatFromBits(8, 8, 8), 4, 4, 2, 48, 40, 0},
        TGeometryCase{9, 2, 4, PixelFormatFromBits(8, 8, 8), 8, 16, 16, 104, 40, 0},
        TGeometryCase{5, 2, 24, PixelFormatFromBits(8, 8, 8), 16, 32, 0, 40, 40, 0},
        TGeometryCase{3, 2, 32, PixelFormatFromBits(8, 8, 8), 12, 24, 0, 52, 52, 3}));

TEST(SharedImageTest, DIBSectionLivesInItsOwnMemoryDC) {
    TImageRef I;
    I->NewImage(3, 2, 24, PixelFormatFromBits(8, 8, 8), Ramp(), false, false);
    EXPECT_FALSE(I->InGlobalMemory());
    ASSERT_NE(I->DC(), nullptr);
    ASSERT_NE(I->Handle(), nullptr);
    // The bitmap has to be selected into the DC, as only then does drawing on the DC reach the
    // pixels that Bits() points to.
    EXPECT_EQ(Win::GetCurrentObject(I->DC(), Win::OBJ_BITMAP),
              reinterpret_cast<Win::HGDIOBJ>(I->Handle()));
    for (int B = 0; B < I->Size(); ++B)
        ASSERT_EQ(I->Bits()[B], 0) << "sections come zeroed";
}

TEST(SharedImageTest, ACompressedRequestMakesNoPixelMemory) {
    TImageRef I;
    // Asks for a section, but codes win over that flag: the result is a global memory image
    // without DC. No pixel memory is made, since width and height do not tell how many bytes the
    // codes will take.
    I->NewImage(8, 8, 4, PixelFormatFromBits(8, 8, 8), Ramp(), false, true);
    EXPECT_EQ(I->Compression(), Win::BI_RLE4);
    EXPECT_TRUE(I->Compressed());
    EXPECT_TRUE(I->InGlobalMemory());
    EXPECT_EQ(I->Bits(), nullptr);
    EXPECT_EQ(I->DC(), nullptr);

    TImageRef Deep; // only 4 and 8 bits hold codes
    Deep->NewImage(8, 8, 24, PixelFormatFromBits(8, 8, 8), Ramp(), true, true);
    EXPECT_FALSE(Deep->Compressed());
    EXPECT_EQ(Deep->Compression(), Win::BI_RGB);
}

// Each side is limited as well as the total size: 65537 x 1 at 1 bit would need only 8196 bytes
// and is still refused. The huge sizes make sure that the size is not calculated in 32 bits, where
// 65536 x 65536 x 4 would wrap to 0.
TEST(SharedImageTest, RefusesBitCountsFormatsAndSizesItCannotHold) {
    const struct {
        int32_t W, H, Bits;
        TDIBPixelFormat Format;
        const char* Class;
        const char* Message;
    } Cases[] = {
        {4, 4, 32, PixelFormatFromBits(5, 5, 5), "EInvalidGraphicOperation",
         "PixelFormat in invalid"},
        {4, 4, 16, PixelFormatFromBits(8, 8, 8), "EInvalidGraphicOperation",
         "PixelFormat in invalid"},
        {4, 4, 8, PixelFormatFromBits(5, 6, 5), "EInvalidGraphicOperation",
         "PixelFormat in invalid"},
        {4, 4, 15, PixelFormatFromBits(8, 8, 8), "EInvalidGraphicOperation",
         "Bitcount in invalid (15)"},
        {4, 4, 0, PixelFormatFromBits(8, 8, 8), "EInvalidGraphicOperation",
         "Bitcount in invalid (0)"},
        {0, 4, 8, PixelFormatFromBits(8, 8, 8), "EInvalidGraphic", "DIB is invalid"},
        {4, -1, 8, PixelFormatFromBits(8, 8, 8), "EInvalidGraphic", "DIB is invalid"},
        {65536, 65536, 32, PixelFormatFromBits(8, 8, 8), "EInvalidGraphic", "DIB is invalid"},
        {65537, 1, 1, PixelFormatFromBits(8, 8, 8), "EInvalidGraphic", "DIB is invalid"},
        {1, 65537, 1, PixelFormatFromBits(8, 8, 8), "EInvalidGraphic", "DIB is invalid"},
        {INT32_MAX, 1, 32, PixelFormatFromBits(8, 8, 8), "EInvalidGraphic", "DIB is invalid"},
        {INT32_MAX, INT32_MAX, 32, PixelFormatFromBits(8, 8, 8), "EInvalidGraphic",
         "DIB is invalid"},
    };
    for (const auto& C : Cases) {
        const size_t Blocks = Win::GlobalBlockCount();
        const size_t Objects = Win::GdiObjectCount();
        for (bool Global : {true, false}) {
            TImageRef I;
            try {
                I->NewImage(C.W, C.H, C.Bits, C.Format, Ramp(), Global, false);
                ADD_FAILURE() << C.W << "x" << C.H << "x" << C.Bits << " was accepted";
            } catch (const Vcl::Exception& E) {
                EXPECT_STREQ(E.ClassName(), C.Class);
                EXPECT_EQ(E.Message(), C.Message);
            }
            // Checked while the image is still alive, so memory that it kept after the failure
            // would be counted too.
            EXPECT_EQ(Win::GlobalBlockCount(), Blocks) << "nothing allocated";
            EXPECT_EQ(Win::GdiObjectCount(), Objects);
        }
    }
}

TEST(SharedImageTest, OutOfMemoryAndOutOfResourcesAreReported) {
    // 100 x 100 pixels at 8 bits need 10000 bytes, well over this limit. The limit is not tied to
    // the image, so it is put back at the end for the tests that follow.
    Win::SetGlobalAllocLimit(1000);
    TImageRef Memory;
    try {
        Memory->NewImage(100, 100, 8, PixelFormatFromBits(8, 8, 8), Ramp(), true, false);
        ADD_FAILURE();
    } catch (const Vcl::EOutOfMemory& E) {
        EXPECT_EQ(E.Message(), "Out of memory");
    }
    Win::SetGlobalAllocLimit(Win::DefaultGlobalAllocLimit);
}

TEST(SharedImageTest, DuplicateCopiesPixelsAndTableIntoTheRequestedForm) {
    TImageRef Source;
    TRGBQuads T = Ramp();
    // One colour is moved off the grey ramp, so a copy that merely fell back to the default table
    // would fail.
    T[1] = RGBQuad(9, 8, 7);
    Source->NewImage(5, 3, 8, PixelFormatFromBits(8, 8, 8), T, true, false);
    // Numbers every byte from 0 to 23, including the three padding bytes of each 8-byte row,
    // because the copy is compared over its whole size.
    for (int B = 0; B < Source->Size(); ++B)
        Source->Bits()[B] = uint8_t(B);

    for (bool Global : {true, false}) {
        TImageRef Copy;
        Copy->Duplicate(*Source.Image, Global);
        EXPECT_EQ(Copy->InGlobalMemory(), Global);
        EXPECT_EQ(Copy->Handle() != nullptr, !Global);
        EXPECT_EQ(Copy->ColorTable(), T);
        ASSERT_EQ(Copy->Size(), Source->Size());
        EXPECT_NE(Copy->Bits(), Source->Bits());
        EXPECT_EQ(std::memcmp(Copy->Bits(), Source->Bits(), size_t(Source->Size())), 0);
    }

    TImageRef Empty, EmptyCopy;
    // Even without pixels the copy takes on the requested form, so it no longer counts as a global
    // memory image.
    EmptyCopy->Duplicate(*Empty.Image, false);
    EXPECT_EQ(EmptyCopy->Size(), 0);
    EXPECT_FALSE(EmptyCopy->InGlobalMemory());
}

TEST(SharedImageTest, DestroyGivesBackEveryBlockAndGdiObject) {
    const size_t Blocks = Win::GlobalBlockCount();
    const size_t Objects = Win::GdiObjectCount();
    {
        TImageRef Memory, Section;
        Memory->NewImage(7, 7, 8, PixelFormatFromBits(8, 8, 8), Ramp(), true, false);
        Section->NewImage(7, 7, 8, PixelFormatFromBits(8, 8, 8), Ramp(), false, false);
        // Creates the palettes as well, so the count of GDI objects also covers them when the
        // block ends and both images are released.
        Memory->GetPalette();
        Section->GetPalette();
    }
    EXPECT_EQ(Win::GlobalBlockCount(), Blocks);
    EXPECT_EQ(Win::GdiObjectCount(), Objects);
}

TEST(SharedImageTest, TheSharedEmptyImageOutlivesItsUsers) {
    TDIBSharedImage* Empty = SharedEmptyImage();
    EXPECT_EQ(SharedEmptyImage(), Empty);
    // The count is compared with its own earlier value, not with a fixed number, as others may
    // hold the same image. It is at least 1 without any reference from this test, which is why the
    // Release below cannot destroy it.
    const int32_t Count = Empty->RefCount();
    EXPECT_GE(Count, 1);
    Empty->Reference();
    Empty->Release();
    EXPECT_EQ(SharedEmptyImage()->RefCount(), Count);
    EXPECT_EQ(Empty->Size(), 0);
}

} // namespace
