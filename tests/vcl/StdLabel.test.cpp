// TLabel: fitting its bounds to the caption, its accelerator, transparency and the tab order.
#include "StdControlsFixture.h"

namespace {

using namespace Vcl;
using StdTest::TStdFixture;

// Widths and heights are compared with those of a single "W" and not with fixed numbers, so the
// checks hold for whatever font the label has. AutoSize is on by default, so each SetCaption below
// refits the bounds.
TEST_F(TStdFixture, ALabelFitsItsBoundsToTheCaption) {
    auto* L = Add<TLabel>("L", 100, 10, 10, 10);
    L->SetCaption("W");
    const int32_t One = L->Width();
    const int32_t LineHeight = L->Height();
    EXPECT_GT(One, 0);
    EXPECT_GT(LineHeight, 0);
    L->SetCaption("WW");
    EXPECT_GT(L->Width(), One);
    EXPECT_EQ(L->Height(), LineHeight);
    L->SetCaption("W\nW");
    EXPECT_EQ(L->Width(), One) << "the widest line";
    EXPECT_EQ(L->Height(), 2 * LineHeight);
    L->SetCaption("&W");
    EXPECT_EQ(L->Width(), One) << "the accelerator's '&' takes no room";
    L->SetCaption("");
    EXPECT_EQ(L->Height(), LineHeight) << "an empty label keeps a line";

    // The right edge is recorded while the caption is one letter wide. Growing to "WWW" must then
    // lower Left by as much as Width gains.
    L->SetCaption("W");
    L->SetAlignment(taRightJustify);
    const int32_t Right = L->Left() + L->Width();
    L->SetCaption("WWW");
    EXPECT_EQ(L->Left() + L->Width(), Right) << "right-justified: the right edge stays";

    L->SetAlignment(taLeftJustify);
    L->SetWordWrap(true);
    // Two pixels more than one "W" leave no room for "W W", so each letter gets a row of its own,
    // and AutoSize fits the height alone.
    L->SetWidth(One + 2);
    L->SetCaption("W W W");
    EXPECT_EQ(L->Width(), One + 2) << "wrapping keeps the width";
    EXPECT_EQ(L->Height(), 3 * LineHeight);

    // "W" needs a single line, so a height that remains at three lines shows that nothing was
    // refitted.
    L->SetAutoSize(false);
    L->SetCaption("W");
    EXPECT_EQ(L->Height(), 3 * LineHeight) << "without AutoSize the bounds stay";
}

// A plain letter works as an accelerator only while the focused control has no use for it. A
// button has none, an edit types it, and from an edit Alt is needed.
TEST_F(TStdFixture, ALabelsAcceleratorFocusesItsFocusControl) {
    auto* Name = Add<TLabel>("NameLabel", 10, 10, 40, 13);
    auto* First = Add<TEdit>("First", 60, 10, 100, 21);
    auto* Button = Add<TButton>("B", 60, 40, 75, 25);
    auto* Target = Add<TEdit>("Target", 60, 70, 100, 21);
    Name->SetCaption("&Name:");
    Name->SetFocusControl(Target);
    Show();
    Button->SetFocus();
    Run();
    Type("n");
    EXPECT_TRUE(Target->Focused()) << "N where nothing types it";
    First->SetFocus();
    Run();
    Type("n");
    EXPECT_TRUE(First->Focused()) << "the edit types it";
    EXPECT_EQ(First->Text(), "n");
    // Upper case here and lower case above: the accelerator ignores case. The edit's text must
    // stay "n" afterwards, as Alt+N moves the focus without typing.
    Win::Input::Key(Win::VK_MENU, 0, true, false, false);
    Type("N");
    Win::Input::Key(Win::VK_MENU, 0, false, false, false);
    Run();
    EXPECT_TRUE(Target->Focused()) << "Alt+N";
    EXPECT_EQ(First->Text(), "n");

    Name->SetShowAccelChar(false);
    Button->SetFocus();
    Run();
    Type("n");
    EXPECT_TRUE(Button->Focused()) << "no accelerator without ShowAccelChar";
    // Switched on again so that the last "n" meets a working accelerator whose target is gone, and
    // not one that is merely turned off.
    Name->SetShowAccelChar(true);
    // The label must drop its pointer when the edit is destroyed; the keystroke below would
    // otherwise focus a deleted control.
    delete Target;
    EXPECT_EQ(Name->FocusControl(), nullptr) << "forgotten when it goes";
    Type("n");
    EXPECT_TRUE(Button->Focused());
}

// The label is added first, yet it takes no number: it reports -1, and the buttons count from 0.
TEST_F(TStdFixture, ALabelHasNoPlaceInTheTabOrder) {
    auto* L = Add<TLabel>("L", 10, 10, 40, 13);
    auto* A = Add<TButton>("A", 10, 30, 75, 25);
    auto* B = Add<TButton>("B", 10, 60, 75, 25);
    EXPECT_EQ(L->TabOrder(), -1);
    EXPECT_EQ(A->TabOrder(), 0);
    EXPECT_EQ(B->TabOrder(), 1);
    Show();
    EXPECT_TRUE(A->Focused());
    Press(Win::VK_TAB);
    EXPECT_TRUE(B->Focused());
    Press(Win::VK_TAB);
    EXPECT_TRUE(A->Focused()) << "past the label";
    // The label still gets its own click event, as the log shows, so the unchanged focus is not
    // due to a click that missed.
    Click(L, 2, 2);
    Run();
    EXPECT_TRUE(A->Focused()) << "a click on the label leaves the focus";
    EXPECT_NE(std::find(Log.begin(), Log.end(), "L click"), Log.end());
}

TEST_F(TStdFixture, ATransparentLabelShowsItsParentThrough) {
    auto* Panel = Add<TPanel>("P", 10, 10, 100, 50);
    Panel->SetColor(clRed);
    Panel->SetBevelOuter(bvNone);
    auto* L = Add<TLabel>("L", 10, 10, 60, 20, Panel);
    // Without this the label would shrink to its narrow "i", and the pixel at (55, 15) would lie
    // outside it. Being far from the letter, that pixel shows background alone.
    L->SetAutoSize(false);
    L->SetCaption("i");
    L->SetColor(clYellow);
    Show();
    EXPECT_EQ(Pixel(L, 55, 15), StdTest::ScreenColor(clYellow));
    L->SetTransparent(true);
    Run();
    EXPECT_EQ(Pixel(L, 55, 15), StdTest::ScreenColor(clRed));
    // A transparent label does not fill its own background, so the parent has to be painted again
    // beneath it, or the strokes of the "i" would stay. The loop reads a strip across the place
    // where the letter stood.
    L->SetCaption("");
    Run();
    for (int32_t X = 0; X < 20; ++X)
        ASSERT_EQ(Pixel(L, X, 5), StdTest::ScreenColor(clRed)) << "the old caption is gone " << X;
}

// The rows that hold text: where the layout puts the caption, and engraved when disabled.
TEST_F(TStdFixture, ALabelsLayoutPlacesTheCaptionAndADisabledOneIsEngraved) {
    auto* L = Add<TLabel>("L", 10, 10, 40, 60);
    L->SetAutoSize(false);
    L->SetCaption("W");
    // Gives the first and last row that hold a pixel of exactly this colour, or -1 for both when
    // there is none. The rows are scanned from the top, so the first hit fixes First and later
    // ones only move Last.
    auto InkRows = [&](TColor Ink) {
        int32_t First = -1, Last = -1;
        for (int32_t Y = 0; Y < 60; ++Y)
            for (int32_t X = 0; X < 40; ++X)
                if (Pixel(L, X, Y) == StdTest::ScreenColor(Ink)) {
                    if (First < 0) First = Y;
                    Last = Y;
                }
        return std::pair(First, Last);
    };
    Show();
    // The label is 60 pixels high and the caption a single line, so thirds tell the layouts apart:
    // above 20 for the top, below 40 for the bottom, and between the two for the centre.
    const auto [TopFirst, TopLast] = InkRows(clWindowText);
    ASSERT_GE(TopFirst, 0);
    EXPECT_LT(TopLast, 20) << "tlTop";
    L->SetLayout(tlBottom);
    Run();
    EXPECT_GT(InkRows(clWindowText).first, 40) << "tlBottom";
    L->SetLayout(tlCenter);
    Run();
    const auto [CentreFirst, CentreLast] = InkRows(clWindowText);
    EXPECT_GT(CentreFirst, TopLast) << "tlCenter, below the top's rows";
    EXPECT_LT(CentreLast, 40);
    L->SetEnabled(false);
    Run();
    EXPECT_EQ(InkRows(clWindowText).first, -1) << "no black ink when disabled";
    const auto [Shadow, ShadowLast] = InkRows(clBtnShadow);
    ASSERT_GE(Shadow, 0) << "the shadow colour's text";
    // The highlight copy, one pixel down and right, shows lighter than the face below the
    // shadow's last row.
    bool Lighter = false;
    for (int32_t X = 0; X < 40; ++X)
        Lighter = Lighter || (Pixel(L, X, ShadowLast + 1) & 0xFF) > 0xC0;
    EXPECT_TRUE(Lighter);
}

TEST_F(TStdFixture, ALabelsDefaultsAreNotWrittenAndItsOwnFontIs) {
    auto* L = Add<TLabel>("Label1", 8, 8, 10, 10);
    L->SetAutoSize(false);
    L->SetCaption("Hi");
    std::string Text = WriteComponentText(L);
    // AutoSize appears because it was switched off; Color, Font and the Parent flags are at their
    // defaults and stay out.
    EXPECT_EQ(Text, "object Label1: TLabel\n"
                    "  Left = 8\n"
                    "  Top = 8\n"
                    "  Width = 10\n"
                    "  Height = 10\n"
                    "  AutoSize = False\n"
                    "  Caption = 'Hi'\n"
                    "end\n");
    // Setting a colour or font of its own also clears ParentColor and ParentFont, which then have
    // to be written as False, or reading the text back would take the parent's again. The leading
    // blanks in the searched text keep "Color" from matching inside "ParentColor".
    L->Font()->SetColor(clRed);
    L->SetColor(clYellow);
    Text = WriteComponentText(L);
    EXPECT_NE(Text.find("  Color = clYellow\n"), std::string::npos) << Text;
    EXPECT_NE(Text.find("  Font.Color = clRed\n"), std::string::npos) << Text;
    EXPECT_NE(Text.find("  ParentColor = False\n  ParentFont = False\n"), std::string::npos)
        << Text;
}

} // namespace
