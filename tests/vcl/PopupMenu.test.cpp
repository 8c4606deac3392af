// Popup menus: opened by a right click on a control, chosen with the mouse or the keys, and
// cancelled with Esc or a click elsewhere.
#include "InputFixture.h"
#include "common/CaseName.h"

#include <flipbook/platform/vcl/Menus.h>

namespace {

using CaseName::PrintTo;

enum class TMenuStepKind { ClickRow, ClickOutside, Key };

// Value is a row index from 0 to 3 for ClickRow and a virtual key for Key; ClickOutside ignores
// it.
struct TMenuStep {
    TMenuStepKind Kind;
    int32_t Value; // the row (Go, the separator, Off, Mark) or the key
};

// Expected is the whole log from the opening right click on, so each case begins with A's down and
// up and "popup"; what the steps add comes after.
struct TMenuCase {
    const char* Name;
    std::vector<TMenuStep> Steps;
    std::vector<std::string> Expected;
    bool OpenAtTheEnd;
};

class PopupMenu : public InputTest::TInputFixture, public ::testing::WithParamInterface<TMenuCase> {
protected:
    // Row 0 is Go, 1 the separator, 2 Off and 3 Mark. The steps and RowPoint count on this order,
    // so a new item affects both.
    PopupMenu() {
        Menu = new Vcl::TPopupMenu(Form);
        Menu->SetOnPopup([this](Vcl::TObject*) { Log.push_back("popup"); });
        for (const char* Caption : {"Go", "-", "Off", "Mark"}) {
            auto* Item = new Vcl::TMenuItem(Form);
            Item->SetCaption(Caption);
            Item->SetOnClick(
                [this, Item](Vcl::TObject*) { Log.push_back(Item->Caption() + " chosen"); });
            Menu->Items()->Add(Item);
        }
        Menu->Items()->Items(2)->SetEnabled(false);
        Menu->Items()->Items(3)->SetChecked(true);
    }

    // The middle of a row of the open menu, in its window's client area.
    Win::TPoint RowPoint(int32_t Row) {
        // The menu must be open, as its window is measured. Two border pixels above and below and
        // the 7 of the separator are taken off, and three items share the rest. A client height of
        // 68 gives items of 19 and tops of 2, 21, 28 and 47, so row 3 is clicked at 47 + 9 = 56.
        // Row must be 0 to 3, as it indexes both arrays.
        Win::TRect R;
        Win::GetClientRect(Menu->PopupWindow()->Handle(), &R);
        const int32_t ItemHeight = (R.Bottom - 4 - 7) / 3; // three items and a separator
        const int32_t Tops[] = {2, 2 + ItemHeight, 9 + ItemHeight, 9 + 2 * ItemHeight};
        const int32_t Heights[] = {ItemHeight, 7, ItemHeight, ItemHeight};
        return Win::Point(R.Right / 2, Tops[Row] + Heights[Row] / 2);
    }

    Vcl::TPopupMenu* Menu = nullptr;
};

TEST_P(PopupMenu, OpensOnARightClickAndChoosesOrCancels) {
    auto* A = AddControl("A", 10, 10, 100, 100);
    A->SetPopupMenu(Menu);
    Show();
    LogMoves = false;
    Click(A, 30, 40, true);
    Run();
    ASSERT_EQ(Vcl::TPopupMenu::OpenMenu(), Menu);
    // Kept from the open menu, so that the same window can still be asked for its visibility after
    // the steps have closed it.
    Win::HWND Window = Menu->PopupWindow()->Handle();
    EXPECT_TRUE(Win::IsWindowVisible(Window));
    Win::TRect R;
    Win::GetWindowRect(Window, &R);
    EXPECT_EQ(Win::Point(R.Left, R.Top), A->ClientToScreen(Win::Point(30, 40))) << "at the mouse";
    EXPECT_EQ(Menu->PopupComponent(), A);
    // With the capture, the menu's window also gets clicks made outside it, which is how a click
    // elsewhere can cancel it.
    EXPECT_EQ(Win::GetCapture(), Window);

    for (const TMenuStep& Step : GetParam().Steps) {
        switch (Step.Kind) {
        case TMenuStepKind::ClickRow: {
            const Win::TPoint At = RowPoint(Step.Value);
            Click(Menu->PopupWindow(), At.X, At.Y);
            break;
        }
        case TMenuStepKind::ClickOutside:
            Click(Form, 250, 150);
            break;
        case TMenuStepKind::Key:
            KeyDown(static_cast<int>(Step.Value));
            break;
        }
        // Each step is finished before the next: the second ClickRow of the last case needs the
        // menu still open to find its row.
        Run();
    }
    EXPECT_EQ(Log, GetParam().Expected);
    EXPECT_EQ(Vcl::TPopupMenu::OpenMenu() == Menu, GetParam().OpenAtTheEnd);
    EXPECT_EQ(Win::IsWindowVisible(Window) != Win::FALSE, GetParam().OpenAtTheEnd);
    if (!GetParam().OpenAtTheEnd) {
        EXPECT_EQ(Win::GetCapture(), nullptr);
    }
}

using K = TMenuStepKind;

// Up with nothing selected starts from the bottom, at Mark. If the separator counted as a stop,
// three Downs would reach only Off, which is disabled, and Return would log nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupMenu,
    ::testing::Values(TMenuCase{"ChosenWithTheMouse",
                                {{K::ClickRow, 0}},
                                {"A down R 30,40 [R]", "A up R 30,40 []", "popup", "Go chosen"},
                                false},
                      TMenuCase{"ChosenWithTheKeys",
                                {{K::Key, Win::VK_UP}, {K::Key, Win::VK_RETURN}},
                                {"A down R 30,40 [R]", "A up R 30,40 []", "popup", "Mark chosen"},
                                false},
                      TMenuCase{"TheArrowsPassTheSeparator",
                                {{K::Key, Win::VK_DOWN},
                                 {K::Key, Win::VK_DOWN},
                                 {K::Key, Win::VK_DOWN},
                                 {K::Key, Win::VK_RETURN}},
                                {"A down R 30,40 [R]", "A up R 30,40 []", "popup", "Mark chosen"},
                                false},
                      TMenuCase{"CancelledWithEscape",
                                {{K::Key, Win::VK_ESCAPE}},
                                {"A down R 30,40 [R]", "A up R 30,40 []", "popup"},
                                false},
                      // The click that closes the menu goes nowhere else.
                      TMenuCase{"CancelledByAClickElsewhere",
                                {{K::ClickOutside, 0}},
                                {"A down R 30,40 [R]", "A up R 30,40 []", "popup"},
                                false},
                      TMenuCase{"ASeparatorOrADisabledItemIsNoChoice",
                                {{K::ClickRow, 1}, {K::ClickRow, 2}},
                                {"A down R 30,40 [R]", "A up R 30,40 []", "popup"},
                                true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(PopupMenu, StaysOnTheScreen) {
    Show();
    // Only 5 pixels are left to the right and below, so the menu has to shift left and up until
    // its far edges meet the screen's.
    Menu->Popup(Host::Screen().Width() - 5, Host::Screen().Height() - 5);
    Win::TRect R;
    Win::GetWindowRect(Menu->PopupWindow()->Handle(), &R);
    EXPECT_EQ(R.Right, Host::Screen().Width());
    EXPECT_EQ(R.Bottom, Host::Screen().Height());
    EXPECT_EQ(Log, (std::vector<std::string>{"popup"}));
    Menu->CloseMenu();
}

TEST_F(PopupMenu, AControlWithoutAMenuOpensItsParentsAndKeysWaitWhileAMenuIsOpen) {
    auto* Panel = AddControl("P", 10, 10, 100, 100);
    auto* Inner = AddControl("I", 10, 10, 20, 20, Panel);
    Inner->SetTabStop(true);
    Panel->SetPopupMenu(Menu);
    Show();
    // 5,5 of Inner is 15,15 of Panel. Inner has no menu, so the parent's is used, and
    // PopupComponent is the control whose menu it is, not the one clicked.
    Click(Inner, 5, 5, true);
    Run();
    EXPECT_EQ(Vcl::TPopupMenu::OpenMenu(), Menu);
    EXPECT_EQ(Menu->PopupComponent(), Panel);
    Log.clear();
    KeyDown('A');
    Type("a");
    Run();
    // Log.front() is evaluated only if the check fails, so it is not called on an empty log.
    EXPECT_TRUE(Log.empty()) << Log.front();
    // Menu points to nothing valid from here on, so the checks ask the class and Panel instead.
    delete Menu; // closes it, and the control forgets it
    EXPECT_EQ(Vcl::TPopupMenu::OpenMenu(), nullptr);
    EXPECT_EQ(Panel->PopupMenu(), nullptr);
    EXPECT_EQ(Win::GetCapture(), nullptr);
}

} // namespace
