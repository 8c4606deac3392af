// A form's main menu: the bar above the client area, the keys (Alt, F10, arrows, Return, Esc,
// accelerators), ShortCut keys with the menu closed, the mouse, disabled items and separators,
// the order of the OnClick events, sub-menus of any depth (the popup menu's too), and the look.
#include "StdControlsFixture.h"
#include "common/CaseName.h"

#include <flipbook/platform/vcl/MenuList.h>
#include <flipbook/platform/vcl/MenuLoop.h>
#include <flipbook/platform/vcl/Menus.h>

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::TRing;
using Lines = std::vector<std::string>;

// &File: &New Ctrl+N, &Open Shift+Ctrl+N, &Save Ctrl+S, -, &Recent > (&One, &Two > (&Deep Ctrl+D)),
// -,
//        E&xit Alt+X
// &Edit: &Undo Ctrl+Z (disabled), Cu&t Shift+Del, -, &Small (radio, checked), &Large (radio)
// &View (disabled): &Refresh F5
// &Help (no items: a command on the bar)
class MainMenu : public StdTest::TStdFixture {
protected:
    // The tests address items by index, so the order of these calls matters: in File, New is row
    // 0, Save 2, the first separator 3, Recent 4 and Exit 6. Inserting an item shifts the row
    // numbers in the mouse tests and the counts of arrow keys in the key table.
    MainMenu() {
        Menu = new TMainMenu(Form);
        Menu->SetName("MainMenu1");
        TMenuItem* File = Item(Menu->Items(), "File", "&File");
        Item(File, "New", "&New", "Ctrl+N");
        Item(File, "Open", "&Open", "Shift+Ctrl+N");
        Item(File, "Save", "&Save", "Ctrl+S");
        Item(File, "Line1", "-");
        TMenuItem* Recent = Item(File, "Recent", "&Recent");
        Item(Recent, "One", "&One");
        Item(Item(Recent, "Two", "&Two"), "Deep", "&Deep", "Ctrl+D");
        Item(File, "Line2", "-");
        Item(File, "Exit", "E&xit", "Alt+X");
        TMenuItem* Edit = Item(Menu->Items(), "Edit", "&Edit");
        // Undo is the first row of Edit, so opening Edit by the keys selects a disabled row; many
        // expected states therefore read "Edit > Undo".
        Item(Edit, "Undo", "&Undo", "Ctrl+Z")->SetEnabled(false);
        Item(Edit, "Cut", "Cu&t", "Shift+Del");
        Item(Edit, "Line3", "-");
        TMenuItem* Small = Item(Edit, "Small", "&Small");
        TMenuItem* Large = Item(Edit, "Large", "&Large");
        Small->SetRadioItem(true);
        Large->SetRadioItem(true);
        Small->SetChecked(true);
        Large->SetAutoCheck(true);
        TMenuItem* View = Item(Menu->Items(), "View", "&View");
        // Only View itself is disabled and Refresh keeps its own enabled state, so the F5 case
        // shows that a disabled parent alone blocks a shortcut.
        View->SetEnabled(false);
        Item(View, "Refresh", "&Refresh", "F5");
        Item(Menu->Items(), "Help", "&Help");
        Form->SetMenu(Menu);
        A = AddControl("A", 10, 10, 100, 50);
        A->SetTabStop(true);
        LogMoves = false;
        LogKeys = false;
    }

    // Returns the new item so that calls can nest: Two is created and at once serves as the parent
    // of Deep. The form is the owner; Parent only decides the place in the menu.
    TMenuItem* Item(TMenuItem* Parent, const std::string& Name, const std::string& Caption,
                    const char* Keys = "") {
        auto* I = new TMenuItem(Form);
        I->SetName(Name);
        I->SetCaption(Caption);
        I->SetShortCut(TextToShortCut(Keys));
        // Name is captured by value because the handler runs long after this call's argument is
        // gone. Separators get a handler too, so a wrongly clicked one would show up in Log.
        I->SetOnClick([this, Name](TObject*) { Log.push_back(Name + " click"); });
        Parent->Add(I);
        return I;
    }

    // Tests call this after their own set-up. Clearing Log last drops whatever showing and
    // focusing wrote, so an expected list starts with the test's first input.
    void ShowFocused() {
        Show();
        A->SetFocus();
        Run();
        Log.clear();
    }

    // "closed", or the selected bar item and each open list's selected row ("-" for none):
    // "File > Recent > -".
    static std::string MenuState() {
        // Tested first, because the menu and its selection are read below only while a loop runs.
        if (!TMenuLoop::Running()) return "closed";
        std::string Text;
        const TMenu* Open = TMenuLoop::Menu();
        // The cast tells a main menu from a popup menu, which has no bar item to name. For a main
        // menu the selected bar index goes straight into Items, so a running loop must have one
        // selected.
        if (const auto* Main = dynamic_cast<const TMainMenu*>(Open))
            Text =
                StripHotkey(Main->Items()->Items(TMenuLoop::BarSelected(Main->Form()))->Caption());
        else
            Text = "popup";
        // Level 0 is the bar item's drop-down or the popup's own list, and deeper sub-menus follow
        // until List gives null. After Alt and Down the bar index is 0 and list 0 has row 0
        // selected, which gives "File > New".
        for (int32_t L = 0; TMenuLoop::List(L) != nullptr; ++L) {
            const TMenuList* List = TMenuLoop::List(L);
            // RowItem has to give null when no row is selected; that is the "-" seen after a list
            // was opened by the mouse.
            const TMenuItem* Row = List->RowItem(List->Selected());
            Text += " > " + (Row != nullptr ? StripHotkey(Row->Caption()) : std::string("-"));
        }
        return Text;
    }

    // BarItem counts from the top of the bar, but the form's mouse coordinates start at its client
    // area, below the bar. With a ClientTop of 19 the click goes to y = 5 - 19 = -14.
    void ClickBar(int32_t Index) {
        const Win::TRect R = BarItem(Index);
        Click(Form, (R.Left + R.Right) / 2, R.Top + 5 - Form->ClientTop());
        Run();
    }
    // A point on a row of the open list at Level, in the list's client area.
    static Win::TPoint RowPoint(int32_t Level, int32_t Row) {
        // The list at Level must already be open, as there is no check for null. Rows are given in
        // screen coordinates and mouse messages need the list's own, hence the conversion.
        TMenuList* List = TMenuLoop::List(Level);
        const Win::TRect R = List->RowScreenRect(Row);
        return List->ScreenToClient(Win::Point(R.Left + 20, (R.Top + R.Bottom) / 2));
    }
    // The point is worked out before the message is sent, from the list as it is now; Run then
    // lets the menu react, so a sub-menu opened by the move can be used by the next call.
    void MoveToRow(int32_t Level, int32_t Row) {
        const Win::TPoint At = RowPoint(Level, Row);
        Mouse(TMenuLoop::List(Level), Win::WM_MOUSEMOVE, At.X, At.Y);
        Run();
    }
    // The click may close the menu and its lists, so nothing here looks at the list again
    // afterwards.
    void ClickRow(int32_t Level, int32_t Row) {
        const Win::TPoint At = RowPoint(Level, Row);
        Click(TMenuLoop::List(Level), At.X, At.Y);
        Run();
    }

    // The model of the bar: items side by side from x = 0, each its caption's width + 12 wide.
    Win::TRect BarItem(int32_t Index) {
        // Measures the captions itself instead of asking the menu, so the tests check the bar's
        // layout independently. Captions must match the top-level items made in the constructor,
        // in the same order.
        TFont Font;
        const char* Captions[] = {"&File", "&Edit", "&View", "&Help"};
        int32_t X = 0;
        // The loop ends only through the return, so Index must be 0 to 3. For Index 1 the first
        // round adds File's width to X and the second returns Edit's rectangle starting there.
        for (int32_t I = 0;; ++I) {
            const int32_t W =
                MeasureCaption(&Font, Captions[I], Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE)
                    .Right +
                12;
            if (I == Index) return Win::Bounds(X, 0, W, BarHeight());
            X += W;
        }
    }
    // The height of a line of text plus 6: with the 13-pixel system font, 13 + 6 = 19.
    static int32_t BarHeight() {
        TFont Font;
        return MeasureCaption(&Font, "Wg", Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE).Bottom + 6;
    }
    // The modifiers go down before the text and come up after it, so the text arrives while they
    // are held. Alt's release after a letter must not count as Alt alone: the case with "v" ends
    // with the menu closed.
    void TypeHeld(const char* Text, const std::vector<int>& Held) {
        for (int M : Held)
            Win::Input::Key(M, 0, true, false, false);
        Type(Text);
        for (int M : Held)
            Win::Input::Key(M, 0, false, false, false);
        Run();
    }
    // A press and a release, each handled before the next.
    void ClickRun(TControl* Control, int32_t X, int32_t Y) {
        // Running between the two lets the press close the menu before the release is sent. The
        // release can then reach a control in the ordinary way, which is why the tests using this
        // compare NoReleases.
        Mouse(Control, Win::WM_LBUTTONDOWN, X, Y, Win::MK_LBUTTON);
        Run();
        Mouse(Control, Win::WM_LBUTTONUP, X, Y);
        Run();
    }
    // The lines of Log but the releases.
    Lines NoReleases() const {
        // The blanks on both sides matter: "A up L 5,6 []" is dropped, while a key release such as
        // "A keyup 27 []" has no blank before "up" and stays.
        Lines Result;
        for (const std::string& Line : Log)
            if (Line.find(" up ") == std::string::npos) Result.push_back(Line);
        return Result;
    }
    // Y counts from the top of the bar, while Pixel counts from the client area, so rows of the
    // bar become negative there.
    uint32_t WindowPixel(int32_t X, int32_t Y) { return Pixel(Form, X, Y - Form->ClientTop()); }

    // Owned by Form. One test deletes it early to see the form let go of it, and must not use this
    // pointer afterwards.
    TMainMenu* Menu;
    TCustomControl* A;
};

// ---- the keys ----

// A key pressed with the modifiers held, or (Key 0) text typed with them held: Alt with a
// letter's text is an accelerator, as a backend delivers it.
struct TKey {
    // Ignored when Text is set: the test looks at Text alone to decide between typing and
    // pressing.
    int Key;
    std::vector<int> Held;
    const char* Text = nullptr;
};

// One row of the table below. Name becomes part of the test's name, so it must be unique and made
// of letters, digits and underscores only.
struct TKeyCase {
    const char* Name;
    std::vector<TKey> Keys;
    // Compared with the whole of Log, so an extra event, a missing one or a wrong order fails the
    // case.
    std::vector<std::string> Expected;
    const char* State;
};

class MainMenuKeys : public MainMenu, public ::testing::WithParamInterface<TKeyCase> {};

// Log and the final state are compared only after the last key, so a case that cares about a state
// in between needs a row of its own, as the two cases ending at "File > Recent" and "File > Recent
// > One" show.
TEST_P(MainMenuKeys, MoveOpenChooseAndClose) {
    ShowFocused();
    for (const TKey& K : GetParam().Keys)
        if (K.Text != nullptr)
            TypeHeld(K.Text, K.Held);
        else
            Press(K.Key, K.Held);
    EXPECT_EQ(Log, GetParam().Expected);
    EXPECT_EQ(MenuState(), GetParam().State);
}

// The function keys have consecutive codes, so F5 is four after F1 and F12 eleven after it.
constexpr int F5 = Win::VK_F1 + 4;
constexpr int F12 = Win::VK_F1 + 11;
constexpr int Alt = Win::VK_MENU;
constexpr int Down = Win::VK_DOWN;
constexpr int Up = Win::VK_UP;
constexpr int Left = Win::VK_LEFT;
constexpr int Right = Win::VK_RIGHT;
constexpr int Enter = Win::VK_RETURN;
constexpr int Esc = Win::VK_ESCAPE;
const std::vector<int> WithAlt = {Win::VK_MENU};
const std::vector<int> WithCtrl = {Win::VK_CONTROL};
const std::vector<int> WithShift = {Win::VK_SHIFT};

// The first Down opens File with New selected. Up then goes round to Exit, and a second Up skips
// the separator to Recent, which is how the sub-menu cases get there. A parent's OnClick is
// expected whenever its list opens or a shortcut below it is used. That is why Ctrl+Z still logs
// "Edit click" though Undo is disabled, while F5 under the disabled View logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainMenuKeys,
    ::testing::Values(
        TKeyCase{"AltAloneSelectsTheFirstItem", {{Alt}}, {}, "File"},
        TKeyCase{"F10SelectsTheFirstItem", {{Win::VK_F10}}, {}, "File"},
        TKeyCase{"AltWithAnotherKeyIsNoMenu", {{'Q', WithAlt}}, {}, "closed"},
        TKeyCase{"AltAgainCloses", {{Alt}, {Alt}}, {}, "closed"},
        TKeyCase{"EscFromTheBarCloses", {{Alt}, {Esc}}, {}, "closed"},
        TKeyCase{"DownOpensWithTheFirstRow", {{Alt}, {Down}}, {"File click"}, "File > New"},
        TKeyCase{"ReturnOpensToo", {{Win::VK_F10}, {Enter}}, {"File click"}, "File > New"},
        TKeyCase{"RightPassesTheDisabledBarItem", {{Alt}, {Right}, {Right}}, {}, "Help"},
        TKeyCase{"LeftGoesRoundTheEnd", {{Alt}, {Left}}, {}, "Help"},
        TKeyCase{"RightWithADropDownOpensTheNext",
                 {{Alt}, {Down}, {Right}},
                 {"File click", "Edit click"},
                 "Edit > Undo"},
        TKeyCase{"DownPassesTheSeparator",
                 {{Alt}, {Down}, {Down}, {Down}, {Down}},
                 {"File click"},
                 "File > Recent"},
        TKeyCase{"UpGoesRoundTheTop", {{Alt}, {Down}, {Up}}, {"File click"}, "File > Exit"},
        TKeyCase{"ReturnChoosesAfterTheMenuCloses",
                 {{Alt}, {Down}, {Down}, {Down}, {Enter}},
                 {"File click", "Save click"},
                 "closed"},
        TKeyCase{"RightOpensASubMenuAfterItsOnClick",
                 {{Alt}, {Down}, {Up}, {Up}, {Right}},
                 {"File click", "Recent click"},
                 "File > Recent > One"},
        TKeyCase{"SubMenusOfAnyDepth",
                 {{Alt}, {Down}, {Up}, {Up}, {Right}, {Down}, {Right}, {Enter}},
                 {"File click", "Recent click", "Two click", "Deep click"},
                 "closed"},
        TKeyCase{"LeftClosesTheSubMenu",
                 {{Alt}, {Down}, {Up}, {Up}, {Right}, {Left}},
                 {"File click", "Recent click"},
                 "File > Recent"},
        TKeyCase{"EscClosesOneLevel",
                 {{Alt}, {Down}, {Up}, {Up}, {Right}, {Esc}, {Esc}},
                 {"File click", "Recent click"},
                 "File"},
        TKeyCase{"RightOnAnItemWithoutSubMenuGoesToTheNextBarItem",
                 {{Alt}, {Down}, {Up}, {Up}, {Right}, {Right}},
                 {"File click", "Recent click", "Edit click"},
                 "Edit > Undo"},
        TKeyCase{"AltLetterOpensItsDropDown", {{0, WithAlt, "e"}}, {"Edit click"}, "Edit > Undo"},
        TKeyCase{"AltLetterOfADisabledBarItemOpensNothing",
                 {{0, WithAlt, "v"}},
                 {"A press v"},
                 "closed"},
        TKeyCase{"ALetterOnTheBarOpens", {{Alt}, {'E'}}, {"Edit click"}, "Edit > Undo"},
        TKeyCase{"ALetterInTheListChooses",
                 {{0, WithAlt, "f"}, {'S'}},
                 {"File click", "Save click"},
                 "closed"},
        TKeyCase{"ALetterOpensASubMenu",
                 {{0, WithAlt, "f"}, {'R'}, {'T'}},
                 {"File click", "Recent click", "Two click"},
                 "File > Recent > Two > Deep"},
        TKeyCase{"TheAcceleratorNeedNotBeTheFirstLetter",
                 {{0, WithAlt, "f"}, {'X'}},
                 {"File click", "Exit click"},
                 "closed"},
        TKeyCase{"ADisabledItemIsSelectedNotChosen",
                 {{0, WithAlt, "e"}, {Enter}, {'U'}},
                 {"Edit click"},
                 "Edit > Undo"},
        TKeyCase{
            "AnItemOnTheBarWithoutListIsACommand", {{0, WithAlt, "h"}}, {"Help click"}, "closed"},
        TKeyCase{"AnAutoCheckRadioItemIsCheckedBeforeItsOnClick",
                 {{0, WithAlt, "e"}, {'L'}},
                 {"Edit click", "Large click"},
                 "closed"},
        // ShortCut keys with the menu closed: the parents' OnClick first, from the top down.
        TKeyCase{"CtrlS", {{'S', WithCtrl}}, {"File click", "Save click"}, "closed"},
        TKeyCase{"ANestedShortCutClicksEveryParentFromTheTop",
                 {{'D', WithCtrl}},
                 {"File click", "Recent click", "Two click", "Deep click"},
                 "closed"},
        TKeyCase{"ShiftCtrlN",
                 {{'N', {Win::VK_SHIFT, Win::VK_CONTROL}}},
                 {"File click", "Open click"},
                 "closed"},
        TKeyCase{"CtrlNIsNotShiftCtrlN", {{'N', WithCtrl}}, {"File click", "New click"}, "closed"},
        TKeyCase{"ShiftDel", {{Win::VK_DELETE, WithShift}}, {"Edit click", "Cut click"}, "closed"},
        TKeyCase{"AltX", {{'X', WithAlt}}, {"File click", "Exit click"}, "closed"},
        TKeyCase{"ADisabledItemsShortCutDoesNothing", {{'Z', WithCtrl}}, {"Edit click"}, "closed"},
        TKeyCase{"UnderADisabledParentNothing", {{F5}}, {}, "closed"},
        TKeyCase{"AKeyWithoutShortCutGoesToTheControl", {{0, {}, "s"}}, {"A press s"}, "closed"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(MainMenu, KeysGoToTheOpenMenuNotTheControl) {
    ShowFocused();
    LogKeys = true;
    Press(Win::VK_F10);
    // Drops whatever F10 itself logged, since key logging is already on.
    Log.clear();
    Press(Win::VK_DOWN);
    // No row of File has q as its accelerator, so the open menu must swallow it without choosing
    // anything or passing it on.
    Type("q");
    // The first Esc closes the drop-down and leaves File selected on the bar; the second leaves
    // the bar.
    Press(Win::VK_ESCAPE);
    Press(Win::VK_ESCAPE);
    // The release of the Esc that closed the menu is the control's again.
    EXPECT_EQ(Log, (Lines{"File click", "A keyup 27 []"}));
    Press('Q');
    Type("q");
    EXPECT_EQ(Log, (Lines{"File click", "A keyup 27 []", "A keydown 81 []", "A keyup 81 []",
                          "A press q"}));
}

TEST_F(MainMenu, AShortCutComesBeforeTheKeyEventsAndTheFormsKeyPreview) {
    ShowFocused();
    LogKeys = true;
    // With KeyPreview the form logs a key before the focused control does, so a press of S that
    // got through would add two lines, for the form and for A.
    Form->SetKeyPreview(true);
    Press('S', WithCtrl);
    // The Ctrl key itself reaches the control, and so does the release of S; the press of S
    // does not.
    EXPECT_EQ(Log,
              (Lines{"Form keydown 17 [C]", "A keydown 17 [C]", "File click", "Save click",
                     "Form keyup 83 [C]", "A keyup 83 [C]", "Form keyup 17 []", "A keyup 17 []"}));
}

TEST_F(MainMenu, AParentsOnClickMayDisableTheItemItsShortCutWouldClick) {
    auto* File = Menu->Items()->Items(0);
    auto* Save = File->Items(2);
    // Replaces the logging handler, so it has to write "File click" itself. Ctrl+S clicks File
    // before Save, so Save's enabled state must be looked at after the parent's handler has run;
    // checking it beforehand would still log "Save click".
    File->SetOnClick([&](TObject*) {
        Log.push_back("File click");
        Save->SetEnabled(false);
    });
    ShowFocused();
    Press('S', WithCtrl);
    EXPECT_EQ(Log, (Lines{"File click"}));
}

TEST_F(MainMenu, AControlsAcceleratorComesBeforeTheBars) {
    auto* B = Add<TButton>("B", 10, 70, 75, 25);
    // Shares the letter F with File on the bar, so Alt+F has two possible takers and the button
    // must win.
    B->SetCaption("&Fire");
    ShowFocused();
    TypeHeld("f", WithAlt);
    EXPECT_EQ(Log, (Lines{"B click"}));
    EXPECT_EQ(MenuState(), "closed");
}

// ---- the mouse ----

TEST_F(MainMenu, AClickOnTheBarOpensAndAClickOnARowChooses) {
    ShowFocused();
    ClickBar(0);
    // Opened by the mouse, the list starts without a selected row; opened by the keys, it starts
    // on the first.
    EXPECT_EQ(MenuState(), "File > -");
    EXPECT_EQ(Log, (Lines{"File click"}));
    MoveToRow(0, 1);
    EXPECT_EQ(MenuState(), "File > Open");
    ClickRow(0, 2);
    EXPECT_EQ(Log, (Lines{"File click", "Save click"}));
    EXPECT_EQ(MenuState(), "closed");
    // A capture left behind would keep sending later mouse input to the wrong window.
    EXPECT_EQ(Win::GetCapture(), nullptr);
}

TEST_F(MainMenu, TheMouseOpensSubMenusAndMovesAcrossTheBar) {
    ShowFocused();
    ClickBar(0);
    // Resting on Recent is enough to open its list, without a click and with no row selected in
    // it.
    MoveToRow(0, 4);
    EXPECT_EQ(MenuState(), "File > Recent > -");
    MoveToRow(1, 1);
    EXPECT_EQ(MenuState(), "File > Recent > Two > -");
    MoveToRow(0, 0);
    EXPECT_EQ(MenuState(), "File > New") << "the sub-menus close";
    // Opens both sub-menus a second time, which accounts for the repeated "Recent click" and "Two
    // click" below. Deep is then row 0 of the list at level 2.
    MoveToRow(0, 4);
    MoveToRow(1, 1);
    ClickRow(2, 0);
    // Each time a sub-menu opens its item hears OnClick.
    EXPECT_EQ(Log, (Lines{"File click", "Recent click", "Two click", "Recent click", "Two click",
                          "Deep click"}));
    Log.clear();
    ClickBar(0);
    const Win::TRect Edit = BarItem(1);
    // While File's list is open, moving onto Edit switches to its list and clicks Edit, with no
    // button pressed.
    Mouse(Form, Win::WM_MOUSEMOVE, Edit.Left + 3, 5 - Form->ClientTop());
    Run();
    EXPECT_EQ(MenuState(), "Edit > -");
    EXPECT_EQ(Log, (Lines{"File click", "Edit click"}));
}

TEST_F(MainMenu, SeparatorsDisabledItemsAndDisabledBarItemsAreNoChoice) {
    ShowFocused();
    ClickBar(2);
    EXPECT_EQ(MenuState(), "closed") << "View is disabled";
    ClickBar(1);
    ClickRow(0, 0); // Undo, disabled: selected, not chosen
    ClickRow(0, 2); // the separator
    // The click on the separator leaves both the selection on Undo and the menu open.
    EXPECT_EQ(MenuState(), "Edit > Undo");
    EXPECT_EQ(Log, (Lines{"Edit click"}));
}

TEST_F(MainMenu, AClickOnTheOpenItemOrElsewhereClosesAndGoesNowhereElse) {
    ShowFocused();
    ClickBar(0);
    // The second click on File must close the list and not open it again, which would log another
    // "File click".
    ClickBar(0);
    EXPECT_EQ(MenuState(), "closed");
    ClickBar(0);
    // The press only closes the menu; if the form got it as well, "Form down" and "Form click"
    // lines would appear below.
    ClickRun(Form, 250, 150);
    EXPECT_EQ(MenuState(), "closed");
    EXPECT_EQ(NoReleases(), (Lines{"File click", "File click"}));
    EXPECT_EQ(Win::GetCapture(), nullptr);
    // F10 selects on the bar without opening a list and so runs no OnClick; the log stays at the
    // same two lines, and A must not hear the press.
    Press(Win::VK_F10);
    ClickRun(A, 5, 5);
    EXPECT_EQ(MenuState(), "closed") << "the bar selected by the keys";
    EXPECT_EQ(NoReleases(), (Lines{"File click", "File click"}));
}

TEST_F(MainMenu, HidingTheFormClosesItsMenu) {
    ShowFocused();
    ClickBar(0);
    // Hidden with the drop-down still open, so the form has to end the menu loop and give up the
    // mouse capture itself.
    Form->Hide();
    Run();
    EXPECT_EQ(MenuState(), "closed");
    EXPECT_EQ(Win::GetCapture(), nullptr);
}

// ---- the client area ----

TEST_F(MainMenu, TheBarTakesTheTopOfTheClientArea) {
    // Aligned to the top, so its bounds show where the client area begins: still y = 0 for the
    // panel, but 19 pixels lower on the screen.
    auto* Top = Add<TPanel>("Top", 0, 0, 50, 5);
    Top->SetAlign(alTop);
    ShowFocused();
    const int32_t Bar = BarHeight();
    EXPECT_EQ(Bar, 19) << "the 13-pixel system font";
    // The bar is taken out of the client area and not added to the form: the height stays 200 and
    // the client height becomes 181.
    EXPECT_EQ(Form->Height(), 200);
    EXPECT_EQ(Form->ClientHeight(), 200 - Bar);
    EXPECT_EQ(Form->ClientRect().Bottom, 200 - Bar);
    EXPECT_EQ(Top->BoundsRect(), Win::Rect(0, 0, 300, 5));
    EXPECT_EQ(Top->ClientToScreen(Win::Point(0, 0)), Win::Point(100, 50 + Bar));
    EXPECT_EQ(A->ClientToScreen(Win::Point(0, 0)), Win::Point(110, 60 + Bar));
    Click(A, 5, 6);
    Run();
    EXPECT_EQ(Log, (Lines{"A down L 5,6 [L]", "A click", "A up L 5,6 []"}));
    Log.clear();
    Mouse(Form, Win::WM_LBUTTONDOWN, 250, 150, Win::MK_LBUTTON);
    Mouse(Form, Win::WM_LBUTTONUP, 250, 150);
    Run();
    EXPECT_EQ(Log, (Lines{"Form down L 250,150 [L]", "Form click", "Form up L 250,150 []"}));

    Form->SetMenu(nullptr);
    Run();
    EXPECT_EQ(Form->ClientHeight(), 200);
    EXPECT_EQ(A->ClientToScreen(Win::Point(0, 0)), Win::Point(110, 60));
    Form->SetMenu(Menu);
    for (int32_t I = 0; I < Menu->Items()->Count(); ++I)
        Menu->Items()->Items(I)->SetVisible(false);
    EXPECT_EQ(Form->ClientHeight(), 200) << "a bar without visible items is none";
    // Help alone is enough to bring the bar back, at its full height.
    Menu->Items()->Items(3)->SetVisible(true);
    EXPECT_EQ(Form->ClientHeight(), 200 - Bar);
    EXPECT_EQ(A->ClientToScreen(Win::Point(0, 0)), Win::Point(110, 60 + Bar));
    // Deleted before its owner, so the form must forget it both as its menu and as something it
    // owns; the client area then gets the bar's space back.
    delete Menu;
    EXPECT_EQ(Form->Menu(), nullptr);
    EXPECT_EQ(Form->ClientHeight(), 200);
}

// ---- the look ----

TEST_F(MainMenu, TheBarIsDrawnInTheClassicLook) {
    ShowFocused();
    const int32_t Bar = BarHeight();
    const Win::TRect File = BarItem(0);
    // Beyond the items and at rest: the menu colour.
    for (int32_t Y = 0; Y < Bar; ++Y) {
        ASSERT_EQ(WindowPixel(299, Y), StdTest::ScreenColor(clMenu)) << Y;
        ASSERT_EQ(WindowPixel(File.Left, Y), StdTest::ScreenColor(clMenu)) << Y;
    }
    EXPECT_EQ(WindowPixel(0, Bar), StdTest::ScreenColor(clBtnFace)) << "the client area";
    // Compares the outermost ring of pixels of File's bar item with the model. The ASSERT inside
    // returns from the lambda only, so after a failure the rest of the test still runs.
    auto CheckRing = [&](const std::vector<TRing>& Rings, const char* What) {
        const int32_t W = File.Right - File.Left;
        for (int32_t Y = 0; Y < Bar; ++Y)
            for (int32_t X = 0; X < W; ++X) {
                // Skips the inside, where the caption is drawn: on rows 1 to 17 of a 19-pixel bar
                // only the first and last columns are compared.
                if (X > 0 && X < W - 1 && Y > 0 && Y < Bar - 1) continue;
                ASSERT_EQ(WindowPixel(File.Left + X, Y),
                          StdTest::ScreenColor(StdTest::RingModel(Rings, W, Bar, X, Y, clMenu)))
                    << What << " " << X << "," << Y;
            }
    };
    Press(Win::VK_F10);
    CheckRing({{clBtnHighlight, clBtnShadow}}, "selected");
    Press(Win::VK_DOWN);
    // The same two colours as when selected, swapped: the item looks raised when selected and
    // sunken when open.
    CheckRing({{clBtnShadow, clBtnHighlight}}, "open");
    // The drop-down under it: the raised frame, the first row in the highlight colour.
    TMenuList* List = TMenuLoop::List(0);
    Win::TRect R;
    Win::GetWindowRect(List->Handle(), &R);
    // The drop-down's corner lies at client y = 0, directly under the bar and flush with the
    // item's left edge.
    EXPECT_EQ(Win::Point(R.Left, R.Top), Form->ClientToScreen(Win::Point(File.Left, 0)));
    const int32_t W = R.Right - R.Left;
    const int32_t H = R.Bottom - R.Top;
    const std::vector<TRing> Raised = {{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}};
    for (int32_t Y = 0; Y < H; ++Y)
        for (int32_t X = 0; X < W; ++X) {
            // The frame is two rings of one pixel, so columns and rows 0, 1 and the last two are
            // compared and the rows inside are not.
            if (X >= 2 && X < W - 2 && Y >= 2 && Y < H - 2) continue;
            ASSERT_EQ(Pixel(List, X, Y),
                      StdTest::ScreenColor(StdTest::RingModel(Raised, W, H, X, Y, clMenu)))
                << X << "," << Y;
        }
    const Win::TRect First = List->RowScreenRect(0);
    const Win::TPoint Row = List->ScreenToClient(Win::Point(First.Left, First.Top));
    // Column 3 lies just inside the two-pixel frame, and one pixel below the row's top is within
    // the row, so this reads the row's background.
    EXPECT_EQ(Pixel(List, 3, Row.Y + 1), StdTest::ScreenColor(clHighlight));
    const Win::TRect Second = List->RowScreenRect(1);
    EXPECT_EQ(Pixel(List, 3, List->ScreenToClient(Win::Point(0, Second.Top)).Y + 1),
              StdTest::ScreenColor(clMenu));
    Press(Win::VK_ESCAPE);
    Press(Win::VK_ESCAPE);
    // The top edge of the item's ring ran through these pixels, so they show that leaving the bar
    // erased it.
    for (int32_t X = 0; X < 3; ++X)
        EXPECT_EQ(WindowPixel(File.Left + X, 0), StdTest::ScreenColor(clMenu)) << "at rest again";
}

TEST_F(MainMenu, ClosingTheDropDownRepaintsEverythingItCovered) {
    // Controls under and beside where the drop-down shows.
    auto* List = Add<TListBox>("L", 0, 0, 140, 120);
    for (const char* Line : {"First line of the list", "Second", "Third"})
        List->Items()->Add(Line);
    auto* Side = Add<TPanel>("P", 140, 0, 160, 120);
    Side->SetCaption("Panel beside the list");
    Add<TMemo>("M", 0, 120, 300, 60)->Lines()->Add("A memo under both");
    ShowFocused();
    Win::TRect R;
    Win::GetWindowRect(Form->Handle(), &R);
    // A reference to the live screen buffer, so each snapshot reads what is on the screen at that
    // moment.
    const Host::TPixelBuffer& Screen = Host::Screen().Buffer();
    // Copies the form's rectangle row by row. The mask drops the top byte, so only the colour is
    // compared.
    auto Snapshot = [&] {
        std::vector<uint32_t> Pixels;
        for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
            for (int32_t X = R.Left; X < R.Right; ++X)
                Pixels.push_back(reinterpret_cast<const uint32_t*>(Screen.Row(Y))[X] & 0xFFFFFF);
        return Pixels;
    };
    const std::vector<uint32_t> Before = Snapshot();
    Press(Win::VK_F10);
    Press(Win::VK_DOWN);
    ASSERT_NE(TMenuLoop::List(0), nullptr);
    // Without this check the comparison below would also pass if the drop-down had never been
    // drawn.
    ASSERT_NE(Snapshot(), Before) << "the drop-down shows over the form";
    Menu->CloseMenu();
    // Lets the pending paint messages be handled before the second snapshot.
    Application->ProcessMessages();
    const std::vector<uint32_t> After = Snapshot();
    const int32_t W = R.Right - R.Left;
    // Compared one by one so that a failure names the place: with a width of 300, index 605 is x =
    // 605 % 300 = 5 and y = 605 / 300 = 2.
    for (size_t I = 0; I < Before.size(); ++I)
        ASSERT_EQ(After[I], Before[I])
            << "form pixel " << static_cast<int32_t>(I) % W << "," << static_cast<int32_t>(I) / W;
}

// ---- the popup menu's sub-menus ----

TEST_F(MainMenu, ThePopupMenusSubMenusOpenToAnyDepth) {
    auto* Popup = new TPopupMenu(Form);
    Item(Popup->Items(), "Go", "&Go");
    TMenuItem* More = Item(Popup->Items(), "More", "&More");
    Item(Item(More, "Inner", "&Inner"), "Deepest", "D&eepest");
    A->SetPopupMenu(Popup);
    ShowFocused();
    Click(A, 20, 20, true);
    Run();
    // Drops the lines of the click that opened the popup.
    Log.clear();
    // No row is selected yet, so the first Down goes to Go and the second to More; Right then
    // opens More's list on its first row.
    Press(Win::VK_DOWN);
    Press(Win::VK_DOWN);
    Press(Win::VK_RIGHT);
    EXPECT_EQ(MenuState(), "popup > More > Inner");
    Press(Win::VK_RIGHT);
    EXPECT_EQ(MenuState(), "popup > More > Inner > Deepest");
    Press(Win::VK_LEFT);
    EXPECT_EQ(MenuState(), "popup > More > Inner");
    Press(Win::VK_LEFT);
    EXPECT_EQ(MenuState(), "popup > More") << "Left closes a sub-menu, and no further";
    // A popup has no bar to move along, so Left in its first list changes nothing.
    Press(Win::VK_LEFT);
    EXPECT_EQ(MenuState(), "popup > More");
    // The letters now repeat the way down that the arrows took, so More and Inner are clicked a
    // second time before Deepest is chosen; its accelerator is the e in "D&eepest".
    Press('M');
    Press('I');
    Press('E');
    EXPECT_EQ(Log,
              (Lines{"More click", "Inner click", "More click", "Inner click", "Deepest click"}));
    EXPECT_EQ(MenuState(), "closed");
}

// ---- the texts of the shortcuts ----

TEST(ShortCutText, ReadsAndWritesTheVclsTexts) {
    // The value of Ctrl+S is written out to pin the encoding: 16384 for Ctrl plus 83 for the
    // letter S.
    const std::pair<const char*, TShortCut> Cases[] = {
        {"Ctrl+S", 16467},
        {"Shift+Ctrl+N", scShift | scCtrl | 'N'},
        {"Alt+X", scAlt | 'X'},
        {"F5", F5},
        {"Shift+Del", scShift | Win::VK_DELETE},
        {"Ctrl+F12", scCtrl | F12},
        {"Alt+Enter", scAlt | Win::VK_RETURN},
        {"Ctrl+PgDn", scCtrl | Win::VK_NEXT},
        {"Shift+Ctrl+Alt+9", scShift | scCtrl | scAlt | '9'},
    };
    // Checked in both directions, so the texts must be spelled just as ShortCutToText writes them,
    // with the modifiers in the order Shift, Ctrl, Alt.
    for (const auto& [Text, Value] : Cases) {
        EXPECT_EQ(TextToShortCut(Text), Value) << Text;
        EXPECT_EQ(ShortCutToText(Value), Text) << Text;
    }
    EXPECT_EQ(TextToShortCut("ctrl+s"), 16467) << "any letter case";
    EXPECT_EQ(TextToShortCut(""), 0);
    // A modifier without a key, an unknown key name and two letters in place of one all give 0,
    // the value for no shortcut.
    EXPECT_EQ(TextToShortCut("Ctrl+"), 0);
    EXPECT_EQ(TextToShortCut("Ctrl+Banana"), 0);
    EXPECT_EQ(TextToShortCut("Ctrl+SS"), 0);
    EXPECT_EQ(ShortCutToText(0), "");
    EXPECT_EQ(ShortCut('S', TShiftState{ssCtrl}), 16467);
    // A single & only marks the accelerator and disappears, while a doubled one stands for a real
    // & and leaves one behind.
    EXPECT_EQ(StripHotkey("Save &As && Close"), "Save As & Close");
}

} // namespace
