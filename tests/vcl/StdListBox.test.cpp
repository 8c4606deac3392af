// TListBox: the keys and the mouse that move the selection, multiple selection, the wheel, the
// items' changes, and its drawing.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::ScreenColor;
using StdTest::TStdFixture;

// Ten fruits in a list four rows high (2 + 4 x 13 + 2 pixels).
class StdListBox : public TStdFixture {
protected:
    // Moves are kept out of the log because a test below compares it whole.
    StdListBox() {
        List = Add<TListBox>("L", 10, 10, 100, 56);
        for (const char* Fruit : {"apple", "avocado", "banana", "cherry", "date", "elder", "fig",
                                  "grape", "kiwi", "lemon"})
            List->Items()->Add(Fruit);
        LogMoves = false;
    }
    // Counts the click events since the log was last cleared.
    int Clicks() const { return static_cast<int>(std::count(Log.begin(), Log.end(), "L click")); }
    // The middle of a shown row.
    static int32_t RowY(int32_t Row) { return 2 + 13 * Row + 6; }
    TListBox* List;
};

// Top is the TopIndex expected after the key. ClicksExpected is 0 where the key leaves the
// selection as it was, since the event reports a change and not a keystroke.
struct TListKeyCase {
    const char* Name;
    int32_t Start; // ItemIndex before, set by code
    int Key;       // a key, or a letter typed
    int32_t Expected, Top;
    int ClicksExpected;
};

class StdListBoxKeys : public StdListBox, public ::testing::WithParamInterface<TListKeyCase> {};

TEST_P(StdListBoxKeys, MoveTheSelection) {
    const TListKeyCase& Case = GetParam();
    Show();
    ASSERT_TRUE(List->Focused());
    // Selected by code first, with the log cleared afterwards, so that the count covers the key's
    // events alone.
    List->SetItemIndex(Case.Start);
    Log.clear();
    // Codes from 'a' to 'z' are typed as characters. They overlap the virtual keys of the number
    // pad and of F1 to F11, so a row cannot name one of those keys.
    if (Case.Key >= 'a' && Case.Key <= 'z')
        Type(std::string(1, static_cast<char>(Case.Key)));
    else
        Press(Case.Key);
    EXPECT_EQ(List->ItemIndex(), Case.Expected);
    EXPECT_EQ(List->TopIndex(), Case.Top);
    EXPECT_EQ(Clicks(), Case.ClicksExpected);
}

// Four of the ten rows are visible, so End puts item 9 in the last row with 9 - 3 = 6 on top. Page
// Down goes from 0 to 3, the last visible row, and scrolls nothing; Down from 3 goes to 4 and
// scrolls to 4 - 3 = 1. A letter searches from the item after the selected one: 'a' from "apple"
// finds "avocado", and from there wraps round to "apple".
INSTANTIATE_TEST_SUITE_P(
    Cases, StdListBoxKeys,
    ::testing::Values(TListKeyCase{"DownFromNothingSelectsTheFirst", -1, Win::VK_DOWN, 0, 0, 1},
                      TListKeyCase{"UpFromNothingSelectsTheFirst", -1, Win::VK_UP, 0, 0, 1},
                      TListKeyCase{"EndFromNothingSelectsTheLast", -1, Win::VK_END, 9, 6, 1},
                      TListKeyCase{"Down", 0, Win::VK_DOWN, 1, 0, 1},
                      TListKeyCase{"UpAtTheTopChangesNothing", 0, Win::VK_UP, 0, 0, 0},
                      TListKeyCase{"EndScrollsTheLastIntoView", 0, Win::VK_END, 9, 6, 1},
                      TListKeyCase{"Home", 9, Win::VK_HOME, 0, 0, 1},
                      TListKeyCase{"PageDownIsAPageLessOne", 0, Win::VK_NEXT, 3, 0, 1},
                      TListKeyCase{"PageUp", 9, Win::VK_PRIOR, 6, 6, 1},
                      TListKeyCase{"DownPastThePageScrolls", 3, Win::VK_DOWN, 4, 1, 1},
                      TListKeyCase{"ALetterFindsTheNextItem", 0, 'a', 1, 0, 1},
                      TListKeyCase{"ALetterWrapsRound", 1, 'a', 0, 0, 1},
                      TListKeyCase{"ALetterOfNoItem", 2, 'z', 2, 0, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The selection changes on the press: the click event stands in the log between the button's down
// and its up.
TEST_F(StdListBox, APressSelectsTheItemUnderIt) {
    Show();
    Click(List, 20, RowY(2));
    Run();
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_EQ(
        Log, (std::vector<std::string>{"L down L 20," + std::to_string(RowY(2)) + " [L]", "L click",
                                       "L up L 20," + std::to_string(RowY(2)) + " []"}));
    // Dragging moves it.
    Mouse(List, Win::WM_LBUTTONDOWN, 20, RowY(0), Win::MK_LBUTTON);
    Mouse(List, Win::WM_MOUSEMOVE, 20, RowY(3), Win::MK_LBUTTON);
    Mouse(List, Win::WM_LBUTTONUP, 20, RowY(3));
    Run();
    EXPECT_EQ(List->ItemIndex(), 3);
    // Below the last item: the last one.
    List->Items()->Clear();
    List->Items()->Add("one");
    List->Items()->Add("two");
    // Two items fill rows 0 and 1, so row 3, at y = 2 + 39 + 6 = 47, is empty field.
    Click(List, 20, RowY(3));
    Run();
    EXPECT_EQ(List->ItemIndex(), 1);
}

TEST_F(StdListBox, TheWheelScrollsThreeItemsANotch) {
    Show();
    Win::HWND Window = Form->Handle();
    Win::Input::MouseWheel(Window, 30, 30, -Win::WHEEL_DELTA);
    Run();
    EXPECT_EQ(List->TopIndex(), 3);
    // Two notches up are six items, more than the three scrolled so far, so the top is held at 0
    // instead of going to -3.
    Win::Input::MouseWheel(Window, 30, 30, 2 * Win::WHEEL_DELTA);
    Run();
    EXPECT_EQ(List->TopIndex(), 0) << "not above the first";
    EXPECT_EQ(List->ItemIndex(), -1) << "the selection stays";
}

TEST_F(StdListBox, MultiSelectTogglesWithCtrlAndExtendsWithShift) {
    List->SetMultiSelect(true);
    Show();
    Click(List, 20, RowY(1));
    Run();
    // Ctrl goes down as a key and also stands in the message as MK_CONTROL, so the key state and
    // the mouse message agree. The Shift click below does the same.
    Win::Input::Key(Win::VK_CONTROL, 0, true, false, false);
    Mouse(List, Win::WM_LBUTTONDOWN, 20, RowY(3), Win::MK_LBUTTON | Win::MK_CONTROL);
    Mouse(List, Win::WM_LBUTTONUP, 20, RowY(3), Win::MK_CONTROL);
    Win::Input::Key(Win::VK_CONTROL, 0, false, false, false);
    Run();
    EXPECT_TRUE(List->Selected(1));
    EXPECT_FALSE(List->Selected(2));
    EXPECT_TRUE(List->Selected(3));
    EXPECT_EQ(List->SelCount(), 2);
    // The last toggled item, 3, is the anchor. Shift selects the whole range from it, 0 to 3, in
    // place of the separate items 1 and 3.
    Win::Input::Key(Win::VK_SHIFT, 0, true, false, false);
    Mouse(List, Win::WM_LBUTTONDOWN, 20, RowY(0), Win::MK_LBUTTON | Win::MK_SHIFT);
    Mouse(List, Win::WM_LBUTTONUP, 20, RowY(0), Win::MK_SHIFT);
    Win::Input::Key(Win::VK_SHIFT, 0, false, false, false);
    Run();
    EXPECT_EQ(List->SelCount(), 4) << "from the anchor (3) to 0";
    // The anchor stays at 3 while the moving end goes from 0 to 1, so the range shrinks. The plain
    // Down after it moves from 1 to 2 and drops the rest.
    Press(Win::VK_DOWN, {Win::VK_SHIFT});
    EXPECT_EQ(List->SelCount(), 3) << "1 .. 3";
    EXPECT_FALSE(List->Selected(0));
    Press(Win::VK_DOWN);
    EXPECT_EQ(List->SelCount(), 1) << "without Shift the item alone";
    EXPECT_TRUE(List->Selected(2));
}

TEST_F(StdListBox, KeepsItsSelectionInsideTheItems) {
    List->SetItemIndex(9);
    // Deleting the selected item leaves nothing selected; a neighbour does not take its place.
    // Nine items remain, so 8 is the highest valid index and 9 is refused with an exception.
    List->Items()->Delete(9);
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_THROW(List->SetItemIndex(9), EListError);
    EXPECT_THROW(List->Selected(-1), EListError);
    // The list is sorted from here on, so Add picks the position: after "banana" at 2, which moves
    // "cherry" on to 4.
    List->SetSorted(true);
    List->Items()->Add("blueberry");
    EXPECT_EQ(List->Items()->IndexOf("blueberry"), 3);
    EXPECT_EQ(List->Items()->Strings(2), "banana");
}

TEST_F(StdListBox, DrawsTheSelectedRowInTheHighlightColours) {
    Show();
    List->SetItemIndex(1);
    Run();
    EXPECT_EQ(Pixel(List, 0, 0), ScreenColor(clBtnShadow)) << "sunken";
    // Column 97 is the last one inside the two-pixel edge, far right of the text, so it shows the
    // row's background.
    EXPECT_EQ(Pixel(List, 97, RowY(1)), ScreenColor(clHighlight));
    EXPECT_EQ(Pixel(List, 97, RowY(2)), ScreenColor(clWindow));
    // The rectangle is dotted: its corner pixel is inverted, and the next one still shows the
    // row's highlight.
    EXPECT_EQ(Pixel(List, 2, 2 + 13), ScreenColor(clHighlightText)) << "the focus rectangle";
    EXPECT_EQ(Pixel(List, 3, 2 + 13), ScreenColor(clHighlight));
}

TEST_F(StdListBox, WritesItsItemsAsTheDesignerDoes) {
    auto* Small = Add<TListBox>("Levels", 8, 8, 121, 97);
    Small->Items()->Add("Forest");
    Small->Items()->Add("Cave");
    // The fixture's own list was added first and holds tab position 0, hence TabOrder = 1 here.
    // The items keep the order they were added in, as the list is not sorted.
    EXPECT_EQ(WriteComponentText(Small), "object Levels: TListBox\n"
                                         "  Left = 8\n"
                                         "  Top = 8\n"
                                         "  Width = 121\n"
                                         "  Height = 97\n"
                                         "  ItemHeight = 13\n"
                                         "  Items.Strings = (\n"
                                         "    'Forest'\n"
                                         "    'Cave')\n"
                                         "  TabOrder = 1\n"
                                         "end\n");
}

} // namespace
