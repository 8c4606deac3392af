// TBitBtn: what each kind gives, what a form stores of it, bkClose, and its glyph's first cell.
#include "ModalFixture.h"

#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/FormText.h>

namespace {

using namespace Vcl;
using StdTest::ScreenColor;
using StdTest::TStdFixture;

// Bitmap buttons are checked for what their kind sets, what a form's text stores, how a closing
// button acts and how a glyph is drawn. A kind supplies caption, modal result, default and cancel;
// a value that still equals the kind's is not custom and is left out of the text. The first two
// tests need only a button, while the last two show it on a form.
struct TKindCase {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default, Cancel;
};

TEST(ExtBitBtn, EachKindGivesItsCaptionResultAndDefaultOrCancel) {
    const TKindCase Cases[] = {
        {bkOK, "OK", mrOk, true, false},
        {bkCancel, "Cancel", mrCancel, false, true},
        {bkHelp, "&Help", mrNone, false, false},
        {bkYes, "&Yes", mrYes, true, false},
        {bkNo, "&No", mrNo, false, true},
        {bkClose, "&Close", mrNone, false, false},
        {bkAbort, "Abort", mrAbort, false, false},
        {bkRetry, "&Retry", mrRetry, false, false},
        {bkIgnore, "&Ignore", mrIgnore, false, false},
        {bkAll, "&All", mrAll, false, false},
    };
    for (const TKindCase& Case : Cases) {
        TBitBtn B(nullptr);
        // bkYes sets a caption, a result and Default, so a kind without them, such as bkHelp with
        // mrNone, must actively clear what is left.
        B.SetKind(bkYes); // from another kind: everything follows the new one
        B.SetKind(Case.Kind);
        EXPECT_EQ(B.Caption(), Case.Caption) << Case.Caption;
        EXPECT_EQ(B.ModalResult(), Case.Result) << Case.Caption;
        EXPECT_EQ(B.Default(), Case.Default) << Case.Caption;
        EXPECT_EQ(B.Cancel(), Case.Cancel) << Case.Caption;
        // Values that came from the kind do not count as custom, which is what keeps them out of a
        // stored form.
        EXPECT_FALSE(B.IsCustomCaption() || B.IsCustomModalResult() || B.IsCustomDefault() ||
                     B.IsCustomCancel())
            << Case.Caption;
    }
    TBitBtn B(nullptr);
    B.SetKind(bkOK);
    B.SetKind(bkCustom);
    EXPECT_EQ(B.Caption(), "OK") << "a custom button keeps what it had";
    // bkCustom supplies no caption, so the "OK" that stayed is now the button's own and has to be
    // stored.
    EXPECT_TRUE(B.IsCustomCaption());
}

TEST(ExtBitBtn, AFormStoresTheKindAndOnlyWhatDiffersFromIt) {
    // No Caption, Default or ModalResult line: Kind = bkOK implies them all, and writing must not
    // add them.
    const std::string Text = "object Ok: TBitBtn\n"
                             "  Left = 8\n"
                             "  Top = 8\n"
                             "  Width = 75\n"
                             "  Height = 25\n"
                             "  TabOrder = 0\n"
                             "  Kind = bkOK\n"
                             "end\n";
    TBitBtn Ok(nullptr);
    ReadComponentText(Text, &Ok);
    EXPECT_EQ(Ok.Caption(), "OK");
    EXPECT_TRUE(Ok.Default());
    EXPECT_EQ(WriteComponentText(&Ok), Text);

    // Caption stands before Kind, so setting the kind while reading must not overwrite "&Go" with
    // "OK". The result still comes from the kind.
    const std::string Renamed = "object Go: TBitBtn\n"
                                "  Left = 8\n"
                                "  Top = 8\n"
                                "  Width = 75\n"
                                "  Height = 25\n"
                                "  Caption = '&Go'\n"
                                "  TabOrder = 0\n"
                                "  Kind = bkOK\n"
                                "end\n";
    TBitBtn Go(nullptr);
    ReadComponentText(Renamed, &Go);
    EXPECT_EQ(Go.Caption(), "&Go") << "a caption read before the kind stays";
    EXPECT_EQ(Go.ModalResult(), mrOk);
    EXPECT_EQ(WriteComponentText(&Go), Renamed);
}

TEST_F(TStdFixture, ACloseButtonClosesItsFormThenClicks) {
    auto* Other = new TForm(Application);
    Other->SetBounds(0, 0, 100, 60);
    auto* B = new TBitBtn(Other);
    B->SetName("Close");
    B->SetParent(Other);
    B->SetKind(bkClose);
    // Records whether the form is visible at the moment of the click, which gives the order of
    // closing and OnClick.
    B->SetOnClick(
        [&](TObject*) { Log.push_back(Other->Visible() ? "click shown" : "click hidden"); });
    Other->Show();
    Run();
    Click(B, 5, 5);
    Run();
    EXPECT_EQ(Log, std::vector<std::string>{"click hidden"});
    EXPECT_FALSE(Other->Visible());
}

TEST_F(TStdFixture, TheGlyphsFirstCellShowsLeftOfTheCaption) {
    auto* B = Add<TBitBtn>("B", 10, 10, 75, 25);
    // Two cells of 2 x 3: the first red, the second blue.
    Win::BITMAPINFO Info{};
    Info.bmiHeader.biSize = 40;
    Info.bmiHeader.biWidth = 4;
    // A negative height puts the top row first in memory.
    Info.bmiHeader.biHeight = -3;
    Info.bmiHeader.biPlanes = 1;
    // At 32 bits each pixel is one uint32_t and rows need no padding, so the loop below can treat
    // the bitmap as 12 values in a row.
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    Win::HBITMAP Strip =
        Win::CreateDIBSection(nullptr, &Info, Win::DIB_RGB_COLORS, &Bits, nullptr, 0);
    auto* Pixels = static_cast<uint32_t*>(Bits);
    // I % 4 is the column: 0 and 1 are red, 2 and 3 blue. The values are 0xRRGGBB, as a DIB stores
    // them.
    for (int32_t I = 0; I < 12; ++I)
        Pixels[I] = I % 4 < 2 ? 0xFF0000 : 0x0000FF;
    B->Glyph()->SetHandle(Strip);
    // Splits the 4 pixel wide strip into two cells of 2.
    B->SetNumGlyphs(2);
    Show();
    // (25 - 3) / 2 = 11, so the glyph covers rows 11 to 13 and, from x = 4, columns 4 and 5. The
    // checks at rows 10 and 14 and at column 6 lie just outside it.
    const int32_t Top = (25 - 3) / 2;
    EXPECT_EQ(Pixel(B, 4, Top), ScreenColor(clRed));
    EXPECT_EQ(Pixel(B, 5, Top + 2), ScreenColor(clRed));
    EXPECT_EQ(Pixel(B, 6, Top), ScreenColor(clBtnFace)) << "not the second cell";
    EXPECT_EQ(Pixel(B, 5, Top - 1), ScreenColor(clBtnFace)) << "centred up and down";
    EXPECT_EQ(Pixel(B, 5, Top + 3), ScreenColor(clBtnFace));
}

} // namespace
