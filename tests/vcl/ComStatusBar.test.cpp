// TStatusBar: its panels' bevels and gaps against the classic model, the last panel reaching the
// edge, the simple panel, the sizing grip, the text, alignment at the bottom, and its form text.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ComCtrls.h>
#include <flipbook/platform/vcl/FormText.h>

namespace {

using namespace Vcl;
using StdTest::ScreenColor;
using StdTest::TRing;
using StdTest::TStdFixture;

// Makes a bar of a fixed 200 by 19 pixels with panels of given widths, and compares what is drawn
// with a computed bevel model. Tests change the bar after MakeBar, then call Show or Run before
// they read pixels, so that the drawing is up to date.
class ComStatusBar : public TStdFixture {
protected:
    TStatusBar* MakeBar(std::initializer_list<int32_t> Widths) {
        auto* Bar = Add<TStatusBar>("Bar", 0, 0, 200, 19);
        // A status bar aligns to the bottom by default, so the alignment goes first and the bounds
        // are set after it; in the other order the form could still place the bar.
        Bar->SetAlign(alNone);
        Bar->SetBounds(10, 10, 200, 19);
        // The grip draws over the last panel's corner and would upset the frame comparison.
        Bar->SetSizeGrip(false);
        for (int32_t W : Widths)
            Bar->Panels()->Add()->SetWidth(W);
        return Bar;
    }
    // Every pixel of the bar against lowered one-ring frames at the rectangles given, the face
    // elsewhere.
    static void ExpectFrames(TStatusBar* Bar, const std::vector<Win::TRect>& Frames) {
        // One ring, shadow at the top and left and highlight at the bottom and right, makes a
        // sunken edge.
        const std::vector<TRing> Lowered = {{clBtnShadow, clBtnHighlight}};
        for (int32_t Y = 0; Y < 19; ++Y)
            for (int32_t X = 0; X < 200; ++X) {
                TColor Want = clBtnFace;
                // Right and bottom are exclusive, and the model takes coordinates relative to the
                // frame: x = 50 in the frame 50 .. 108 is its column 0.
                for (const Win::TRect& F : Frames)
                    if (X >= F.Left && X < F.Right && Y >= F.Top && Y < F.Bottom)
                        Want = StdTest::RingModel(Lowered, F.Width(), F.Height(), X - F.Left,
                                                  Y - F.Top, clBtnFace);
                // Stops at the first wrong pixel instead of reporting up to 200 * 19 = 3800. It
                // returns from this helper only, so the calling test goes on.
                ASSERT_EQ(Pixel(Bar, X, Y), ScreenColor(Want)) << X << "," << Y;
            }
    }
};

TEST_F(ComStatusBar, PanelsAreLoweredWithGapsAndTheLastReachesTheEdge) {
    TStatusBar* Bar = MakeBar({50, 60, 30});
    Show();
    // A panel's width includes a 2 px gap after it: 50 gives 0 .. 48, and 60 gives 50 .. 108. The
    // third starts at 110 and would end by 140, but as the last it runs on to 200.
    EXPECT_EQ(Bar->PanelRect(0), Win::Rect(0, 2, 48, 19));
    EXPECT_EQ(Bar->PanelRect(2), Win::Rect(110, 2, 200, 19));
    ExpectFrames(Bar,
                 {Win::Rect(0, 2, 48, 19), Win::Rect(50, 2, 108, 19), Win::Rect(110, 2, 200, 19)});
}

TEST_F(ComStatusBar, TheSimplePanelTakesTheWholeBarAndOtherBevelsDrawAsTheySay) {
    TStatusBar* Bar = MakeBar({50, 60});
    Bar->SetSimplePanel(true);
    Show();
    ExpectFrames(Bar, {Win::Rect(0, 2, 200, 19)});
    // Simple mode leaves the panels in place, so turning it off brings both back for the bevel
    // checks.
    Bar->SetSimplePanel(false);
    Bar->Panels()->Items(0)->SetBevel(pbNone);
    Bar->Panels()->Items(1)->SetBevel(pbRaised);
    Run();
    EXPECT_EQ(Pixel(Bar, 0, 2), ScreenColor(clBtnFace)) << "no bevel";
    EXPECT_EQ(Pixel(Bar, 50, 2), ScreenColor(clBtnHighlight)) << "raised";
    // The raised second panel is the last and reaches the bar's edge, so its bottom right corner
    // is at 199, 18.
    EXPECT_EQ(Pixel(Bar, 199, 18), ScreenColor(clBtnShadow));
}

TEST_F(ComStatusBar, TextShowsInItsPanelAndNotWhenOwnerDrawn) {
    TStatusBar* Bar = MakeBar({80, 60});
    Bar->Panels()->Items(0)->SetText("Level 3");
    Bar->SetSimpleText("Saving");
    Show();
    // Counts pixels that differ from the face. Rows 4 .. 16 stay clear of the bevels in rows 2 and
    // 18; the caller has to choose columns that miss the side bevels.
    auto Inked = [&](int32_t From, int32_t To) {
        int32_t Count = 0;
        for (int32_t Y = 4; Y < 17; ++Y)
            for (int32_t X = From; X < To; ++X)
                if (Pixel(Bar, X, Y) != ScreenColor(clBtnFace)) ++Count;
        return Count;
    };
    EXPECT_GT(Inked(2, 40), 0) << "the text, from the left";
    EXPECT_EQ(Inked(82, 198), 0) << "the second panel is empty; SimpleText shows only when simple";
    // No draw handler is set, so an owner-drawn panel stays empty although its Text is still
    // "Level 3".
    Bar->Panels()->Items(0)->SetStyle(psOwnerDraw);
    Run();
    EXPECT_EQ(Inked(2, 77), 0);
}

TEST_F(ComStatusBar, TheSizeGripsRidgesAreInTheCorner) {
    TStatusBar* Bar = MakeBar({50});
    Bar->SetSizeGrip(true);
    Show();
    // The ridges repeat every 4 px to the left: 198, 194, 190. At 199 the panel's own bevel would
    // be highlight, so the shadow there shows that the grip is drawn over it.
    EXPECT_EQ(Pixel(Bar, 198, 17), ScreenColor(clBtnHighlight));
    EXPECT_EQ(Pixel(Bar, 199, 17), ScreenColor(clBtnShadow));
    EXPECT_EQ(Pixel(Bar, 190, 17), ScreenColor(clBtnHighlight)) << "the third ridge";
    EXPECT_EQ(Pixel(Bar, 187, 17), ScreenColor(clBtnFace));
}

TEST_F(TStdFixture, AStatusBarSitsAtTheFormsBottomAndTakesNoFocus) {
    auto* Edit = Add<TEdit>("Edit", 10, 10, 80, 21);
    // Made directly instead of by a helper, to keep the default alignment and the default height
    // of 19.
    auto* Bar = new TStatusBar(Form);
    Bar->SetParent(Form);
    Show();
    EXPECT_EQ(Bar->Top(), Form->ClientHeight() - 19);
    EXPECT_EQ(Bar->Width(), Form->ClientWidth());
    EXPECT_EQ(Bar->TabOrder(), -1);
    Edit->SetFocus();
    Click(Bar, 5, 5);
    Run();
    EXPECT_TRUE(Edit->Focused());
}

TEST(ComStatusBarForm, PanelsAndTheSimpleTextAreWrittenBack) {
    // Properties at their defaults are left out: the first item has no Bevel, the second no Width,
    // and Align is missing although it reads as alBottom.
    const std::string Text = "object StatusBar1: TStatusBar\n"
                             "  Left = 0\n"
                             "  Top = 281\n"
                             "  Width = 400\n"
                             "  Height = 19\n"
                             "  Panels = <\n"
                             "    item\n"
                             "      Text = 'Ready'\n"
                             "      Width = 120\n"
                             "    end\n"
                             "    item\n"
                             "      Alignment = taCenter\n"
                             "      Bevel = pbRaised\n"
                             "      Style = psOwnerDraw\n"
                             "    end>\n"
                             "  SimpleText = 'Loading'\n"
                             "  SizeGrip = False\n"
                             "end\n";
    TStatusBar Bar(nullptr);
    ReadComponentText(Text, &Bar);
    ASSERT_EQ(Bar.Panels()->Count(), 2);
    EXPECT_EQ(Bar.Panels()->Items(0)->Width(), 120);
    EXPECT_EQ(Bar.Panels()->Items(1)->Style(), psOwnerDraw);
    EXPECT_EQ(Bar.Align(), alBottom);
    EXPECT_EQ(WriteComponentText(&Bar), Text);
}

} // namespace
