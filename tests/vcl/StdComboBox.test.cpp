// TComboBox: the keys that choose with the list closed and open, opening and closing it by key
// and by mouse, choosing in it, its events in the VCL's order, typing in both styles, Enabled =
// False, and its look.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ComboBox.h>

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::ScreenColor;
using StdTest::TStdFixture;

// Runs a combo box of five items through keys, mouse, wheel and typing, and checks the chosen
// index, the order of the logged events and the pixels of the box and its list. AddCombo builds
// the box for every test, and ListShown tells whether its list is open. The list is a window of
// its own, reached through ListWindow, so tests aim the mouse and read pixels in either window's
// coordinates. Key choices with the list closed come from a table; the remaining tests follow one
// scenario each, often over several steps whose events add up in Log.
constexpr int Alt = Win::VK_MENU;

// Shared by the keyboard, mouse and wheel tests, whose exact log comparisons rely on AddCombo's
// choice of what is logged.
class StdCombo : public TStdFixture {
protected:
    // Answers a box owned by the form, with nothing chosen yet. Tests count on its five items
    // (indexes 0 to 4), on Hard and Harder sharing a first letter, and on its 145 x 21 size, so a
    // change here shifts their expected numbers. WithSelect = false leaves OnSelect unassigned,
    // which changes the event a choice fires.
    TComboBox* AddCombo(TComboBoxStyle Style, bool WithSelect = true) {
        auto* C = Add<TComboBox>("C", 10, 10, 145, 21);
        C->SetStyle(Style);
        for (const char* Item : {"Easy", "Hard", "Harder", "Insane", "Normal"})
            C->Items()->Add(Item);
        C->SetOnChange([this](TObject*) { Log.push_back("C change"); });
        if (WithSelect) C->SetOnSelect([this](TObject*) { Log.push_back("C select"); });
        C->SetOnDropDown([this](TObject*) { Log.push_back("C dropdown"); });
        C->SetOnCloseUp([this](TObject*) { Log.push_back("C closeup"); });
        // Only the box's own events: not its mouse, nor the characters typed.
        C->SetOnMouseDown(nullptr);
        // Add has already hooked these events for logging, so they are cleared after it, not
        // before.
        C->SetOnMouseUp(nullptr);
        C->SetOnKeyPress(nullptr);
        LogKeys = false;
        LogMoves = false;
        return C;
    }
    // Closed means either no list window or a hidden one, so the null test must come before its
    // handle is asked for.
    static bool ListShown(TComboBox* C) {
        return C->ListWindow() != nullptr && Win::IsWindowVisible(C->ListWindow()->Handle());
    }
};

struct TComboKeyCase {
    const char* Name;
    TComboBoxStyle Style;
    // -1 stands for nothing chosen.
    int32_t Start;
    // Either a virtual key or a lower-case letter to type; the test tells them apart by value.
    int Key;
    int32_t Expected;
};

class StdComboKeys : public StdCombo, public ::testing::WithParamInterface<TComboKeyCase> {};

TEST_P(StdComboKeys, ChooseWithTheListClosed) {
    const TComboKeyCase& Case = GetParam();
    TComboBox* C = AddCombo(Case.Style);
    Show();
    ASSERT_TRUE(C->Focused());
    // A Start of -1 skips the call and leaves the box as it was created.
    if (Case.Start >= 0) C->SetItemIndex(Case.Start);
    Log.clear();
    // The letters' range, 97 to 122, overlaps some virtual keys: VK_F4 is 115, the same as 's',
    // and would be typed here. A new row can use only keys outside that range.
    if (Case.Key >= 'a' && Case.Key <= 'z')
        Type(std::string(1, static_cast<char>(Case.Key)));
    else
        Press(Case.Key);
    EXPECT_EQ(C->ItemIndex(), Case.Expected);
    EXPECT_EQ(C->Text(), Case.Expected >= 0 ? C->Items()->Strings(Case.Expected) : "");
    // The events follow from the row: Down from 1 to 2 expects both, while Up at item 0 stays at 0
    // and expects an empty log.
    const std::vector<std::string> Expected = Case.Expected != Case.Start
                                                  ? std::vector<std::string>{"C click", "C select"}
                                                  : std::vector<std::string>{};
    EXPECT_EQ(Log, Expected) << "OnClick, then OnSelect; nothing when nothing changed";
    EXPECT_FALSE(ListShown(C));
}

// With nothing chosen, both Up and Down choose item 0. A letter searches from the item after the
// current one: 'h' goes from Hard (1) to Harder (2), and from Harder past Insane, Normal and Easy
// round to Hard. 'z' finds nothing and leaves the choice alone. The last two rows show that the
// arrows work the same way in the style with an edit field.
INSTANTIATE_TEST_SUITE_P(
    Cases, StdComboKeys,
    ::testing::Values(TComboKeyCase{"DownFromNothing", csDropDownList, -1, Win::VK_DOWN, 0},
                      TComboKeyCase{"UpFromNothing", csDropDownList, -1, Win::VK_UP, 0},
                      TComboKeyCase{"Down", csDropDownList, 1, Win::VK_DOWN, 2},
                      TComboKeyCase{"Up", csDropDownList, 1, Win::VK_UP, 0},
                      TComboKeyCase{"UpAtTheFirst", csDropDownList, 0, Win::VK_UP, 0},
                      TComboKeyCase{"DownAtTheLast", csDropDownList, 4, Win::VK_DOWN, 4},
                      TComboKeyCase{"Right", csDropDownList, 1, Win::VK_RIGHT, 2},
                      TComboKeyCase{"Left", csDropDownList, 1, Win::VK_LEFT, 0},
                      TComboKeyCase{"Home", csDropDownList, 3, Win::VK_HOME, 0},
                      TComboKeyCase{"End", csDropDownList, 0, Win::VK_END, 4},
                      TComboKeyCase{"PageDown", csDropDownList, 0, Win::VK_NEXT, 4},
                      TComboKeyCase{"PageUp", csDropDownList, 4, Win::VK_PRIOR, 0},
                      TComboKeyCase{"ALetterChoosesTheNextStartingWithIt", csDropDownList, 1, 'h',
                                    2},
                      TComboKeyCase{"ALetterWrapsRound", csDropDownList, 2, 'h', 1},
                      TComboKeyCase{"ALetterOfNoItem", csDropDownList, 2, 'z', 2},
                      TComboKeyCase{"DownInADropDown", csDropDown, 1, Win::VK_DOWN, 2},
                      TComboKeyCase{"UpInADropDown", csDropDown, 1, Win::VK_UP, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(StdCombo, WithoutOnSelectAChoiceFiresOnChange) {
    TComboBox* C = AddCombo(csDropDownList, false);
    Show();
    Press(Win::VK_DOWN);
    // OnChange takes OnSelect's place here; in the key table, where both are assigned, a choice
    // fires OnSelect and no OnChange.
    EXPECT_EQ(Log, (std::vector<std::string>{"C click", "C change"}));
    Log.clear();
    // Unlike TEdit, whose SetText fires OnChange, and TCheckBox, whose SetState fires OnClick.
    C->SetItemIndex(3);
    C->SetText("Easy");
    EXPECT_TRUE(Log.empty()) << "code fires nothing";
}

TEST_F(StdCombo, F4AndAltDownOpenAndCloseTheListAndEnterAndEscClose) {
    auto* OkButton = Add<TButton>("Ok", 10, 100, 75, 25);
    OkButton->SetDefault(true);
    TComboBox* C = AddCombo(csDropDownList);
    // The button was added first, so the box is moved to the front of the tab order to get the
    // focus when the form shows.
    C->SetTabOrder(0);
    Show();
    ASSERT_TRUE(C->Focused());
    Press(Win::VK_F4);
    EXPECT_TRUE(ListShown(C));
    EXPECT_TRUE(C->DroppedDown());
    Press(Win::VK_DOWN);
    Press(Win::VK_DOWN);
    EXPECT_EQ(C->ItemIndex(), 1) << "the arrows choose in the open list too";
    // The open list takes this Enter: the default button's click is logged just once, at the very
    // end, from the Enter pressed with the list closed.
    Press(Win::VK_RETURN);
    EXPECT_FALSE(ListShown(C));
    Press(Win::VK_DOWN, {Alt});
    EXPECT_TRUE(ListShown(C));
    Press(Win::VK_ESCAPE);
    EXPECT_FALSE(ListShown(C));
    // Alt+Up opens as well as closes. The state between the two presses is not asserted, but the
    // last dropdown and closeup pair in the log shows it.
    Press(Win::VK_UP, {Alt});
    Press(Win::VK_UP, {Alt});
    EXPECT_FALSE(ListShown(C));
    Press(Win::VK_RETURN); // closed: the form's
    // One log for the whole sequence. The two arrow presses choose at once, from nothing to 0 and
    // then to 1, so their events come before the first closeup, and neither Enter nor Esc adds a
    // choice.
    EXPECT_EQ(Log, (std::vector<std::string>{"C dropdown", "C click", "C select", "C click",
                                             "C select", "C closeup", "C dropdown", "C closeup",
                                             "C dropdown", "C closeup", "Ok click"}));
}

TEST_F(StdCombo, AClickOpensTheListAndAClickInItChoosesAfterItCloses) {
    TComboBox* C = AddCombo(csDropDownList);
    C->SetDropDownCount(3);
    Show();
    Click(C, 20, 10);
    Run();
    ASSERT_TRUE(ListShown(C));
    TCustomControl* List = C->ListWindow();
    EXPECT_EQ(List->Width(), 145);
    EXPECT_EQ(List->Height(), 3 * 13 + 2) << "DropDownCount rows and a frame";
    EXPECT_EQ(List->ClientToScreen(Win::Point(0, 0)).Y, C->ClientToScreen(Win::Point(0, 21)).Y)
        << "just below the box";
    Log.clear();
    // Rows are 13 pixels high inside a 1-pixel frame, so y 1 + 13 + 6 = 20 falls in the middle of
    // the second row, item 1.
    Mouse(List, Win::WM_MOUSEMOVE, 20, 1 + 13 + 6);
    Run();
    EXPECT_EQ(Pixel(List, 5, 1 + 13 + 1), ScreenColor(clHighlight)) << "the row under the mouse";
    Mouse(List, Win::WM_LBUTTONDOWN, 20, 1 + 13 + 6, Win::MK_LBUTTON);
    Mouse(List, Win::WM_LBUTTONUP, 20, 1 + 13 + 6);
    Run();
    EXPECT_FALSE(ListShown(C));
    EXPECT_EQ(C->ItemIndex(), 1);
    // With the mouse the list closes before the choice is reported, so a handler of OnClick or
    // OnSelect runs with the list already gone.
    EXPECT_EQ(Log, (std::vector<std::string>{"C closeup", "C click", "C select"}));
    // A press outside closes it without a choice.
    Click(C, 20, 10);
    Run();
    ASSERT_TRUE(ListShown(C));
    Log.clear();
    // In the box's coordinates the list reaches from 21 to 62 (21 + 41), so y 150 is below both.
    Mouse(C, Win::WM_LBUTTONDOWN, 20, 150, Win::MK_LBUTTON);
    Mouse(C, Win::WM_LBUTTONUP, 20, 150);
    Run();
    EXPECT_FALSE(ListShown(C));
    EXPECT_EQ(Log, std::vector<std::string>{"C closeup"});
}

TEST_F(StdCombo, ADropDownEditsItsTextAndOpensOnlyByItsButton) {
    TComboBox* C = AddCombo(csDropDown);
    Show();
    Type("hard");
    EXPECT_EQ(C->Text(), "hard");
    // The match ignores case and leaves the typed text as it is: "hard" chooses Hard without
    // becoming "Hard".
    EXPECT_EQ(C->ItemIndex(), 1) << "a typed text that is an item's chooses it";
    Type("e");
    // "harde" is the start of Harder but not the whole of it, so no item is chosen.
    EXPECT_EQ(C->ItemIndex(), -1);
    // One OnChange for each of the five characters; the index changed on the way, but typing fires
    // neither OnClick nor OnSelect.
    EXPECT_EQ(Log, (std::vector<std::string>{"C change", "C change", "C change", "C change",
                                             "C change"}));
    Log.clear();
    Click(C, 20, 10);
    Run();
    EXPECT_FALSE(ListShown(C)) << "a press on the text puts the caret";
    // x 137, inside the button, which covers 126 to 142.
    Click(C, 145 - 8, 10);
    Run();
    EXPECT_TRUE(ListShown(C));
    EXPECT_EQ(Log, std::vector<std::string>{"C dropdown"});
}

TEST_F(StdCombo, ADisabledComboTakesNoInput) {
    auto* B = Add<TButton>("B", 10, 100, 75, 25);
    TComboBox* C = AddCombo(csDropDownList);
    C->SetEnabled(false);
    Show();
    EXPECT_TRUE(B->Focused());
    Click(C, 20, 10);
    Run();
    EXPECT_FALSE(ListShown(C));
    EXPECT_EQ(Pixel(C, 20, 10), ScreenColor(clBtnFace));
    // x 134 is the arrow's centre column and y 9 its second row.
    EXPECT_EQ(Pixel(C, 145 - 2 - 9, 9), ScreenColor(clBtnShadow)) << "the arrow greyed";
}

// Sunken, the raised button at the right inside the edge (17 x 17 at 126, 2), its arrow rows
// 7, 5, 3 and 1 wide from y 8 centred on x 134; a chosen item highlighted with the focus.
TEST_F(StdCombo, IsSunkenWithTheRaisedButtonAtTheRight) {
    TComboBox* C = AddCombo(csDropDownList);
    C->SetItemIndex(0);
    Show();
    const std::vector<StdTest::TRing> Sunken = {{clBtnShadow, clBtnHighlight},
                                                {cl3DDkShadow, cl3DLight}};
    const std::vector<StdTest::TRing> Raised = {{clBtnHighlight, cl3DDkShadow},
                                                {cl3DLight, clBtnShadow}};
    for (int32_t Y = 0; Y < 21; ++Y)
        for (int32_t X = 0; X < 145; ++X) {
            if (X >= 2 && Y >= 2 && X < 143 && Y < 19) {
                // The field left of the button holds the item's text, so its pixels are not
                // compared one by one.
                if (X < 126) continue;
                // The inside colour is taken from the pixel itself when that is the text colour,
                // so the arrow is let through wherever it lies. Just the button's inside is
                // relaxed this way, not its two rings; the loop further down pins the arrow's
                // place.
                ASSERT_EQ(Pixel(C, X, Y),
                          ScreenColor(StdTest::RingModel(
                              Raised, 17, 17, X - 126, Y - 2,
                              Pixel(C, X, Y) == ScreenColor(clBtnText) ? clBtnText : clBtnFace)))
                    << X << "," << Y;
                continue;
            }
            ASSERT_EQ(Pixel(C, X, Y),
                      ScreenColor(StdTest::RingModel(Sunken, 145, 21, X, Y, clWindow)))
                << X << "," << Y;
        }
    for (int32_t Row = 0; Row < 4; ++Row)
        for (int32_t X = 126 + 4; X < 126 + 13; ++X) {
            // Each row loses a pixel at both ends: 131 to 137 in the first, 134 alone in the
            // fourth.
            const bool Inked = X >= 131 + Row && X < 138 - Row;
            EXPECT_EQ(Pixel(C, X, 8 + Row), ScreenColor(Inked ? clBtnText : clBtnFace))
                << X << "," << 8 + Row;
        }
    EXPECT_EQ(Pixel(C, 100, 10), ScreenColor(clHighlight)) << "chosen, with the focus";
}

} // namespace

namespace {

using namespace Vcl;

class StdComboWheel : public StdCombo {
protected:
    // Turns the wheel with the mouse over a point just inside Over. The input layer is given
    // coordinates in the form's client area, hence the trip through the screen and back. Positive
    // notches turn away from the person, and each is one WHEEL_DELTA.
    void Wheel(TControl* Over, int Notches) {
        const Win::TPoint At = Over->ClientToScreen(Win::Point(5, 5));
        Win::Input::MouseWheel(Form->Handle(), At.X - Form->ClientOrigin().X,
                               At.Y - Form->ClientOrigin().Y, Notches * Win::WHEEL_DELTA);
        Run();
    }
};

TEST_F(StdComboWheel, TheWheelChoosesWhenClosedAndScrollsTheOpenList) {
    TComboBox* C = AddCombo(csDropDownList);
    C->SetDropDownCount(2);
    C->SetItemIndex(2);
    Show();
    Wheel(C, 1);
    EXPECT_EQ(C->ItemIndex(), 1) << "away from the person: the one before";
    EXPECT_EQ(Log, (std::vector<std::string>{"C click", "C select"}));
    // Three notches toward the person go from item 1 to item 4, the last.
    Wheel(C, -3);
    EXPECT_EQ(C->ItemIndex(), 4) << "kept within the items";
    Press(Win::VK_F4);
    // Two rows of the five shown, from item 3: the chosen one in the second row.
    EXPECT_EQ(Pixel(C->ListWindow(), 5, 1 + 13 + 1), StdTest::ScreenColor(clHighlight));
    // The first row shown goes from item 3 to item 0, so the second row now holds item 1, which is
    // not the chosen one and loses the highlight.
    Wheel(C, 1);
    EXPECT_EQ(C->ItemIndex(), 4) << "open, the wheel only scrolls";
    EXPECT_EQ(Pixel(C->ListWindow(), 5, 1 + 13 + 1), StdTest::ScreenColor(clWindow))
        << "three rows up: items 0 and 1";
}

} // namespace

namespace {

using namespace Vcl;

TEST_F(StdCombo, TheListOpensAboveTheBoxWhenTheScreenHasNoRoomBelow) {
    Win::HDC ScreenDC = Win::GetDC(nullptr);
    const int32_t ScreenHeight = Win::GetDeviceCaps(ScreenDC, Win::VERTRES);
    Win::ReleaseDC(nullptr, ScreenDC);
    // The five-row list needs 5 * 13 + 2 = 67 pixels, more than the 60 between the form's top and
    // the screen's bottom, so it cannot fit below the box.
    Form->SetTop(ScreenHeight - 60); // the box's bottom 31 pixels above the screen's
    TComboBox* C = AddCombo(csDropDownList);
    Show();
    Press(Win::VK_F4);
    ASSERT_TRUE(ListShown(C));
    TCustomControl* List = C->ListWindow();
    EXPECT_EQ(List->Height(), 5 * 13 + 2) << "as many rows as items, fewer than DropDownCount";
    EXPECT_EQ(List->ClientToScreen(Win::Point(0, List->Height())).Y,
              C->ClientToScreen(Win::Point(0, 0)).Y)
        << "its bottom at the box's top";
}

} // namespace

namespace {

using namespace Vcl;

TEST_F(StdCombo, AComboBoxGoesWhileItsListIsOpen) {
    TComboBox* C = AddCombo(csDropDownList);
    Show();
    Press(Win::VK_F4);
    ASSERT_TRUE(ListShown(C));
    // Kept before the delete, since afterwards C can no longer be asked for its list.
    const Win::HWND List = C->ListWindow()->Handle();
    delete C;
    Run();
    EXPECT_FALSE(Win::IsWindow(List));
    // A capture left behind would keep sending the mouse to a window that no longer exists.
    EXPECT_EQ(Win::GetCapture(), nullptr) << "the list's hold on the mouse went with it";
}

} // namespace
