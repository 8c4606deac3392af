// TEdit: the keys that edit and move the caret and selection, MaxLength, ReadOnly, the mouse,
// OnChange's place among the key events, and its look.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::TStdFixture;

// Types, presses keys and uses the mouse in a real TEdit, then checks its text, selection, events
// and pixels. The key table describes each case as a start, a list of TStep and an end; one
// parameterised test plays the steps through the fixture's Type and Press and compares text,
// SelStart and SelLength. The other tests cover what the table cannot express: event order, the
// mouse and drawing. Those that read pixels depend on which control has the focus, as the focused
// edit shows a caret or a selection.
struct TStep {
    int Key;               // a key to press, or 0 to type Text
    std::vector<int> Held; // modifiers held for the key
    // The default lets a key step be written with just its key and modifiers.
    const char* Text = "";
};

// Rows are filled by position, so a row that sets ReadOnly must also write MaxLength, as the
// read-only case does with 0 for no limit.
struct TEditCase {
    const char* Name;
    const char* Start;
    int32_t Caret; // where the caret starts, nothing selected
    std::vector<TStep> Steps;
    const char* Expected;
    // SelStart is the lower end of the selection whichever way it was made, so a row does not tell
    // at which end the caret is.
    int32_t SelStart, SelLength;
    int32_t MaxLength = 0;
    bool ReadOnly = false;
};

class StdEditKeys : public TStdFixture, public ::testing::WithParamInterface<TEditCase> {};

TEST_P(StdEditKeys, EditTheTextAndMoveTheSelection) {
    const TEditCase& Case = GetParam();
    auto* E = Add<TEdit>("E", 10, 10, 200, 21);
    E->SetText(Case.Start);
    E->SetMaxLength(Case.MaxLength);
    E->SetReadOnly(Case.ReadOnly);
    Show();
    ASSERT_TRUE(E->Focused());
    // Has to follow Show: gaining the focus selects the whole text, and setting the caret clears
    // that selection.
    E->SetSelStart(Case.Caret);
    for (const TStep& Step : Case.Steps)
        if (Step.Key == 0)
            Type(Step.Text);
        else
            Press(Step.Key, Step.Held);
    EXPECT_EQ(E->Text(), Case.Expected);
    EXPECT_EQ(E->SelStart(), Case.SelStart);
    EXPECT_EQ(E->SelLength(), Case.SelLength);
}

constexpr int Shift = Win::VK_SHIFT;
constexpr int Ctrl = Win::VK_CONTROL;
// For steps with no modifier held.
const std::vector<int> None;

// Some rows worked through. Shift+End then Shift+Left: from 1 the selection grows to 5 and shrinks
// to 4, so 1 and length 3. Shift+Left twice from 4 selects 2 to 4, and a plain Right then puts the
// caret at the selection's right end, 4. The words of "one two  three" start at 0, 4 and 9, so
// Ctrl+Left goes 14, 9, 4 and Ctrl+Right 0, 4, 9. With MaxLength 5, "abcd" takes the x of "xyz"
// and refuses the rest, while a full "abcde" with one character selected still accepts one.
INSTANTIATE_TEST_SUITE_P(
    Cases, StdEditKeys,
    ::testing::Values(
        TEditCase{"TypesAtTheCaret", "held", 2, {{0, None, "ar"}}, "hearld", 4, 0},
        TEditCase{"BackspaceAndDelete",
                  "abcd",
                  2,
                  {{Win::VK_BACK, None}, {Win::VK_DELETE, None}},
                  "ad",
                  1,
                  0},
        TEditCase{"NothingToDeleteAtTheEnds",
                  "ab",
                  0,
                  {{Win::VK_BACK, None}, {Win::VK_END, None}, {Win::VK_DELETE, None}},
                  "ab",
                  2,
                  0},
        TEditCase{
            "ShiftHomeSelectsToTheStart", "hello", 3, {{Win::VK_HOME, {Shift}}}, "hello", 0, 3},
        TEditCase{"ShiftEndThenShiftLeftShrinks",
                  "hello",
                  1,
                  {{Win::VK_END, {Shift}}, {Win::VK_LEFT, {Shift}}},
                  "hello",
                  1,
                  3},
        TEditCase{"TypingReplacesTheSelection",
                  "hello",
                  5,
                  {{Win::VK_LEFT, {Shift}}, {Win::VK_LEFT, {Shift}}, {0, None, "p!"}},
                  "help!",
                  5,
                  0},
        TEditCase{"LeftCollapsesToTheSelectionsStart",
                  "hello",
                  4,
                  {{Win::VK_LEFT, {Shift}}, {Win::VK_LEFT, {Shift}}, {Win::VK_RIGHT, None}},
                  "hello",
                  4,
                  0},
        TEditCase{"CtrlLeftByWords",
                  "one two  three",
                  14,
                  {{Win::VK_LEFT, {Ctrl}}, {Win::VK_LEFT, {Ctrl}}},
                  "one two  three",
                  4,
                  0},
        TEditCase{"CtrlRightByWords",
                  "one two  three",
                  0,
                  {{Win::VK_RIGHT, {Ctrl}}, {Win::VK_RIGHT, {Ctrl}}},
                  "one two  three",
                  9,
                  0},
        TEditCase{"CtrlShiftRightSelectsWords",
                  "one two",
                  0,
                  {{Win::VK_RIGHT, {Ctrl, Shift}}},
                  "one two",
                  0,
                  4},
        TEditCase{
            "CtrlLeftFromInsideAWord", "one two", 6, {{Win::VK_LEFT, {Ctrl}}}, "one two", 4, 0},
        TEditCase{
            "MaxLengthRefusesWhatDoesNotFit", "abcd", 4, {{0, None, "xyz"}}, "abcdx", 5, 0, 5},
        TEditCase{"MaxLengthCountsTheReplacedSelection",
                  "abcde",
                  5,
                  {{Win::VK_LEFT, {Shift}}, {0, None, "Z"}},
                  "abcdZ",
                  5,
                  0,
                  5},
        TEditCase{"ReadOnlyTypesNothingButSelects",
                  "fixed",
                  5,
                  {{0, None, "x"}, {Win::VK_BACK, None}, {Win::VK_HOME, {Shift}}},
                  "fixed",
                  0,
                  5,
                  0,
                  true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TStdFixture, AnEditsOnChangeComesBetweenTheKeyPressAndTheKeyUp) {
    auto* E = Add<TEdit>("E", 10, 10, 100, 21);
    E->SetOnChange([this](TObject*) { Log.push_back("E change"); });
    Show();
    Log.clear();
    // The key and its character are sent separately, and all three inputs are queued before the
    // one Run, so the log shows the order in which they are handled.
    Win::Input::Key('A', 0, true, false, false);
    Win::Input::Text("a");
    Win::Input::Key('A', 0, false, false, false);
    Run();
    EXPECT_EQ(Log, (std::vector<std::string>{"E keydown 65 []", "E press a", "E change",
                                             "E keyup 65 []"}));
    Log.clear();
    E->SetText("code");
    EXPECT_EQ(Log, std::vector<std::string>{"E change"}) << "code changes it too";
    E->SetText("code");
    // Log was not cleared in between, so the single entry is still the first SetText's.
    EXPECT_EQ(Log, std::vector<std::string>{"E change"}) << "no change, no event";
    // Typing "a" left the caret at 1, and the new text is long enough for it to stay there.
    EXPECT_EQ(E->SelStart(), 1) << "kept inside the text";
}

TEST_F(TStdFixture, TabIntoAnEditSelectsItAllAndTheMouseSelects) {
    // Added first, so it has the focus when the form shows and Tab has an edit to move into.
    auto* B = Add<TButton>("B", 10, 40, 75, 25);
    auto* E = Add<TEdit>("E", 10, 10, 150, 21);
    E->SetText("one two");
    Show();
    ASSERT_TRUE(B->Focused());
    Press(Win::VK_TAB);
    EXPECT_TRUE(E->Focused());
    EXPECT_EQ(E->SelLength(), 7) << "AutoSelect";

    Click(E, 0, 10);
    Run();
    EXPECT_EQ(E->SelStart(), 0) << "a press puts the caret";
    EXPECT_EQ(E->SelLength(), 0);
    Mouse(E, Win::WM_LBUTTONDOWN, 0, 10, Win::MK_LBUTTON);
    // x 149 is the edit's last column, well past the text, so the selection runs to the end.
    Mouse(E, Win::WM_MOUSEMOVE, 149, 10, Win::MK_LBUTTON);
    Mouse(E, Win::WM_LBUTTONUP, 149, 10);
    Run();
    EXPECT_EQ(E->SelStart(), 0) << "dragging selects";
    EXPECT_EQ(E->SelLength(), 7);
    EXPECT_EQ(E->CaretPos(), 7);
    Click(E, 149, 10); // the caret and the anchor at the end
    // Shift is held in the key state as well as flagged in the mouse messages, so the two agree.
    Win::Input::Key(Win::VK_SHIFT, 0, true, false, false);
    Mouse(E, Win::WM_LBUTTONDOWN, 0, 10, Win::MK_LBUTTON | Win::MK_SHIFT);
    Mouse(E, Win::WM_LBUTTONUP, 0, 10, Win::MK_SHIFT);
    Win::Input::Key(Win::VK_SHIFT, 0, false, false, false);
    Run();
    EXPECT_EQ(E->SelLength(), 7) << "Shift+press extends from the anchor";
    // The selection is the same 7 characters as after the drag, but here the caret is at its
    // start; CaretPos tells the two directions apart.
    EXPECT_EQ(E->CaretPos(), 0);

    E->SetSelStart(1);
    // The double click lands past the end of the text while the caret is in "one": the word comes
    // from the caret, not from the pointer. The selection includes the space after the word.
    Mouse(E, Win::WM_LBUTTONDBLCLK, 149, 10, Win::MK_LBUTTON);
    Mouse(E, Win::WM_LBUTTONUP, 149, 10);
    Run();
    EXPECT_EQ(E->SelText(), "one ") << "a double click selects the word the caret is in";
}

TEST_F(TStdFixture, AnEditIsSunkenWithTheSelectionInTheHighlightColours) {
    auto* E = Add<TEdit>("E", 10, 10, 100, 21);
    E->SetText("WWWW");
    Show();
    const std::vector<StdTest::TRing> Sunken = {{clBtnShadow, clBtnHighlight},
                                                {cl3DDkShadow, cl3DLight}};
    for (int32_t Y = 0; Y < 21; ++Y)
        for (int32_t X = 0; X < 100; ++X) {
            // Text, selection and caret are drawn here, so the loop checks just the two rings of
            // the edge.
            if (X >= 2 && Y >= 2 && X < 98 && Y < 19) continue; // the field
            ASSERT_EQ(Pixel(E, X, Y),
                      StdTest::ScreenColor(StdTest::RingModel(Sunken, 100, 21, X, Y, clWindow)))
                << X << "," << Y;
        }
    // Selected all (AutoSelect): the first gap of the text is highlighted; past it, the field.
    EXPECT_EQ(Pixel(E, 4, 4), StdTest::ScreenColor(clHighlight));
    EXPECT_EQ(Pixel(E, 90, 4), StdTest::ScreenColor(clWindow));
    // Drops the selection, so the caret can be seen and the highlight must be gone.
    E->SetSelStart(0);
    Run();
    EXPECT_EQ(Pixel(E, 3, 4), StdTest::ScreenColor(clWindowText)) << "the caret at the start";
    EXPECT_NE(Pixel(E, 4, 4), StdTest::ScreenColor(clHighlight));
    E->SetBorderStyle(bsNone);
    Run();
    EXPECT_EQ(Pixel(E, 0, 0), StdTest::ScreenColor(clWindow)) << "no edge";
    // The 2-pixel edge is gone, so the caret moves from x 3 to x 1.
    EXPECT_EQ(Pixel(E, 1, 4), StdTest::ScreenColor(clWindowText)) << "the caret a margin in";
}

// The caret is a full column of the text colour, kept inside the field by scrolling the text.
TEST_F(TStdFixture, AnEditScrollsToKeepTheCaretInTheField) {
    auto* E = Add<TEdit>("E", 10, 10, 60, 21);
    E->SetText(std::string(30, 'W'));
    // Without this the focused edit would start with its whole text selected.
    E->SetAutoSelect(false);
    Show();
    // All twelve pixels from y 3 to 14 must have the text colour, so that a letter's stroke
    // crossing the column is not taken for the caret.
    auto CaretAt = [&](int32_t X) {
        for (int32_t Y = 3; Y < 15; ++Y)
            if (Pixel(E, X, Y) != StdTest::ScreenColor(clWindowText)) return false;
        return true;
    };
    EXPECT_TRUE(CaretAt(3)) << "at the start";
    Press(Win::VK_END);
    // The field covers 2 to 57; with a margin of one pixel on each side the caret can stand from 3
    // to 56.
    EXPECT_TRUE(CaretAt(56)) << "the end scrolled to the field's last column";
    Press(Win::VK_HOME);
    EXPECT_TRUE(CaretAt(3)) << "and back";
}

TEST_F(TStdFixture, APasswordEditShowsOnlyItsCharacter) {
    // Keeps the focus out of both edits: a caret or selection in one of them would make their
    // pixels differ.
    Add<TButton>("B", 10, 70, 75, 25); // has the focus
    auto* Secret = Add<TEdit>("S", 10, 10, 100, 21);
    // The model for the drawing: the same size and left edge, and as many real stars as the
    // password has characters.
    auto* Stars = Add<TEdit>("T", 10, 40, 100, 21);
    Secret->SetText("pass");
    Secret->SetPasswordChar('*');
    Stars->SetText("****");
    Show();
    for (int32_t X = 3; X < 40; ++X)
        for (int32_t Y = 3; Y < 18; ++Y)
            ASSERT_EQ(Pixel(Secret, X, Y), Pixel(Stars, X, Y)) << X << "," << Y;
}

} // namespace
