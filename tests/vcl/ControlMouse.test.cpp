// Mouse input on controls: the handler sequence and parameters of presses, releases, clicks and
// double clicks, capture while a button is held, and disabled controls.
#include "InputFixture.h"
#include "common/CaseName.h"

namespace {

using CaseName::PrintTo;

using InputTest::TInputFixture;

// Controls on a form get window messages, and the order and parameters of the handler calls are
// compared with the fixture's Log. The table-driven test replays a list of steps against control
// A, with B beside it, so that a case can show which control a press or capture sends the mouse
// to. The fixed tests after it use the same fixture for disabled controls, focus on a press and
// the choice of cursor.
struct TMouseStep {
    Win::UINT Msg;
    int32_t X, Y; // in A's client area (outside it where negative or beyond 50 x 40)
    Win::WPARAM Keys;
};

struct TMouseCase {
    const char* Name;
    std::vector<TMouseStep> Steps;
    std::vector<std::string> Expected;
};

class ControlMouse : public TInputFixture, public ::testing::WithParamInterface<TMouseCase> {};

TEST_P(ControlMouse, GivesTheHandlerSequenceAndParameters) {
    auto* A = AddControl("A", 10, 10, 50, 40);
    AddControl("B", 100, 10, 50, 40);
    Show();
    for (const TMouseStep& Step : GetParam().Steps) {
        // Coordinates are relative to A even when the mouse is over B, so a case can move from one
        // control to the other in one system of numbers.
        Mouse(A, Step.Msg, Step.X, Step.Y, Step.Keys);
        Run();
    }
    EXPECT_EQ(Log, GetParam().Expected);
    // A capture left over would send later mouse input to the wrong control, so each case must end
    // with its buttons released.
    EXPECT_EQ(Win::GetCapture(), nullptr) << "every button is up again";
}

// B starts 90 pixels right of A at the same height. A's 120,11 is therefore B's 30,11, and a press
// at A's 95,6 reaches B as 5,6. While a button is held the pressed control keeps the mouse: the
// release at A's 5,6 is reported to B as -85,6, and neither control clicks. A click is logged
// before its release, and a double click before its second press, which carries D and gives no
// second click.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlMouse,
    ::testing::Values(
        TMouseCase{"Click",
                   {{Win::WM_LBUTTONDOWN, 5, 6, Win::MK_LBUTTON}, {Win::WM_LBUTTONUP, 7, 8, 0}},
                   {"A down L 5,6 [L]", "A click", "A up L 7,8 []"}},
        TMouseCase{
            "ReleasedOutsideGoesToTheCapturingControlWithoutAClick",
            {{Win::WM_LBUTTONDOWN, 5, 6, Win::MK_LBUTTON},
             {Win::WM_MOUSEMOVE, 120, 10, Win::MK_LBUTTON},
             {Win::WM_LBUTTONUP, 120, 10, 0},
             {Win::WM_MOUSEMOVE, 120, 11, 0}},
            {"A down L 5,6 [L]", "A move 120,10 [L]", "A up L 120,10 []", "B move 30,11 []"}},
        TMouseCase{"DoubleClick",
                   {{Win::WM_LBUTTONDOWN, 5, 6, Win::MK_LBUTTON},
                    {Win::WM_LBUTTONUP, 5, 6, 0},
                    {Win::WM_LBUTTONDBLCLK, 5, 6, Win::MK_LBUTTON},
                    {Win::WM_LBUTTONUP, 5, 6, 0}},
                   {"A down L 5,6 [L]", "A click", "A up L 5,6 []", "A dblclick",
                    "A down L 5,6 [LD]", "A up L 5,6 []"}},
        TMouseCase{"RightAndMiddleButtonsDoNotClick",
                   {{Win::WM_RBUTTONDOWN, 1, 2, Win::MK_RBUTTON},
                    {Win::WM_RBUTTONUP, 1, 2, 0},
                    {Win::WM_MBUTTONDOWN, 3, 4, Win::MK_MBUTTON | Win::MK_SHIFT},
                    {Win::WM_MBUTTONUP, 3, 4, Win::MK_SHIFT}},
                   {"A down R 1,2 [R]", "A up R 1,2 []", "A down M 3,4 [SM]", "A up M 3,4 [S]"}},
        TMouseCase{"ModifierKeysAndButtonsHeld",
                   {{Win::WM_MOUSEMOVE, 9, 9, Win::MK_CONTROL | Win::MK_SHIFT | Win::MK_RBUTTON}},
                   {"A move 9,9 [SCR]"}},
        TMouseCase{"PressOutsideAndReleaseOnTheControlIsNoClick",
                   {{Win::WM_LBUTTONDOWN, 95, 6, Win::MK_LBUTTON}, {Win::WM_LBUTTONUP, 5, 6, 0}},
                   {"B down L 5,6 [L]", "B up L -85,6 []"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TInputFixture, DisabledControlsAndTheirChildrenGetNoInput) {
    auto* Panel = AddControl("P", 10, 10, 100, 80);
    auto* Inner = AddControl("I", 10, 10, 30, 30, Panel);
    Show();
    Panel->SetEnabled(false);
    EXPECT_FALSE(Win::IsWindowEnabled(Panel->Handle()));
    // Only the panel was disabled; the inner control loses the focus through its parent.
    EXPECT_FALSE(Inner->CanFocus());
    // The braced list needs one element type, hence the casts to TControl; the loop casts back to
    // reach Handle().
    for (Vcl::TControl* C :
         {static_cast<Vcl::TControl*>(Panel), static_cast<Vcl::TControl*>(Inner)}) {
        // Sent straight to the windows, past the window system's own check.
        Win::SendMessageA(static_cast<Vcl::TWinControl*>(C)->Handle(), Win::WM_LBUTTONDOWN,
                          Win::MK_LBUTTON, Win::MAKELPARAM(2, 2));
        Win::SendMessageA(static_cast<Vcl::TWinControl*>(C)->Handle(), Win::WM_LBUTTONUP, 0,
                          Win::MAKELPARAM(2, 2));
        Win::SendMessageA(static_cast<Vcl::TWinControl*>(C)->Handle(), Win::WM_KEYDOWN, 'A', 1);
    }
    // The message after << is evaluated only on failure, when Log has an entry, so front() is not
    // called on an empty log.
    EXPECT_TRUE(Log.empty()) << Log.front();
    EXPECT_EQ(Win::GetCapture(), nullptr);

    Panel->SetEnabled(true);
    EXPECT_TRUE(Win::IsWindowEnabled(Panel->Handle()));
    // The full sequence after enabling shows that the swallowed press and release left no state
    // behind.
    Click(Inner, 2, 2);
    Run();
    EXPECT_EQ(Log, (std::vector<std::string>{"I down L 2,2 [L]", "I click", "I up L 2,2 []"}));
}

TEST_F(TInputFixture, APressFocusesAControlThatTakesTheFocus) {
    auto* A = AddControl("A", 10, 10, 50, 40);
    auto* B = AddControl("B", 100, 10, 50, 40);
    auto* C = AddControl("C", 200, 10, 50, 40);
    // C gets no tab stop, which is what sets it apart from A and B below.
    A->SetTabStop(true);
    B->SetTabStop(true);
    Show();
    EXPECT_TRUE(A->Focused()) << "activation focuses the first control in tab order";
    Click(C, 1, 1);
    Run();
    EXPECT_TRUE(A->Focused()) << "C does not take the focus";
    // Drops the entries of the activation and of C's click, so that the last comparison covers the
    // click on B alone.
    Log.clear();
    Click(B, 1, 1);
    Run();
    EXPECT_TRUE(B->Focused());
    EXPECT_EQ(Form->ActiveControl(), B);
    // The focus moves before the press is reported: A's exit and B's enter come ahead of B's down.
    EXPECT_EQ(Log, (std::vector<std::string>{"A exit", "B enter", "B down L 1,1 [L]", "B click",
                                             "B up L 1,1 []"}));
}

TEST_F(TInputFixture, TheCursorIsTheControlsOrItsParentsOrTheScreens) {
    auto* A = AddControl("A", 10, 10, 50, 40);
    auto* Inner = AddControl("I", 5, 5, 10, 10, A);
    Show();
    A->SetCursor(Vcl::crHandPoint);
    // Asks a control for its cursor as the system does: the window in wParam, the hit-test code
    // and the mouse message in the low and high halves of lParam. The cursor then set is read back
    // as a standard id.
    auto CursorOver = [](Vcl::TWinControl* C) {
        Win::SendMessageA(C->Handle(), Win::WM_SETCURSOR,
                          reinterpret_cast<Win::WPARAM>(C->Handle()),
                          Win::MAKELPARAM(Win::HTCLIENT, Win::WM_MOUSEMOVE));
        return Win::StandardCursorId(Win::GetCursor());
    };
    EXPECT_EQ(CursorOver(A), Win::IDC_HAND);
    EXPECT_EQ(CursorOver(Inner), Win::IDC_HAND) << "crDefault takes the parent's";
    Inner->SetCursor(Vcl::crCross);
    EXPECT_EQ(CursorOver(Inner), Win::IDC_CROSS);
    EXPECT_EQ(CursorOver(Form), Win::IDC_ARROW);
    Vcl::Screen->SetCursor(Vcl::crHourGlass);
    EXPECT_EQ(CursorOver(Inner), Win::IDC_WAIT) << "the screen's cursor wins";
    // crDefault on the screen lifts the override, and the crCross that Inner kept underneath shows
    // again.
    Vcl::Screen->SetCursor(Vcl::crDefault);
    EXPECT_EQ(CursorOver(Inner), Win::IDC_CROSS);
}

} // namespace
