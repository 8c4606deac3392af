// TStaticText: its fitted bounds with the border, the borders' pixels, its accelerator, its place
// in the tab order, and what it writes to a form.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/FormText.h>

namespace {

using namespace Vcl;
using StdTest::ScreenColor;
using StdTest::TRing;
using StdTest::TStdFixture;

TEST_F(TStdFixture, AStaticTextFitsTheCaptionAndItsBorder) {
    // The label is the yardstick: it fits the same caption, so the expected sizes hold whatever
    // the font measures.
    auto* L = Add<TLabel>("L", 10, 10, 10, 10);
    auto* S = Add<TStaticText>("S", 10, 40, 10, 10);
    L->SetCaption("Wide");
    S->SetCaption("Wide");
    EXPECT_EQ(S->Width(), L->Width()) << "no border";
    EXPECT_EQ(S->Height(), L->Height());
    // A border one pixel wide on each side adds 2 to the width and 2 to the height.
    S->SetBorderStyle(sbsSingle);
    EXPECT_EQ(S->Width(), L->Width() + 2);
    EXPECT_EQ(S->Height(), L->Height() + 2);
    S->SetBorderStyle(sbsSunken);
    EXPECT_EQ(S->Width(), L->Width() + 2);
    // The label still shows "Wide", so its height remains that of one line.
    S->SetCaption("");
    EXPECT_EQ(S->Height(), L->Height() + 2) << "an empty text keeps a line";
    // AutoSize goes off before the longer caption is set; the other way round the bounds would
    // already have followed the text.
    S->SetAutoSize(false);
    S->SetCaption("Wide and wider");
    EXPECT_EQ(S->Height(), L->Height() + 2) << "without AutoSize the bounds stay";
}

// Each border against the ring model: sbsSingle a ring of clWindowFrame, sbsSunken one of shadow
// then highlight; inside, an opaque text's colour (the caption is a space, so no ink).
TEST_F(TStdFixture, AStaticTextsBordersFollowTheModel) {
    struct TCase {
        TStaticBorderStyle Style;
        // An empty list means no ring, so each pixel is expected in the inner colour.
        std::vector<TRing> Rings;
    };
    const TCase Cases[] = {
        {sbsNone, {}},
        {sbsSingle, {{clWindowFrame, clWindowFrame}}},
        {sbsSunken, {{clBtnShadow, clBtnHighlight}}},
    };
    auto* S = Add<TStaticText>("S", 10, 10, 30, 20);
    // Without this the caption would shrink the control, and the loops below count on 30 x 20
    // pixels.
    S->SetAutoSize(false);
    S->SetCaption(" ");
    S->SetTransparent(false);
    S->SetColor(clYellow);
    Show();
    for (const TCase& Case : Cases) {
        // The same visible control takes each style in turn, so a border left over from the case
        // before would show as a wrong pixel.
        S->SetBorderStyle(Case.Style);
        Run();
        // ASSERT ends the test at the first wrong pixel instead of reporting up to 600 of them.
        for (int32_t Y = 0; Y < 20; ++Y)
            for (int32_t X = 0; X < 30; ++X)
                ASSERT_EQ(Pixel(S, X, Y),
                          ScreenColor(StdTest::RingModel(Case.Rings, 30, 20, X, Y, clYellow)))
                    << static_cast<int>(Case.Style) << " at " << X << "," << Y;
    }
    // The sunken border of the last case is still on; the pixel at 15, 10 lies well inside it.
    S->SetTransparent(true);
    Run();
    EXPECT_EQ(Pixel(S, 15, 10), ScreenColor(Form->Color())) << "transparent: the form shows";
}

TEST_F(TStdFixture, AStaticTextsAcceleratorFocusesItsControlAndTabPassesIt) {
    auto* S = Add<TStaticText>("S", 10, 10, 60, 17);
    auto* Button = Add<TButton>("B", 10, 40, 75, 25);
    auto* Target = Add<TEdit>("Target", 10, 70, 100, 21);
    S->SetCaption("&Volume");
    S->SetFocusControl(Target);
    EXPECT_EQ(S->TabOrder(), 0) << "a windowed control has a place in the tab order";
    EXPECT_FALSE(S->TabStop());
    Show();
    EXPECT_TRUE(Button->Focused()) << "but Tab does not stop on it";
    // The letter works without Alt because a button has the focus. An edit would take it as text,
    // which is why Tab goes back to the button before the next letters are typed.
    Type("v");
    EXPECT_TRUE(Target->Focused());
    Press(Win::VK_TAB);
    EXPECT_TRUE(Button->Focused()) << "around, past the text";
    S->SetEnabled(false);
    Type("v");
    EXPECT_TRUE(Button->Focused()) << "a disabled text has no accelerator";
    // Enabled again, so that ShowAccelChar alone can be what stops the accelerator.
    S->SetEnabled(true);
    S->SetShowAccelChar(false);
    Type("v");
    EXPECT_TRUE(Button->Focused()) << "nor one without ShowAccelChar";
    // Deleting the control must clear the reference to it, or the text would keep a dangling
    // pointer.
    delete Target;
    EXPECT_EQ(S->FocusControl(), nullptr);
}

TEST_F(TStdFixture, AStaticTextWritesOnlyWhatDiffersFromTheDefaults) {
    auto* S = Add<TStaticText>("StaticText1", 8, 8, 10, 10);
    S->SetAutoSize(false);
    S->SetCaption("Hi");
    // TabStop, BorderStyle and the other properties left at their defaults are absent. AutoSize is
    // written because False is not its default, while TabOrder is written even at 0.
    EXPECT_EQ(WriteComponentText(S), "object StaticText1: TStaticText\n"
                                     "  Left = 8\n"
                                     "  Top = 8\n"
                                     "  Width = 10\n"
                                     "  Height = 10\n"
                                     "  AutoSize = False\n"
                                     "  Caption = 'Hi'\n"
                                     "  TabOrder = 0\n"
                                     "end\n");
}

} // namespace
