// Mouse input: which window a move, press or wheel turn goes to, with which parameters; capture,
// double clicks, the cursor and click activation.
#include "UserInputSupport.h"

namespace {

using namespace UserTest;
using Win::HWND;
using Win::Input::TButton;

// Rectangles here are given as left, top, width and height, so a point in Top's client area is
// tied to a window by subtraction: (20, 30) in Top is (10, 20) in Enabled. Input calls only queue
// their messages; Run delivers them and returns what the windows heard, so a test puts its input
// in first and compares afterwards.
class UserMouseTest : public UserInputTest {
protected:
    // A top-level window at (100, 50) with children side by side: an enabled one, a disabled
    // one holding an enabled child, a hidden one; and an enabled one under the disabled one.
    UserMouseTest() {
        Top = MakeShown(nullptr, Win::Bounds(100, 50, 300, 200));
        Enabled = MakeShown(Top, Win::Bounds(10, 10, 50, 50));
        Disabled = MakeShown(Top, Win::Bounds(100, 10, 50, 50), Win::WS_DISABLED);
        // Enabled in its own right; what keeps the mouse from it is the disabled parent.
        InDisabled = MakeShown(Disabled, Win::Bounds(0, 0, 20, 20));
        Hidden = Make(Top, Win::Bounds(200, 10, 50, 50));
        // Overlaps Disabled from (130, 40) to (150, 60) in Top's client area, so the point (140,
        // 50) lies in both.
        Below = MakeShown(Top, Win::Bounds(130, 40, 50, 50));
        // A sibling made later lies in front, so Disabled has to be raised over Below. Otherwise a
        // hit on their overlap would find Below first and would not show that a disabled window is
        // looked through.
        Win::SetWindowPos(Disabled, Win::HWND_TOP, 0, 0, 0, 0, Win::SWP_NOMOVE | Win::SWP_NOSIZE);
        // Takes up what making and raising the windows brought, so that a test comparing the whole
        // of Run starts from an empty record.
        Run();
    }
    HWND Top, Enabled, Disabled, InDisabled, Hidden, Below;
};

TEST_F(UserMouseTest, MovesGoToTheDeepestEnabledVisibleWindowInClientCoordinates) {
    const struct {
        const char* Name;
        int X, Y; // in Top's client area
        // Null when no window may hear of the move; otherwise ClientX and ClientY are relative to
        // this window.
        HWND Expected;
        int ClientX, ClientY;
    } Cases[] = {
        {"the top-level window", 5, 5, Top, 5, 5},
        {"a child", 20, 30, Enabled, 10, 20},
        {"a disabled child is passed over", 105, 15, Top, 105, 15},
        {"so is its child", 102, 12, Top, 102, 12},
        {"a window behind the disabled one gets it", 140, 50, Below, 10, 10},
        {"a hidden child is passed over", 210, 20, Top, 210, 20},
        {"outside: nobody", 300, 20, nullptr, 0, 0},
        {"left of the window: nobody", -1, 20, nullptr, 0, 0},
    };
    for (const auto& Case : Cases) {
        Win::Input::MouseMove(Top, Case.X, Case.Y);
        std::vector<TInputRecord> Expected;
        if (Case.Expected != nullptr)
            Expected.push_back(
                {Case.Expected, Win::WM_MOUSEMOVE, 0, ClientPoint(Case.ClientX, Case.ClientY)});
        // Only keeps the messages from the first number to the last, both included, which drops
        // the WM_SETCURSOR that comes along with a move. Without an expected window the list is
        // empty, so a move that reaches anyone fails the case.
        EXPECT_EQ(Only(Run(), Win::WM_MOUSEMOVE, Win::WM_MOUSEWHEEL), Expected) << Case.Name;
        Win::POINT Cursor;
        Win::GetCursorPos(&Cursor);
        // The cursor moves even when nobody hears of it: (-1, 20) in Top becomes (99, 70) on the
        // screen, just left of Top's edge at 100.
        EXPECT_EQ(Cursor, Win::Point(100 + Case.X, 50 + Case.Y)) << Case.Name;
        EXPECT_EQ(Win::WindowFromPoint(Cursor), Case.Expected) << Case.Name;
    }
    // A point in a child's client coordinates works too; screen coordinates without a window.
    Win::Input::MouseMove(Enabled, 1, 2);
    // 112 - 100 - 10 is 2 and 63 - 50 - 10 is 3. Both moves are put in before Run and both have to
    // arrive; they are not merged into one.
    Win::Input::MouseMove(nullptr, 112, 63);
    EXPECT_EQ(Only(Run(), Win::WM_MOUSEMOVE, Win::WM_MOUSEWHEEL),
              (std::vector<TInputRecord>{{Enabled, Win::WM_MOUSEMOVE, 0, ClientPoint(1, 2)},
                                         {Enabled, Win::WM_MOUSEMOVE, 0, ClientPoint(2, 3)}}));
    // A disabled top-level window takes nothing.
    Win::EnableWindow(Top, Win::FALSE);
    // The point lies over Enabled, so a disabled top-level window shuts off its enabled child as
    // well.
    Win::Input::MouseMove(Top, 20, 30);
    EXPECT_TRUE(Only(Run(), Win::WM_MOUSEMOVE, Win::WM_MOUSEWHEEL).empty());
}

TEST_F(UserMouseTest, ButtonsCarryTheirFlagsAndAPressAndReleaseInOneFrameBothArrive) {
    // Brings the cursor to the place of the presses, which then add no WM_MOUSEMOVE of their own.
    Win::Input::MouseMove(Top, 20, 30);
    // Shift is not released in this test, so MK_SHIFT stays up to the last message. The move
    // before it carries 0 although Run has not delivered it yet: the flags are those of the moment
    // the input is put in.
    Win::Input::Key(Win::VK_LSHIFT, 0, true, false, false);
    Win::Input::MouseButton(Top, 20, 30, TButton::Left, true);
    Win::Input::MouseButton(Top, 20, 30, TButton::Right, true);
    Win::Input::MouseButton(Top, 20, 30, TButton::Left, false);
    Win::Input::MouseButton(Top, 20, 30, TButton::Right, false);
    Win::Input::MouseButton(Top, 20, 30, TButton::Middle, true);
    Win::Input::MouseButton(Top, 20, 30, TButton::Middle, false);
    const Win::DWORD At = ClientPoint(10, 20);
    using namespace Win;
    // A button's flag is already in its own press and no longer in its own release: the left
    // release carries MK_RBUTTON because the right button is still down.
    EXPECT_EQ(Only(Run(), WM_MOUSEMOVE, WM_MOUSEWHEEL),
              (std::vector<TInputRecord>{
                  {Enabled, WM_MOUSEMOVE, 0, At},
                  {Enabled, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At},
                  {Enabled, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_SHIFT, At},
                  {Enabled, WM_LBUTTONUP, MK_RBUTTON | MK_SHIFT, At},
                  {Enabled, WM_RBUTTONUP, MK_SHIFT, At},
                  {Enabled, WM_MBUTTONDOWN, MK_MBUTTON | MK_SHIFT, At},
                  {Enabled, WM_MBUTTONUP, MK_SHIFT, At}}));
    // A press away from the cursor moves it there first.
    Win::Input::MouseButton(Top, 5, 6, TButton::Left, true);
    // The move goes ahead of the press, so it lacks MK_LBUTTON.
    EXPECT_EQ(Only(Run(), WM_MOUSEMOVE, WM_MOUSEWHEEL),
              (std::vector<TInputRecord>{
                  {Top, WM_MOUSEMOVE, MK_SHIFT, ClientPoint(5, 6)},
                  {Top, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, ClientPoint(5, 6)}}));
    // The high bit of the state means down, which makes the value negative; the last left press
    // has no release.
    EXPECT_LT(Win::GetKeyState(VK_LBUTTON), 0);
}

TEST_F(UserMouseTest, TheCaptureGetsEverythingUntilReleased) {
    // Returning false lets the default handling go on. W is the window that got the message, so
    // the press at (20, 30) makes Enabled the capture window.
    OnMessage = [](HWND W, Win::UINT M, Win::WPARAM, Win::LPARAM, Win::LRESULT&) {
        if (M == Win::WM_LBUTTONDOWN) Win::SetCapture(W);
        if (M == Win::WM_LBUTTONUP) Win::ReleaseCapture();
        return false;
    };
    Win::Input::MouseButton(Top, 20, 30, TButton::Left, true);
    // The capture begins when the press is delivered. Without Run here the moves below would be
    // put in before it and go by position instead.
    Run();
    EXPECT_EQ(Win::GetCapture(), Enabled);
    // Out of the child, out of the window, and released out there.
    Win::Input::MouseMove(Top, 5, 5);
    // Beyond Top's right and upper edges: 400 - 10 is 390 and -20 - 10 is -30, so both halves of
    // the parameter are signed.
    Win::Input::MouseMove(Top, 400, -20);
    Win::Input::MouseButton(Top, 400, -20, TButton::Left, false);
    Win::Input::MouseMove(Top, 5, 5);
    using namespace Win;
    // The range reaches up to WM_CAPTURECHANGED here. ReleaseCapture sends that message while the
    // release is being handled, hence its place before the last move, which is still waiting in
    // the queue then.
    EXPECT_EQ(Only(Run(), WM_MOUSEMOVE, WM_CAPTURECHANGED),
              (std::vector<TInputRecord>{{Enabled, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(-5, -5)},
                                         {Enabled, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(390, -30)},
                                         {Enabled, WM_LBUTTONUP, 0, ClientPoint(390, -30)},
                                         {Enabled, WM_CAPTURECHANGED, 0, 0},
                                         // posted while the capture held
                                         {Enabled, WM_MOUSEMOVE, 0, ClientPoint(-5, -5)}}));
    Win::Input::MouseMove(Top, 6, 6);
    const std::vector<TInputRecord> Free = Run();
    ASSERT_FALSE(Free.empty());
    // Looks at the last message alone, as a WM_SETCURSOR may come before the move. The target is
    // found by position again, and (6, 6) lies in no child.
    EXPECT_EQ(Free.back(), (TInputRecord{Top, WM_MOUSEMOVE, 0, ClientPoint(6, 6)}));
    // Disabling the capture window cancels its mode, which releases the capture.
    Win::SetCapture(Enabled);
    Run();
    Win::EnableWindow(Enabled, FALSE);
    // Checked before Run: the capture is gone by the time EnableWindow returns.
    EXPECT_EQ(Win::GetCapture(), nullptr);
    EXPECT_EQ(Run(), (std::vector<TInputRecord>{{Enabled, WM_CANCELMODE, 0, 0},
                                                {Enabled, WM_CAPTURECHANGED, 0, 0},
                                                {Enabled, WM_ENABLE, FALSE, 0}}));
}

// WM_CAPTURECHANGED goes to the window that loses the capture, with the window that takes it;
// taking it again, or releasing it when nobody holds it, tells nobody anything.
TEST_F(UserMouseTest, OnlyTheWindowThatLosesTheCaptureHearsOfIt) {
    using namespace Win;
    // SetCapture returns the window that held the capture before, so the repeated call answers
    // Enabled itself.
    EXPECT_EQ(SetCapture(Enabled), nullptr);
    EXPECT_EQ(SetCapture(Enabled), Enabled);
    EXPECT_EQ(Run(), std::vector<TInputRecord>{});
    EXPECT_EQ(SetCapture(Below), Enabled);
    EXPECT_EQ(SetCapture(Below), Below);
    EXPECT_EQ(GetCapture(), Below);
    ReleaseCapture();
    // Finds no holder, and must add no record after the one for Below.
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    // The new holder comes in the message's second parameter. The handle is cut to 32 bits to
    // compare with what the record keeps.
    const auto ToBelow = static_cast<DWORD>(reinterpret_cast<LPARAM>(Below));
    EXPECT_EQ(Run(), (std::vector<TInputRecord>{{Enabled, WM_CAPTURECHANGED, 0, ToBelow},
                                                {Below, WM_CAPTURECHANGED, 0, 0}}));
}

TEST_F(UserMouseTest, SetCursorGoesToTheWindowAndItsParentsBeforeTheMessage) {
    using namespace Win;
    const HCURSOR Arrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW));
    const HCURSOR Cross = LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_CROSS));
    // Starts with no cursor, so that the arrow found below must have been set by the handling of
    // the move.
    SetCursor(nullptr);
    Input::MouseMove(Top, 20, 30);
    // The low word is the part of the window that was hit, the high word the mouse message that
    // raised the question.
    const auto Asked = static_cast<DWORD>(MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // Stays the window under the mouse even when its parent is asked, so both records carry
    // Enabled.
    const auto ForEnabled = reinterpret_cast<WPARAM>(Enabled);
    EXPECT_EQ(Run(), (std::vector<TInputRecord>{{Enabled, WM_SETCURSOR, ForEnabled, Asked},
                                                {Top, WM_SETCURSOR, ForEnabled, Asked},
                                                {Enabled, WM_MOUSEMOVE, 0, ClientPoint(10, 20)}}));
    EXPECT_EQ(GetCursor(), Arrow) << "DefWindowProc's cursor";

    // A parent that sets its own cursor answers TRUE, and the child's default leaves it.
    OnMessage = [&](HWND W, UINT M, WPARAM, LPARAM, LRESULT& Result) {
        // Enabled's own question is left to the default handling, which asks the parent before it
        // sets a cursor itself.
        if (M != WM_SETCURSOR || W != Top) return false;
        SetCursor(Cross);
        // TRUE tells the child's default handling that the cursor is settled; without it the arrow
        // would replace the cross.
        Result = TRUE;
        return true;
    };
    Input::MouseButton(Top, 20, 30, Input::TButton::Left, true);
    const auto Pressed = static_cast<DWORD>(MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(Run(), (std::vector<TInputRecord>{
                         {Enabled, WM_SETCURSOR, ForEnabled, Pressed},
                         {Top, WM_SETCURSOR, ForEnabled, Pressed},
                         {Enabled, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(10, 20)}}));
    EXPECT_EQ(GetCursor(), Cross);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_CROSS);
    // A program's own mouse message is no movement of the mouse.
    PostMessageA(Enabled, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(Run(), (std::vector<TInputRecord>{{Enabled, WM_MOUSEMOVE, 0, 0}}));
}

TEST_F(UserMouseTest, APressOnAnInactiveWindowActivatesItFirstUnlessItRefuses) {
    using namespace Win;
    // Lies clear of Top, which ends at x = 400 on the screen, so the clicks below cannot meet it.
    HWND Other = MakeShown(nullptr, Bounds(500, 50, 100, 100));
    const struct {
        const char* Name;
        // Zero can serve as the marker because no MA_ value is 0; they start with MA_ACTIVATE at
        // 1.
        LRESULT Answer; // 0: left to DefWindowProc
        bool Activated;
        bool PressArrives;
    } Cases[] = {
        {"DefWindowProc activates", 0, true, true},
        {"MA_ACTIVATEANDEAT", MA_ACTIVATEANDEAT, true, false},
        {"MA_NOACTIVATE", MA_NOACTIVATE, false, true},
        {"MA_NOACTIVATEANDEAT", MA_NOACTIVATEANDEAT, false, false},
    };
    for (const auto& Case : Cases) {
        // Puts the cursor in place beforehand, so that the press brings no move and
        // WM_MOUSEACTIVATE is the first message heard.
        Input::MouseMove(Top, 20, 30);
        // Top may still be active from the case before; the click has something to change only
        // when another window is active.
        SetActiveWindow(Other);
        Run();
        OnMessage = [&](HWND, UINT M, WPARAM, LPARAM, LRESULT& Result) {
            if (M != WM_MOUSEACTIVATE || Case.Answer == 0) return false;
            Result = Case.Answer;
            return true;
        };
        Input::MouseButton(Top, 20, 30, Input::TButton::Left, true);
        Input::MouseButton(Top, 20, 30, Input::TButton::Left, false);
        const std::vector<TInputRecord> Heard = Run();
        ASSERT_FALSE(Heard.empty()) << Case.Name;
        // The child under the mouse is asked, while the first parameter names the top-level window
        // that would be activated.
        EXPECT_EQ(Heard.front(),
                  (TInputRecord{Enabled, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Top),
                                static_cast<DWORD>(MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN))}))
            << Case.Name;
        EXPECT_EQ(GetActiveWindow(), Case.Activated ? Top : Other) << Case.Name;
        // Searched for anywhere in the record, as its place among the other activation messages is
        // not part of the check. WA_CLICKACTIVE tells activation by the mouse from activation by a
        // call, and the last parameter is the window that loses it.
        const bool ClickActivated =
            std::find(Heard.begin(), Heard.end(),
                      TInputRecord{Top, WM_ACTIVATE, WA_CLICKACTIVE,
                                   static_cast<DWORD>(reinterpret_cast<LPARAM>(Other))}) !=
            Heard.end();
        EXPECT_EQ(ClickActivated, Case.Activated) << Case.Name;
        // The range leaves out moves. When the press is eaten, WM_LBUTTONUP is the first button
        // message left.
        const std::vector<TInputRecord> Buttons = Only(Heard, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK);
        ASSERT_FALSE(Buttons.empty()) << Case.Name;
        EXPECT_EQ(Buttons.front().Message, Case.PressArrives ? WM_LBUTTONDOWN : WM_LBUTTONUP)
            << Case.Name << ": the release arrives either way";
        // The handler refers to locals of this test, so it must not stay in place after they are
        // gone.
        OnMessage = nullptr;
    }
}

TEST_F(UserMouseTest, DoubleClicksNeedTheClassStyleAndComeWithinTimeAndDistance) {
    HWND Clicky = MakeDoubleClicking(Top, Win::Bounds(10, 100, 80, 80));
    using namespace Win;
    const struct {
        const char* Name;
        HWND Window;
        uint32_t Later; // ms after the first press
        // Offset of the second press. Two pixels to a side still count as the same place, three do
        // not.
        int DX, DY;
        TButton First, Second;
        UINT Expected;
    } Cases[] = {
        {"at once", Clicky, 0, 0, 0, TButton::Left, TButton::Left, WM_LBUTTONDBLCLK},
        {"at the double-click time", Clicky, 500, 0, 0, TButton::Left, TButton::Left,
         WM_LBUTTONDBLCLK},
        {"after it", Clicky, 501, 0, 0, TButton::Left, TButton::Left, WM_LBUTTONDOWN},
        {"two pixels away each way", Clicky, 100, 2, -2, TButton::Left, TButton::Left,
         WM_LBUTTONDBLCLK},
        {"three pixels away", Clicky, 100, 3, 0, TButton::Left, TButton::Left, WM_LBUTTONDOWN},
        {"another button", Clicky, 100, 0, 0, TButton::Left, TButton::Right, WM_RBUTTONDOWN},
        {"the right button", Clicky, 100, 0, 0, TButton::Right, TButton::Right, WM_RBUTTONDBLCLK},
        {"the middle button", Clicky, 100, 0, 0, TButton::Middle, TButton::Middle,
         WM_MBUTTONDBLCLK},
        {"a class without CS_DBLCLKS", Enabled, 0, 0, 0, TButton::Left, TButton::Left,
         WM_LBUTTONDOWN},
    };
    for (const auto& Case : Cases) {
        Forget();
        // Takes the last press of the case before out of reach. "after it" ends in a plain press,
        // which could otherwise pair with the first press of the next case and make that the
        // double click.
        Clock.Clock().Advance(10000);
        POINT At = Point(15, 15);
        ClientToScreen(Case.Window, &At);
        // By way of the screen, (15, 15) in Clicky becomes (125, 165) and then (25, 115) in Top.
        ScreenToClient(Top, &At);
        Input::MouseButton(Top, At.X, At.Y, Case.First, true);
        Input::MouseButton(Top, At.X, At.Y, Case.First, false);
        // Time passes although nothing has been delivered yet: what counts is the clock when each
        // press is put in, not when Run hands it over.
        Clock.Clock().Advance(Case.Later);
        Input::MouseButton(Top, At.X + Case.DX, At.Y + Case.DY, Case.Second, true);
        const std::vector<TInputRecord> Presses = Only(Run(), WM_LBUTTONDOWN, WM_MBUTTONDBLCLK);
        // The first press, its release, and the second press, which is not released. A move
        // brought by DX and DY lies below the range.
        ASSERT_EQ(Presses.size(), 3u) << Case.Name;
        EXPECT_EQ(Presses.back().Message, Case.Expected) << Case.Name;
        EXPECT_EQ(Presses.back().Window, Case.Window) << Case.Name;
    }
    // The third press of a quick triple click is a press again.
    Forget();
    // A double click uses up both of its presses, so the third has no partner and starts anew.
    for (int I = 0; I < 3; ++I) {
        Input::MouseButton(Clicky, 5, 5, TButton::Left, true);
        Input::MouseButton(Clicky, 5, 5, TButton::Left, false);
    }
    std::vector<UINT> Presses;
    // WM_LBUTTONUP lies between the two press messages by number, so the range lets it in and the
    // loop has to drop it.
    for (const TInputRecord& R : Only(Run(), WM_LBUTTONDOWN, WM_LBUTTONDBLCLK))
        if (R.Message != WM_LBUTTONUP) Presses.push_back(R.Message);
    EXPECT_EQ(Presses, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(UserMouseTest, TheWheelGoesToTheFocusWithScreenCoordinates) {
    using namespace Win;
    const struct {
        const char* Name;
        HWND Focus;
        int Delta;
        HWND Expected;
    } Cases[] = {
        {"the focus, away from the person", Enabled, WHEEL_DELTA, Enabled},
        {"towards the person", Below, -2 * WHEEL_DELTA, Below},
        {"no focus: the active window", nullptr, WHEEL_DELTA, Top},
        {"a disabled focus: nobody", InDisabled, WHEEL_DELTA, nullptr},
    };
    for (const auto& Case : Cases) {
        // InDisabled is itself enabled and counts as disabled through its parent. The turn is then
        // dropped, not handed on to the active window.
        SetFocus(Case.Focus);
        // Over neither window that gets the focus and the wheel: Enabled ends before x = 60 and
        // Below starts at 130.
        Input::MouseMove(Top, 60, 70);
        Run();
        Input::MouseWheel(Top, 60, 70, Case.Delta);
        // The point is on the screen, (60 + 100, 70 + 50), though ClientPoint packs it. The turn
        // sits in the high word as a signed 16-bit number: -240 becomes 0xFF10.
        std::vector<TInputRecord> Expected;
        if (Case.Expected != nullptr)
            Expected.push_back({Case.Expected, WM_MOUSEWHEEL,
                                MAKEWPARAM(0, static_cast<WORD>(static_cast<int16_t>(Case.Delta))),
                                ClientPoint(160, 120)});
        EXPECT_EQ(Only(Run(), WM_MOUSEWHEEL, WM_MOUSEWHEEL), Expected) << Case.Name;
        if (Case.Expected != nullptr) {
            // Reading the turn back has to restore its sign as well.
            EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Expected[0].WParam), Case.Delta) << Case.Name;
        }
    }
}

} // namespace
