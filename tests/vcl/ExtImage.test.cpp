// TImage: where the picture goes for each of Stretch, Proportional and Center (a table of
// rectangles worked out by hand), its pixels stretched and centred, Transparent and AutoSize,
// and its form text.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/FormText.h>

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::ScreenColor;
using StdTest::TStdFixture;

// A W x H picture of four quarters: red, green at the top, blue, white below, filled with the
// canvas into the rectangle it is drawn in.
class TQuarters : public TGraphic {
public:
    static constexpr const char* StaticClassName = "TQuarters";
    // The defaults of 0 give an empty picture, since GetEmpty looks at W.
    TQuarters(int32_t AW = 0, int32_t AH = 0) : W(AW), H(AH) {}
    const char* ClassName() const override { return StaticClassName; }
    TGraphicClass GraphicClassType() const override { return GraphicClass<TQuarters>(); }
    // The size is the whole state of this picture, so copying W and H is a full copy. A null
    // source or one of another class fails the test, and ASSERT_NE then returns before W and H are
    // touched.
    void Assign(TPersistent* Source) override {
        auto* S = dynamic_cast<TQuarters*>(Source);
        ASSERT_NE(S, nullptr);
        W = S->W;
        H = S->H;
    }
    void SetWidth(int32_t Value) override { W = Value; }
    void SetHeight(int32_t Value) override { H = Value; }
    // Everything is worked out from R and nothing from W or H, so the pixels show which rectangle
    // the image passed in, whether stretched or not.
    void Draw(TCanvas* C, const Win::TRect& R) override {
        // The middle is taken from both edges, so it also holds for a rectangle that does not
        // start at 0: from 2 to 4 it is 3, from 0 to 6 it is 3.
        const int32_t MX = (R.Left + R.Right) / 2;
        const int32_t MY = (R.Top + R.Bottom) / 2;
        // Neighbouring quarters share MX and MY. FillRect leaves out the right and bottom edge, so
        // they meet without a gap or an overlap.
        const std::pair<TColor, Win::TRect> Quarters[] = {
            {clRed, Win::Rect(R.Left, R.Top, MX, MY)},
            {clLime, Win::Rect(MX, R.Top, R.Right, MY)},
            {clBlue, Win::Rect(R.Left, MY, MX, R.Bottom)},
            {clWhite, Win::Rect(MX, MY, R.Right, R.Bottom)}};
        for (const auto& [Color, Part] : Quarters) {
            C->Brush()->SetColor(Color);
            C->FillRect(Part);
        }
    }
    // The stream and clipboard overrides do nothing: the tests here hand the picture over with
    // Assign alone.
    void LoadFromStream(TStream*) override {}
    void SaveToStream(TStream*) override {}
    void LoadFromClipboardFormat(uint16_t, Win::HGLOBAL, Win::HPALETTE) override {}
    void SaveToClipboardFormat(uint16_t&, Win::HGLOBAL&, Win::HPALETTE&) override {}
    int32_t W, H;

protected:
    // The width alone decides, so a picture of width 0 is empty whatever its height.
    bool GetEmpty() const override { return W == 0; }
    int32_t GetWidth() const override { return W; }
    int32_t GetHeight() const override { return H; }
};

struct TPlaceCase {
    const char* Name;
    int32_t PictureW, PictureH, ClientW, ClientH;
    bool Stretch, Proportional, Center;
    // In the image's own coordinates, with Right and Bottom just past the last pixel: 40, 45, 60,
    // 55 is 20 wide and 10 high.
    Win::TRect Expected;
};

class ExtImagePlaces : public TStdFixture, public ::testing::WithParamInterface<TPlaceCase> {};

// Nothing is shown or painted here. DestRect is asked directly after the properties are set, so a
// failure points at the arithmetic and not at the drawing.
TEST_P(ExtImagePlaces, ThePictureAsStretchProportionalAndCenterSay) {
    const TPlaceCase& Case = GetParam();
    auto* Image = Add<TImage>("Image", 0, 0, Case.ClientW, Case.ClientH);
    // A width of 0 in the table means that no picture is assigned at all, which is the NoPicture
    // case.
    if (Case.PictureW > 0) {
        TQuarters Sized(Case.PictureW, Case.PictureH);
        Image->Picture()->Assign(&Sized);
    }
    Image->SetStretch(Case.Stretch);
    Image->SetProportional(Case.Proportional);
    Image->SetCenter(Case.Center);
    EXPECT_EQ(Image->DestRect(), Case.Expected);
}

// With Proportional the smaller of the two scales wins. For 300 x 100 in 100 x 20 they are 1/3 and
// 1/5, so the result is 60 x 20. For 10 x 100 in 5 x 100 they are 1/2 and 1, giving 5 x 50, and
// Center puts its top at (100 - 50) / 2 = 25. Without Stretch the scale does not go above 1. With
// no picture, Center leaves an empty rectangle at the middle, 15, 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtImagePlaces,
    ::testing::Values(
        TPlaceCase{"AsItIs", 20, 10, 100, 100, false, false, false, Win::Rect(0, 0, 20, 10)},
        TPlaceCase{"Centred", 20, 10, 100, 100, false, false, true, Win::Rect(40, 45, 60, 55)},
        TPlaceCase{"Stretched", 20, 10, 100, 100, true, false, false, Win::Rect(0, 0, 100, 100)},
        TPlaceCase{"WideKeptAspect", 20, 10, 100, 100, true, true, false, Win::Rect(0, 0, 100, 50)},
        TPlaceCase{"WideKeptAspectCentred", 20, 10, 100, 100, true, true, true,
                   Win::Rect(0, 25, 100, 75)},
        TPlaceCase{"SmallNotEnlargedWithoutStretch", 20, 10, 100, 100, false, true, false,
                   Win::Rect(0, 0, 20, 10)},
        TPlaceCase{"LargeShrunkWithoutStretch", 200, 100, 100, 100, false, true, false,
                   Win::Rect(0, 0, 100, 50)},
        TPlaceCase{"Tall", 10, 40, 100, 100, true, true, false, Win::Rect(0, 0, 25, 100)},
        TPlaceCase{"WideIntoFlatLimitedByHeight", 300, 100, 100, 20, true, true, false,
                   Win::Rect(0, 0, 60, 20)},
        TPlaceCase{"SquareIntoWide", 50, 50, 100, 40, true, true, false, Win::Rect(0, 0, 40, 40)},
        TPlaceCase{"TallIntoNarrowLimitedByWidth", 10, 100, 5, 100, true, true, true,
                   Win::Rect(0, 25, 5, 75)},
        TPlaceCase{"NoPicture", 0, 0, 30, 30, false, false, true, Win::Rect(15, 15, 15, 15)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TStdFixture, AnImageDrawsItsPictureStretchedOrCentred) {
    auto* Image = Add<TImage>("Image", 10, 10, 6, 6);
    TQuarters Picture(2, 2);
    // The 2 x 2 picture centred in 6 x 6 starts at (6 - 2) / 2 = 2, so each quarter is a single
    // pixel. Stretched to 6 x 6, each quarter is 3 x 3.
    Image->Picture()->Assign(&Picture);
    Image->SetCenter(true);
    Show();
    const std::vector<std::string> Centred = {"......", "......", "..rg..",
                                              "..bw..", "......", "......"};
    const std::vector<std::string> Stretched = {"rrrggg", "rrrggg", "rrrggg",
                                                "bbbwww", "bbbwww", "bbbwww"};
    // Rows are indexed by Y first, then X. A dot expects clBtnFace, the colour around the picture
    // where the image draws nothing.
    auto Check = [&](const std::vector<std::string>& Rows) {
        for (int32_t Y = 0; Y < 6; ++Y)
            for (int32_t X = 0; X < 6; ++X) {
                const char L = Rows[static_cast<size_t>(Y)][static_cast<size_t>(X)];
                const TColor Want = L == 'r'   ? clRed
                                    : L == 'g' ? clLime
                                    : L == 'b' ? clBlue
                                    : L == 'w' ? clWhite
                                               : clBtnFace;
                // EXPECT_EQ and not ASSERT_EQ, so one run lists each wrong pixel and the shape of
                // the error can be seen.
                EXPECT_EQ(Pixel(Image, X, Y), ScreenColor(Want)) << X << "," << Y;
            }
    };
    Check(Centred);
    Image->SetStretch(true);
    // The window has already been painted with the centred picture, so the loop has to run before
    // the pixels are read again.
    Run();
    Check(Stretched);
}

TEST_F(TStdFixture, AnImagesTransparentAndAutoSizeFollowItsPicture) {
    auto* Image = Add<TImage>("Image", 10, 10, 50, 50);
    // Both properties are set while there is no picture yet. The checks below therefore show that
    // a graphic assigned later takes over Transparent, and that the image shrinks from 50 x 50 to
    // the picture's 3 x 2.
    Image->SetTransparent(true);
    Image->SetAutoSize(true);
    TQuarters Picture(3, 2);
    Image->Picture()->Assign(&Picture);
    EXPECT_TRUE(Image->Picture()->Graphic()->Transparent()) << "the new graphic";
    EXPECT_EQ(Image->Width(), 3);
    EXPECT_EQ(Image->Height(), 2);
    // Here the graphic is already in place, so the change has to reach it directly.
    Image->SetTransparent(false);
    EXPECT_FALSE(Image->Picture()->Graphic()->Transparent());
}

TEST(ExtImageForm, StretchedCentredProportionalAndTransparentAreWrittenBack) {
    const std::string Text = "object Logo: TImage\n"
                             "  Left = 8\n"
                             "  Top = 8\n"
                             "  Width = 64\n"
                             "  Height = 32\n"
                             "  Center = True\n"
                             "  Proportional = True\n"
                             "  Stretch = True\n"
                             "  Transparent = True\n"
                             "end\n";
    // The image has no owner and lives on the stack, so it is destroyed at the end of the test.
    TImage Image(nullptr);
    ReadComponentText(Text, &Image);
    EXPECT_TRUE(Image.Stretch());
    EXPECT_TRUE(Image.Proportional());
    // The comparison is exact: the order of the properties counts, and a property written without
    // being in Text, such as AutoSize, would fail it.
    EXPECT_EQ(WriteComponentText(&Image), Text);
}

} // namespace
