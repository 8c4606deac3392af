/*
 * Checks the palette cache on its own and through a shared image that asks for its palette on
 * demand. Equal tables yield one counted handle, and DeletePalette takes the caller's variable by
 * reference, clearing it when the cache holds that handle. The tests look at the GDI objects as
 * well as the manager's count, because a right count alone would not show that a palette was
 * really freed.
 */
#include <flipbook/bitmaps/DIB.h>

#include <flipbook/platform/windows/Gdi.h>

#include <gtest/gtest.h>

using namespace DIB;

namespace {

bool IsPalette(Win::HPALETTE P) {
    return Win::GetObjectType(reinterpret_cast<Win::HGDIOBJ>(P)) == Win::OBJ_PAL;
}

TRGBQuads Ramp() {
    TRGBQuads T;
    GrayRampColorTable(T);
    return T;
}

TEST(PaletteManagerTest, EqualTablesShareOnePaletteUntilTheLastReferenceGoes) {
    TPaletteManager Manager;
    Win::HPALETTE A = Manager.CreatePalette(Ramp(), 256);
    Win::HPALETTE B = Manager.CreatePalette(Ramp(), 256);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A, B);
    EXPECT_EQ(Manager.Count(), 1);

    Manager.DeletePalette(B);
    EXPECT_EQ(B, nullptr);
    EXPECT_TRUE(IsPalette(A));
    // DeletePalette clears the variable it is given, so a copy of the handle is needed to ask GDI
    // about the object afterwards.
    Win::HPALETTE Kept = A;
    Manager.DeletePalette(A);
    EXPECT_EQ(A, nullptr);
    EXPECT_FALSE(IsPalette(Kept));
    EXPECT_EQ(Manager.Count(), 0);
}

TEST(PaletteManagerTest, PaletteHoldsTheTableEntriesWithRedAndBlueSwapped) {
    TPaletteManager Manager;
    TRGBQuads T{};
    T[0] = RGBQuad(10, 20, 30);
    T[1] = RGBQuad(40, 50, 60);
    Win::HPALETTE P = Manager.CreatePalette(T, 2);
    Win::PALETTEENTRY Entries[2];
    ASSERT_EQ(Win::GetPaletteEntries(P, 0, 2, Entries), 2u);
    EXPECT_EQ(Entries[0], (Win::PALETTEENTRY{10, 20, 30, 0}));
    EXPECT_EQ(Entries[1], (Win::PALETTEENTRY{40, 50, 60, 0}));
    // With a count of zero and no buffer, the call returns the number of entries in the whole
    // palette.
    EXPECT_EQ(Win::GetPaletteEntries(P, 0, 0, nullptr), 2u);
    Manager.DeletePalette(P);
}

TEST(PaletteManagerTest, SameChecksumDifferentBytesOrCountsGetTheirOwnPalettes) {
    TPaletteManager Manager;
    TRGBQuads A{}, B{}, C{};
    A[0] = RGBQuad(1, 2, 3);
    B[0] = RGBQuad(3, 2, 1); // same sum, other bytes
    C[0] = RGBQuad(1, 2, 3);
    C[0].rgbReserved = 9; // reserved bytes take part in the comparison
    Win::HPALETTE PA = Manager.CreatePalette(A, 16);
    Win::HPALETTE PB = Manager.CreatePalette(B, 16);
    Win::HPALETTE PC = Manager.CreatePalette(C, 16);
    Win::HPALETTE PD = Manager.CreatePalette(A, 2); // same entries, other count
    EXPECT_NE(PA, PB);
    EXPECT_NE(PA, PC);
    EXPECT_NE(PA, PD);
    EXPECT_EQ(Manager.Count(), 4);
    // The loop goes through pointers so that DeletePalette clears the four variables themselves,
    // not copies.
    for (Win::HPALETTE* P : {&PA, &PB, &PC, &PD})
        Manager.DeletePalette(*P);
    EXPECT_EQ(Manager.Count(), 0);
}

TEST(PaletteManagerTest, HandlesTheCacheDoesNotHoldAreLeftAlone) {
    TPaletteManager Manager;
    Win::HPALETTE Null = nullptr;
    Manager.DeletePalette(Null);
    Win::TMaxLogPalette Log;
    Log.palVersion = 0x300;
    Log.palNumEntries = 1;
    Win::HPALETTE Foreign = Win::CreatePalette(&Log);
    // A second variable is passed, so that a cleared handle would differ from Foreign.
    Win::HPALETTE Copy = Foreign;
    Manager.DeletePalette(Copy);
    EXPECT_EQ(Copy, Foreign);
    EXPECT_TRUE(IsPalette(Foreign));
    Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Foreign));
}

TEST(PaletteManagerTest, DestroyingTheManagerFreesPalettesStillHeld) {
    // Measured as a difference, since other GDI objects may already exist. The inner block ends
    // the manager's life before the last count.
    const size_t Before = Win::GdiObjectCount();
    {
        TPaletteManager Manager;
        Manager.CreatePalette(Ramp(), 256);
        TRGBQuads Other{};
        Manager.CreatePalette(Other, 16);
        EXPECT_EQ(Win::GdiObjectCount(), Before + 2);
    }
    EXPECT_EQ(Win::GdiObjectCount(), Before);
}

TEST(SharedImagePaletteTest, MadeOnDemandAndRenewedAfterTheTableChanges) {
    auto* Image = new TDIBSharedImage();
    Image->Reference();
    Image->NewImage(4, 4, 8, PixelFormatFromBits(8, 8, 8), Ramp(), true, false);
    EXPECT_EQ(Image->Palette(), nullptr);
    Win::HPALETTE First = Image->GetPalette();
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(Image->GetPalette(), First);

    TRGBQuads T = Ramp();
    // One entry changes, so its colour in the second palette proves the renewal; a handle value
    // alone could be reused.
    T[5] = RGBQuad(255, 0, 0);
    Image->SetColorTable(T);
    EXPECT_TRUE(Image->PaletteStale());
    Win::HPALETTE Second = Image->GetPalette();
    ASSERT_NE(Second, nullptr);
    Win::PALETTEENTRY E;
    Win::GetPaletteEntries(Second, 5, 1, &E);
    EXPECT_EQ(E, (Win::PALETTEENTRY{255, 0, 0, 0}));
    Image->Release();

    auto* Deep = new TDIBSharedImage();
    Deep->Reference();
    // At 24 bits the pixels hold colours rather than table indices, so no palette is expected even
    // though a table is passed.
    Deep->NewImage(4, 4, 24, PixelFormatFromBits(8, 8, 8), Ramp(), true, false);
    EXPECT_EQ(Deep->GetPalette(), nullptr);
    Deep->Release();
}

} // namespace
