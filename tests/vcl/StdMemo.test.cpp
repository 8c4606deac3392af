// TMemo: the keys that edit and move the caret across lines, Enter and Tab, the lines kept with
// the text, word wrap, scrolling to the caret, the scroll bars, the mouse, OnChange's place
// among the key events, and its look.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/Clipboard.h>
#include <flipbook/platform/vcl/ClassicLook.h>

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::ScreenColor;
using StdTest::TStdFixture;

constexpr int Shift = Win::VK_SHIFT;
constexpr int Ctrl = Win::VK_CONTROL;
// Stands above the cases that copy it, as objects of one file are initialised in the order they
// are defined.
const std::vector<int> None;

// Held has no effect when Key is 0, since Type receives just the text; such rows put None there to
// reach Text by position.
struct TStep {
    int Key;               // a key to press, or 0 to type Text
    std::vector<int> Held; // modifiers held for the key
    const char* Text = "";
};

// The members are filled by position. Caret, SelStart and SelLength count characters of the text,
// where a line break is two: CR and LF.
struct TMemoCase {
    const char* Name;
    const char* Start;
    int32_t Caret;
    std::vector<TStep> Steps;
    const char* Expected;
    int32_t SelStart, SelLength;
    int32_t MaxLength = 0;
    bool ReadOnly = false;
    bool WantTabs = false;
};

class StdMemoKeys : public TStdFixture, public ::testing::WithParamInterface<TMemoCase> {};

// A memo wide enough that no line wraps.
TEST_P(StdMemoKeys, EditTheTextAndMoveTheSelectionAcrossLines) {
    const TMemoCase& Case = GetParam();
    auto* M = Add<TMemo>("M", 10, 10, 250, 100);
    // The text is set before ReadOnly and the limit, so these act on the steps and not on the
    // starting text.
    M->SetText(Case.Start);
    M->SetMaxLength(Case.MaxLength);
    M->SetReadOnly(Case.ReadOnly);
    M->SetWantTabs(Case.WantTabs);
    Show();
    ASSERT_TRUE(M->Focused());
    // Placed once the memo has the focus, so the steps start from the row's own caret whatever
    // gaining the focus does to the selection.
    M->SetSelStart(Case.Caret);
    for (const TStep& Step : Case.Steps)
        if (Step.Key == 0)
            Type(Step.Text);
        else
            Press(Step.Key, Step.Held);
    EXPECT_EQ(M->Text(), Case.Expected);
    EXPECT_EQ(M->SelStart(), Case.SelStart);
    EXPECT_EQ(M->SelLength(), Case.SelLength);
}

// In "a\r\nb" the b is at 3, so Right from 1 lands on 3 and one Backspace removes both characters
// of the break. In "aaa\r\naa\r\naaaaa" the rows start at 0, 5 and 9: column 2 goes 2, 7, 11. From
// column 3 the caret goes 3, 7, 12, 7, 3, since the wanted column outlives the shorter row. With
// MaxLength 5, "abcd" has room for one character, so the two of a break are refused together and
// the "e" still fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StdMemoKeys,
    ::testing::Values(
        TMemoCase{"EnterBreaksTheLine", "ab", 1, {{Win::VK_RETURN, None}}, "a\r\nb", 3, 0},
        TMemoCase{"BackspaceJoinsTheLines", "a\r\nb", 3, {{Win::VK_BACK, None}}, "ab", 1, 0},
        TMemoCase{"DeleteAtALinesEndJoins", "a\r\nb", 1, {{Win::VK_DELETE, None}}, "ab", 1, 0},
        TMemoCase{"RightStepsOverTheBreak", "a\r\nb", 1, {{Win::VK_RIGHT, None}}, "a\r\nb", 3, 0},
        TMemoCase{"LeftStepsOverTheBreak", "a\r\nb", 3, {{Win::VK_LEFT, None}}, "a\r\nb", 1, 0},
        TMemoCase{"DownKeepsTheColumnThroughAShortLine",
                  "aaa\r\naa\r\naaaaa",
                  2,
                  {{Win::VK_DOWN, None}, {Win::VK_DOWN, None}},
                  "aaa\r\naa\r\naaaaa",
                  11,
                  0},
        TMemoCase{
            "DownThenUpComesBack",
            "aaa\r\naa\r\naaaaa",
            3,
            {{Win::VK_DOWN, None}, {Win::VK_DOWN, None}, {Win::VK_UP, None}, {Win::VK_UP, None}},
            "aaa\r\naa\r\naaaaa",
            3,
            0},
        TMemoCase{"UpInTheFirstRowStays", "abc\r\nd", 2, {{Win::VK_UP, None}}, "abc\r\nd", 2, 0},
        TMemoCase{"DownInTheLastRowStays", "a\r\nbcd", 5, {{Win::VK_DOWN, None}}, "a\r\nbcd", 5, 0},
        TMemoCase{"HomeAndEndOfTheRow",
                  "one\r\ntwo\r\nsix",
                  6,
                  {{Win::VK_HOME, None}, {Win::VK_END, {Shift}}},
                  "one\r\ntwo\r\nsix",
                  5,
                  3},
        TMemoCase{"CtrlHomeAndCtrlEnd",
                  "one\r\ntwo",
                  6,
                  {{Win::VK_HOME, {Ctrl}}, {Win::VK_END, {Ctrl, Shift}}},
                  "one\r\ntwo",
                  0,
                  8},
        TMemoCase{"ShiftDownSelectsAcrossTheBreak",
                  "aaa\r\naaa",
                  1,
                  {{Win::VK_DOWN, {Shift}}},
                  "aaa\r\naaa",
                  1,
                  5},
        TMemoCase{"CtrlRightByWordsOverTheBreak",
                  "one\r\ntwo three",
                  0,
                  {{Win::VK_RIGHT, {Ctrl}}, {Win::VK_RIGHT, {Ctrl}}},
                  "one\r\ntwo three",
                  9,
                  0},
        TMemoCase{"CtrlLeftByWordsOverTheBreak",
                  "one\r\ntwo",
                  5,
                  {{Win::VK_LEFT, {Ctrl}}},
                  "one\r\ntwo",
                  0,
                  0},
        TMemoCase{"TypingReplacesASelectionAcrossLines",
                  "ab\r\ncd",
                  1,
                  {{Win::VK_RIGHT, {Shift}}, {Win::VK_RIGHT, {Shift}}, {0, None, "X"}},
                  "aXcd",
                  2,
                  0},
        TMemoCase{"TabTypesATabWithWantTabs",
                  "ab",
                  1,
                  {{Win::VK_TAB, None}},
                  "a\tb",
                  2,
                  0,
                  0,
                  false,
                  true},
        TMemoCase{"MaxLengthRefusesALineBreakThatDoesNotFit",
                  "abcd",
                  4,
                  {{Win::VK_RETURN, None}, {0, None, "e"}},
                  "abcde",
                  5,
                  0,
                  5},
        TMemoCase{"ReadOnlyTypesNothingButMoves",
                  "ab\r\ncd",
                  0,
                  {{0, None, "x"}, {Win::VK_RETURN, None}, {Win::VK_DOWN, {Shift}}},
                  "ab\r\ncd",
                  0,
                  4,
                  0,
                  true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TStdFixture, AMemosLinesAndTextAreKeptTogether) {
    auto* M = Add<TMemo>("M", 10, 10, 185, 89);
    std::vector<std::string> Changes;
    // The handler records the text as it is during the event, which shows that Text already holds
    // the new line when OnChange comes.
    M->SetOnChange([&](TObject*) { Changes.push_back(M->Text()); });
    M->Lines()->Add("first");
    M->Lines()->Add("second");
    EXPECT_EQ(M->Text(), "first\r\nsecond");
    EXPECT_EQ(Changes, (std::vector<std::string>{"first", "first\r\nsecond"}));
    // Mixes a lone LF, a lone CR and a CR LF. The last break ends the third line and opens no
    // fourth in Lines, but the caret can stand after it, so RowCount is one more than Count.
    M->SetText("a\nb\rc\r\n");
    EXPECT_EQ(M->Text(), "a\r\nb\r\nc\r\n") << "every break is CR LF";
    ASSERT_EQ(M->Lines()->Count(), 3);
    EXPECT_EQ(M->Lines()->Strings(1), "b");
    EXPECT_EQ(M->RowCount(), 4) << "the empty line after the last break";
    // Replacing a line through Lines must leave the other lines and the final break alone.
    M->Lines()->SetStrings(0, "z");
    EXPECT_EQ(M->Text(), "z\r\nb\r\nc\r\n");
    Changes.clear();
    // The same text as the memo already holds.
    M->SetText("z\r\nb\r\nc\r\n");
    EXPECT_TRUE(Changes.empty()) << "no change, no event";
    M->Clear();
    EXPECT_EQ(M->Lines()->Count(), 0);
    EXPECT_EQ(Changes.size(), 1u);
}

// The memo breaks the line when it handles the character and not at the key's down, so a key press
// handler runs before the text changes. The change is logged among the fixture's key entries to
// show the order.
TEST_F(TStdFixture, AMemosOnChangeComesBetweenTheKeyPressAndTheKeyUp) {
    auto* M = Add<TMemo>("M", 10, 10, 185, 89);
    M->SetOnChange([this](TObject*) { Log.push_back("M change"); });
    Show();
    // Drops what showing the form logged, as the whole log is compared.
    Log.clear();
    Win::Input::Key(Win::VK_RETURN, 0, true, false, false);
    Win::Input::Key(Win::VK_RETURN, 0, false, false, false);
    Run();
    EXPECT_EQ(Log, (std::vector<std::string>{"M keydown 13 []", "M press \r", "M change",
                                             "M keyup 13 []"}));
}

TEST_F(TStdFixture, WithoutWantReturnsEnterIsTheFormsAndWithoutWantTabsTabMovesOn) {
    auto* M = Add<TMemo>("M", 10, 10, 185, 89);
    auto* B = Add<TButton>("B", 10, 120, 75, 25);
    B->SetDefault(true);
    // The memo no longer keeps Enter for itself, so the form gives it to its default button.
    // WantTabs is left at its default, off, which lets Tab move on.
    M->SetWantReturns(false);
    Show();
    ASSERT_TRUE(M->Focused());
    // With the key entries off, the log has to hold the button's click and nothing else.
    LogKeys = false;
    Press(Win::VK_RETURN);
    EXPECT_EQ(M->Text(), "");
    EXPECT_EQ(Log, std::vector<std::string>{"B click"}) << "the default button";
    Press(Win::VK_TAB);
    EXPECT_TRUE(B->Focused());
}

// The rows a line wraps into, by a model measuring with the memo's font: the longest part
// that fits the field, broken after its last blank.
TEST_F(TStdFixture, WordWrapBreaksALineAfterTheLastBlankThatFits) {
    auto* M = Add<TMemo>("M", 10, 10, 80, 89);
    M->SetText("aaaa bbbb cccc dddd");
    // Measured without treating '&' as an accelerator mark, the way a memo shows plain text.
    auto Width = [&](const std::string& S) {
        return MeasureCaption(M->Font(), S, Win::Rect(0, 0, 0, 0),
                              Win::DT_SINGLELINE | Win::DT_NOPREFIX)
            .Right;
    };
    // A field one pixel too narrow for "aaaa bbbb c".
    const int32_t Room = Width("aaaa bbbb c") - 1;
    // Six pixels are the edge and margin, three on each side. In the field that remains, "aaaa
    // bbbb c" is just too wide, so the break falls after the blank at 9 and the second row starts
    // at 10.
    M->SetWidth(Room + 6);
    Show();
    // If "cccc dddd" did not fit either, a third row would appear and the checks below would fail
    // for a reason that lies in the font.
    ASSERT_LE(Width("cccc dddd"), Room) << "the test's own assumption about the font";
    EXPECT_EQ(M->RowCount(), 2);
    M->SetSelStart(10);
    EXPECT_EQ(M->CaretRow(), 1) << "the wrapped row starts with cccc";
    Press(Win::VK_HOME);
    EXPECT_EQ(M->SelStart(), 10);
    Press(Win::VK_UP);
    EXPECT_EQ(M->SelStart(), 0);
    // Position 10 already belongs to the next row's start, so End stops at 9.
    Press(Win::VK_END);
    EXPECT_EQ(M->SelStart(), 9) << "before the blank the row ends with";
    // The caret stays at 9 while the two rows become one; End now goes to the end of all 19
    // characters.
    M->SetWordWrap(false);
    EXPECT_EQ(M->RowCount(), 1);
    Press(Win::VK_END);
    EXPECT_EQ(M->SelStart(), 19);
    EXPECT_GT(M->ScrollX(), 0) << "scrolled sideways to the caret";
    Press(Win::VK_HOME);
    EXPECT_EQ(M->ScrollX(), 0);
}

TEST_F(TStdFixture, AMemoScrollsToTheCaretWithTheKeysTheWheelAndItsScrollBar) {
    auto* M = Add<TMemo>("M", 10, 10, 185, 89);
    M->SetScrollBars(ssVertical);
    for (int I = 0; I < 20; ++I)
        M->Lines()->Add("line " + std::to_string(I));
    Show();
    const int32_t Rows = (89 - 6) / 13; // 6 whole rows of the 13-pixel font
    // Rows and the click positions below are worked out from this height, so the test stops here
    // if the font differs.
    ASSERT_EQ(MeasureCaption(M->Font(), "Wg", Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE).Bottom,
              13);
    M->SetSelStart(0);
    // The last row, 19, comes to the bottom of the view, which puts 20 - 6 = 14 on top.
    Press(Win::VK_END, {Ctrl});
    EXPECT_EQ(M->CaretRow(), 19);
    EXPECT_EQ(M->TopRow(), 20 - Rows);
    // A page moves the caret one row less than the view holds: 19 - 5 = 14, which is exactly the
    // top row, so nothing scrolls.
    Press(Win::VK_PRIOR);
    EXPECT_EQ(M->CaretRow(), 19 - (Rows - 1));
    EXPECT_EQ(M->TopRow(), 20 - Rows) << "still in view";
    Press(Win::VK_HOME, {Ctrl});
    EXPECT_EQ(M->TopRow(), 0);
    // Posted to the memo's own window, with the distance in the high word; the cast keeps the bits
    // of the negative value.
    Win::PostMessageA(M->Handle(), Win::WM_MOUSEWHEEL,
                      Win::MAKEWPARAM(0, static_cast<Win::WORD>(-Win::WHEEL_DELTA)), 0);
    Run();
    EXPECT_EQ(M->TopRow(), 3) << "three rows a notch";
    EXPECT_EQ(M->CaretRow(), 0) << "the wheel leaves the caret";
    // The bar's down arrow at the bottom right, its track below the thumb a page on.
    Click(M, 185 - 10, 89 - 10);
    Run();
    EXPECT_EQ(M->TopRow(), 4);
    // y = 64 lies in the track, above the down arrow, which starts at 70, and below the thumb,
    // which ends near 44 when row 4 is on top.
    Click(M, 185 - 10, 89 - 25);
    Run();
    EXPECT_EQ(M->TopRow(), 4 + Rows);
    EXPECT_EQ(M->SelStart(), 0) << "a press on the bar moves no caret";
}

// The vertical bar of 20 rows, 6 shown: 85 pixels long (2 .. 87), a thumb of 51 * 6 / 20 = 15
// pixels that runs over 36 pixels from 17 for the rows 0 .. 14.
TEST_F(TStdFixture, AMemosScrollBarThumbFollowsTheMouse) {
    auto* M = Add<TMemo>("M", 10, 10, 185, 89);
    M->SetScrollBars(ssVertical);
    for (int I = 0; I < 20; ++I)
        M->Lines()->Add("line " + std::to_string(I));
    Show();
    M->SetSelStart(0);
    // The thumb starts at 2 + 17 = 19, below the edge and the arrow. The 6 in the later positions
    // is this grip, which the drag has to keep.
    Mouse(M, Win::WM_LBUTTONDOWN, 175, 25, Win::MK_LBUTTON); // 6 pixels into the thumb
    Run();
    Mouse(M, Win::WM_MOUSEMOVE, 175, 2 + 17 + 36 + 6, Win::MK_LBUTTON);
    Run();
    EXPECT_EQ(M->TopRow(), 14);
    // Half the thumb's travel gives half the range: 18 * 14 / 36 = 7.
    Mouse(M, Win::WM_MOUSEMOVE, 175, 2 + 17 + 18 + 6, Win::MK_LBUTTON);
    Run();
    EXPECT_EQ(M->TopRow(), 7);
    Mouse(M, Win::WM_LBUTTONUP, 175, 2 + 17 + 18 + 6);
    // Moves on after the button is up; the view would follow if the memo still held the mouse.
    Mouse(M, Win::WM_MOUSEMOVE, 175, 80);
    Run();
    EXPECT_EQ(M->TopRow(), 7) << "released";
    EXPECT_EQ(M->SelStart(), 0);
    EXPECT_EQ(M->SelLength(), 0);
}

TEST_F(TStdFixture, AMemoSelectsWithTheMouseAcrossLines) {
    auto* M = Add<TMemo>("M", 10, 10, 185, 89);
    M->SetText("one two\r\nthree");
    Show();
    // x = 3 is where the text begins and y = 22 lies in the second row, whose start is 7
    // characters plus the break's 2.
    Click(M, 3, 3 + 13 + 6);
    Run();
    EXPECT_EQ(M->SelStart(), 9) << "the start of the second row";
    Mouse(M, Win::WM_LBUTTONDOWN, 3, 3 + 6, Win::MK_LBUTTON);
    // Dragged far right of "three", so the end is held at the row's last position, 9 + 5 = 14.
    Mouse(M, Win::WM_MOUSEMOVE, 180, 3 + 13 + 6, Win::MK_LBUTTON);
    Mouse(M, Win::WM_LBUTTONUP, 180, 3 + 13 + 6);
    Run();
    EXPECT_EQ(M->SelStart(), 0);
    EXPECT_EQ(M->SelLength(), 14) << "dragged to the end of the second row";
    M->SetSelStart(5);
    // The caret at 5 is inside "two", which runs from 4 to 7. The point (180, 60) is below both
    // rows, so the word comes from the caret and not from the mouse.
    Mouse(M, Win::WM_LBUTTONDBLCLK, 180, 60, Win::MK_LBUTTON);
    Mouse(M, Win::WM_LBUTTONUP, 180, 60);
    Run();
    EXPECT_EQ(M->SelText(), "two") << "the word the caret is in (the break is not a word)";
}

TEST_F(TStdFixture, AMemoCopiesAndPastesLineBreaks) {
    auto* M = Add<TMemo>("M", 10, 10, 185, 89);
    M->SetText("ab\r\ncd");
    Show();
    M->SelectAll();
    Press('C', {Ctrl});
    EXPECT_EQ(Clipboard()->AsText(), "ab\r\ncd");
    // A lone LF, which the paste has to turn into the CR LF that the text is kept with.
    Clipboard()->SetAsText("x\ny");
    // Everything is still selected from the copy; without moving to the end first, the paste would
    // replace it.
    Press(Win::VK_END, {Ctrl});
    Press('V', {Ctrl});
    EXPECT_EQ(M->Text(), "ab\r\ncdx\r\ny");
    Press(Win::VK_HOME, {Ctrl});
    // Shift+End stops before the break, so the cut takes "ab" and leaves an empty first line.
    Press(Win::VK_END, {Shift});
    Press(Win::VK_DELETE, {Shift});
    EXPECT_EQ(M->Text(), "\r\ncdx\r\ny");
    EXPECT_EQ(Clipboard()->AsText(), "ab");
}

// The selection in the highlight colours row by row, a selected line break a space wide; the
// caret a line in the window text colour.
TEST_F(TStdFixture, AMemoShowsItsSelectionAcrossRowsAndItsCaret) {
    auto* M = Add<TMemo>("M", 10, 10, 185, 89);
    M->SetText("ab\r\nca");
    Show();
    auto Width = [&](const std::string& S) {
        return MeasureCaption(M->Font(), S, Win::Rect(0, 0, 0, 0),
                              Win::DT_SINGLELINE | Win::DT_NOPREFIX)
            .Right;
    };
    // The start is set first and the length after it: one letter, two characters of break and one
    // letter make 4.
    M->SetSelStart(1);
    M->SetSelLength(4); // "b", the break, "c"
    Run();
    EXPECT_EQ(M->SelText(), "b\r\nc");
    Run();
    const int32_t Row0 = 3 + 6;
    // The text starts at x = 3. The last column of "a" and the first of "b", read side by side,
    // mark the selection's left border.
    EXPECT_NE(Pixel(M, 3 + Width("a") - 1, 3), ScreenColor(clHighlight)) << "a is not selected";
    EXPECT_EQ(Pixel(M, 3 + Width("a"), 3), ScreenColor(clHighlight));
    EXPECT_EQ(Pixel(M, 3 + Width("ab") + Width(" ") - 1, Row0), ScreenColor(clHighlight))
        << "the break";
    EXPECT_EQ(Pixel(M, 3 + Width("ab") + Width(" "), Row0), ScreenColor(clWindow));
    EXPECT_EQ(Pixel(M, 3, 3 + 13), ScreenColor(clHighlight)) << "c, the second row's start";
    // The selection runs forward, so its moving end is behind "c". The caret is one pixel wide,
    // and the window colour of the unselected "a" follows right after it.
    EXPECT_EQ(Pixel(M, 3 + Width("c"), 3 + 13), ScreenColor(clWindowText))
        << "the caret at the selection's moving end";
    EXPECT_EQ(Pixel(M, 3 + Width("c") + 1, 3 + 13), ScreenColor(clWindow)) << "a is not";
    // Setting the start drops the selection; 4 is the second row's first position. The loop then
    // checks the caret over the full 13 pixels of the row.
    M->SetSelStart(4);
    Run();
    for (int32_t Y = 3 + 13; Y < 3 + 26; ++Y)
        EXPECT_EQ(Pixel(M, 3, Y), ScreenColor(clWindowText))
            << "the caret at the row's start " << Y;
}

// The memo is added first and would otherwise be the one to get the focus when the form is shown.
TEST_F(TStdFixture, ADisabledMemoTakesNoKeysAndIsGreyed) {
    auto* M = Add<TMemo>("M", 10, 10, 185, 89);
    auto* B = Add<TButton>("B", 10, 120, 75, 25);
    M->SetEnabled(false);
    Show();
    EXPECT_TRUE(B->Focused()) << "Tab order skips it";
    Click(M, 20, 20);
    Run();
    EXPECT_FALSE(M->Focused());
    EXPECT_EQ(Pixel(M, 20, 20), ScreenColor(clBtnFace));
}

TEST_F(TStdFixture, AMemoIsSunkenWithItsScrollBarsInside) {
    auto* M = Add<TMemo>("M", 10, 10, 120, 80);
    M->SetScrollBars(ssBoth);
    auto* B = Add<TButton>("B", 10, 120, 75, 25);
    Show();
    ASSERT_TRUE(M->Focused());
    B->SetFocus();
    Run();
    // The rings go from the outside in, each with its top left colour and then its bottom right
    // one.
    const std::vector<StdTest::TRing> Sunken = {{clBtnShadow, clBtnHighlight},
                                                {cl3DDkShadow, cl3DLight}};
    for (int32_t Y = 0; Y < 80; ++Y)
        for (int32_t X = 0; X < 120; ++X) {
            // Skips the inside, so the loop compares just the two-pixel edge.
            if (X >= 2 && Y >= 2 && X < 118 && Y < 78) continue;
            ASSERT_EQ(Pixel(M, X, Y), ScreenColor(StdTest::RingModel(Sunken, 120, 80, X, Y, 0)))
                << X << "," << Y;
        }
    // The vertical bar's up arrow, raised, at the top right inside the edge (101 .. 118).
    EXPECT_EQ(Pixel(M, 101, 2), ScreenColor(clBtnHighlight));
    // The arrow button is 17 pixels square, from (101, 2) to (117, 18), so this is its bottom
    // right corner.
    EXPECT_EQ(Pixel(M, 117, 18), ScreenColor(cl3DDkShadow));
    EXPECT_EQ(Pixel(M, 109, 8), ScreenColor(clBtnText)) << "its arrow's tip";
    // The corner between the bars in the face colour.
    EXPECT_EQ(Pixel(M, 110, 70), ScreenColor(clBtnFace));
    EXPECT_EQ(Pixel(M, 50, 30), ScreenColor(clWindow)) << "the field";
    M->SetBorderStyle(bsNone);
    Run();
    EXPECT_EQ(Pixel(M, 0, 0), ScreenColor(clWindow)) << "no edge";
    // Without the two-pixel edge the bar moves out to the right side, 120 - 17 = 103, and starts
    // at row 0.
    EXPECT_EQ(Pixel(M, 103, 0), ScreenColor(clBtnHighlight)) << "the bar from the corner";
}

} // namespace

namespace {

using namespace Vcl;

TEST_F(TStdFixture, WithoutWordWrapTheHorizontalBarScrollsSideways) {
    auto* M = Add<TMemo>("M", 10, 10, 120, 80);
    M->SetWordWrap(false);
    M->SetScrollBars(ssHorizontal);
    // One long line without a blank, much wider than the field, so there is something to scroll
    // to.
    M->SetText(std::string(60, 'w'));
    Show();
    // Takes the caret, and the view with it, to the start, so the distances below count from 0.
    M->SetSelStart(0);
    ASSERT_EQ(M->ScrollX(), 0);
    // The bar along the bottom inside the edge (2 .. 118 x 61 .. 78): its right arrow, then the
    // track just before it.
    Click(M, 110, 70);
    Run();
    EXPECT_EQ(M->ScrollX(), 8) << "a column of eight pixels";
    // The first click takes back the eight pixels; the second has nothing left to scroll and must
    // stop at 0.
    Click(M, 5, 70);
    Click(M, 5, 70);
    Run();
    EXPECT_EQ(M->ScrollX(), 0) << "not before the start";
    // x = 95 is in the track, just left of the right arrow, which starts at 101, and beyond the
    // thumb. Scrolling by the bar leaves the caret where it was.
    Click(M, 95, 70);
    Run();
    EXPECT_EQ(M->ScrollX(), 120 - 6) << "a page: the field's width";
    EXPECT_EQ(M->SelStart(), 0);
}

} // namespace
