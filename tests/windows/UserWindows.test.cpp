// Window creation, destruction, geometry, visibility and activation.
#include "UserTestSupport.h"

namespace {

using namespace UserTest;
using Win::HWND;

// Checks the life of a window through the messages its procedure records and the answers of the
// query functions. Most tests make windows with Make, clear the record, do one thing and compare
// what was heard, in order. Where a message's LPARAM matters, a handler in Answer reads it during
// the call and returns false, so that default handling still follows. The system colours at the
// end need no window and use no fixture.
class UserWindowsTest : public UserTestBase {};

TEST_F(UserWindowsTest, CreationSendsNcCreateAndCreateWithTheParameters) {
    int Tag = 0;
    void* SeenParam = nullptr;
    Answer() = [&](HWND, Win::UINT M, Win::WPARAM, Win::LPARAM LP, Win::LRESULT&) {
        if (M == Win::WM_CREATE)
            SeenParam = reinterpret_cast<Win::CREATESTRUCTA*>(LP)->lpCreateParams;
        return false;
    };
    // Called directly because Make passes no creation parameter. The class was registered as
    // "UserTestWindow".
    HWND W = Win::CreateWindowExA(0, "usertestwindow", "t", 0, 1, 2, 30, 40, nullptr, nullptr,
                                  nullptr, &Tag);
    ASSERT_NE(W, nullptr) << "class names ignore case";
    EXPECT_EQ(SeenParam, &Tag);
    EXPECT_EQ(MessagesOf(W), (std::vector<Win::UINT>{Win::WM_NCCREATE, Win::WM_CREATE}));
    Win::TRect R;
    EXPECT_TRUE(Win::GetWindowRect(W, &R));
    // Right and bottom are position plus size: 1 + 30 = 31 and 2 + 40 = 42.
    EXPECT_EQ(R, Win::Rect(1, 2, 31, 42));
    EXPECT_FALSE(Win::IsWindowVisible(W));
    // Make did not create this window, so the fixture will not destroy it, and its count of
    // windows left behind would fail.
    Win::DestroyWindow(W);
}

TEST_F(UserWindowsTest, CreationFailsCleanly) {
    // Only WM_CREATE is answered; WM_NCCREATE still goes to the default procedure, so creation
    // fails at its second step.
    Answer() = [](HWND, Win::UINT M, Win::WPARAM, Win::LPARAM, Win::LRESULT& R) {
        if (M != Win::WM_CREATE) return false;
        R = -1;
        return true;
    };
    EXPECT_EQ(Make(nullptr, Win::Bounds(0, 0, 10, 10)), nullptr) << "WM_CREATE answered -1";
    // Without this the handler would stay in place, and the next calls could fail for the wrong
    // reason.
    Answer() = nullptr;
    EXPECT_EQ(Win::CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                   nullptr),
              nullptr);
    EXPECT_EQ(Win::CreateWindowExA(0, "UserTestWindow", "", Win::WS_CHILD, 0, 0, 1, 1, nullptr,
                                   nullptr, nullptr, nullptr),
              nullptr)
        << "a child needs a parent";
    Win::WNDCLASSA NoProc;
    NoProc.lpszClassName = "NoProc";
    EXPECT_EQ(Win::RegisterClassA(&NoProc), 0);
    Win::WNDCLASSA Again;
    Again.lpfnWndProc = &RecordingProc;
    Again.lpszClassName = "USERTESTWINDOW";
    EXPECT_EQ(Win::RegisterClassA(&Again), 0) << "the name is taken";
}

TEST_F(UserWindowsTest, DestroySendsDestroyParentFirstAndFreesChildrenFirst) {
    HWND Parent = Make(nullptr, Win::Bounds(0, 0, 100, 100));
    HWND Child = Make(Parent, Win::Bounds(10, 10, 20, 20));
    // Left in the queue on purpose: it must be gone once the child is destroyed.
    Win::PostMessageA(Child, Win::WM_USER, 0, 0);
    Heard().clear();
    EXPECT_TRUE(Win::DestroyWindow(Parent));
    // WM_DESTROY goes down from parent to child and WM_NCDESTROY comes back up, so a parent can
    // still reach its children while it handles WM_DESTROY.
    EXPECT_EQ(Heard(), (std::vector<TRecord>{{Parent, Win::WM_DESTROY, 0},
                                             {Child, Win::WM_DESTROY, 0},
                                             {Child, Win::WM_NCDESTROY, 0},
                                             {Parent, Win::WM_NCDESTROY, 0}}));
    EXPECT_FALSE(Win::IsWindow(Child));
    Win::MSG Msg;
    EXPECT_FALSE(Win::PeekMessageA(&Msg, nullptr, Win::WM_USER, Win::WM_USER, Win::PM_REMOVE))
        << "messages posted to a destroyed window are dropped";
}

TEST_F(UserWindowsTest, StaleHandlesAreRefused) {
    HWND W = Make(nullptr, Win::Bounds(0, 0, 10, 10));
    Win::DestroyWindow(W);
    Win::TRect R;
    Win::POINT P;
    Win::PAINTSTRUCT PS;
    // The fixture relies on this refusal: it destroys every top-level window from Make again at
    // the end, even those a test has destroyed.
    EXPECT_FALSE(Win::DestroyWindow(W));
    EXPECT_FALSE(Win::ShowWindow(W, Win::SW_SHOW));
    EXPECT_FALSE(Win::SetWindowPos(W, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(Win::GetClientRect(W, &R));
    EXPECT_FALSE(Win::ClientToScreen(W, &P));
    EXPECT_FALSE(Win::PostMessageA(W, Win::WM_USER, 0, 0));
    EXPECT_EQ(Win::SendMessageA(W, Win::WM_USER, 0, 0), 0);
    EXPECT_FALSE(Win::InvalidateRect(W, nullptr, Win::TRUE));
    EXPECT_EQ(Win::BeginPaint(W, &PS), nullptr);
    EXPECT_EQ(Win::GetDC(W), nullptr);
    // A destroyed window is no parent either, so no child is made.
    EXPECT_EQ(Win::CreateWindowExA(0, "UserTestWindow", "", Win::WS_CHILD, 0, 0, 1, 1, W, nullptr,
                                   nullptr, nullptr),
              nullptr);
}

TEST_F(UserWindowsTest, ChildPositionsAddUpToScreenCoordinates) {
    HWND Top = Make(nullptr, Win::Bounds(100, 50, 300, 200));
    HWND Child = Make(Top, Win::Bounds(10, 20, 100, 100));
    HWND Grandchild = Make(Child, Win::Bounds(5, 6, 10, 10));
    Win::POINT P{1, 2};
    ASSERT_TRUE(Win::ClientToScreen(Grandchild, &P));
    // Each level adds its offset: x is 1 + 5 + 10 + 100 = 116 and y is 2 + 6 + 20 + 50 = 78.
    EXPECT_EQ(P, Win::Point(116, 78));
    ASSERT_TRUE(Win::ScreenToClient(Grandchild, &P));
    EXPECT_EQ(P, Win::Point(1, 2));
    Win::TRect R;
    Win::GetClientRect(Child, &R);
    EXPECT_EQ(R, Win::Rect(0, 0, 100, 100));
    Win::GetWindowRect(Child, &R);
    EXPECT_EQ(R, Win::Bounds(110, 70, 100, 100));
    EXPECT_EQ(Win::GetParent(Grandchild), Child);
}

TEST_F(UserWindowsTest, WindowPosChangedCarriesWhatChanged) {
    HWND W = Make(nullptr, Win::Bounds(0, 0, 50, 50));
    std::vector<Win::UINT> Flags;
    // The WINDOWPOS is read while the message is being handled, and only its flags are kept. Each
    // change below adds one entry to Flags, so the indices checked at the end follow the order of
    // the calls.
    Answer() = [&](HWND, Win::UINT M, Win::WPARAM, Win::LPARAM LP, Win::LRESULT&) {
        if (M == Win::WM_WINDOWPOSCHANGED)
            Flags.push_back(reinterpret_cast<Win::WINDOWPOS*>(LP)->flags);
        return false;
    };
    constexpr Win::UINT Fixed = Win::SWP_NOMOVE | Win::SWP_NOSIZE;
    Win::ShowWindow(W, Win::SW_SHOWNA);
    Win::ShowWindow(W, Win::SW_SHOWNA); // already visible: not reported as showing
    Win::MoveWindow(W, 5, 5, 50, 50, Win::TRUE);
    // Clears the messages only; Flags keeps its three entries, so the next call fills Flags[3].
    Heard().clear();
    Win::MoveWindow(W, 5, 5, 60, 70, Win::TRUE);
    // No WM_MOVE comes, since the position stays at 5, 5.
    EXPECT_EQ(MessagesOf(W), (std::vector<Win::UINT>{Win::WM_WINDOWPOSCHANGING,
                                                     Win::WM_WINDOWPOSCHANGED, Win::WM_SIZE}));
    Win::ShowWindow(W, Win::SW_HIDE);
    // Two shows, a move, a resize and a hide: even the show that changed nothing sent its message.
    ASSERT_EQ(Flags.size(), 5u);
    EXPECT_EQ(Flags[0] & (Win::SWP_SHOWWINDOW | Fixed), Win::SWP_SHOWWINDOW | Fixed);
    EXPECT_EQ(Flags[1] & (Win::SWP_SHOWWINDOW | Win::SWP_HIDEWINDOW), 0u);
    EXPECT_EQ(Flags[2] & Fixed, Win::SWP_NOSIZE) << "moved only";
    EXPECT_EQ(Flags[3] & Fixed, Win::SWP_NOMOVE) << "sized only";
    EXPECT_NE(Flags[4] & Win::SWP_HIDEWINDOW, 0u);
    EXPECT_FALSE(Win::IsWindowVisible(W));
}

TEST_F(UserWindowsTest, VisibilityNeedsTheParentsToo) {
    HWND Top = Make(nullptr, Win::Bounds(0, 0, 50, 50));
    // The child has its own visible style from the start, but its parent is still hidden.
    HWND Child = Make(Top, Win::Bounds(0, 0, 10, 10), Win::WS_VISIBLE);
    EXPECT_FALSE(Win::IsWindowVisible(Child));
    Win::ShowWindow(Top, Win::SW_SHOWNA);
    EXPECT_TRUE(Win::IsWindowVisible(Child));
}

TEST_F(UserWindowsTest, ActivationGoesThroughTheApplicationAndTheWindows) {
    HWND Hidden = Make(nullptr, Win::Bounds(0, 0, 0, 0));
    HWND A = Make(nullptr, Win::Bounds(0, 0, 50, 50));
    HWND B = Make(nullptr, Win::Bounds(60, 0, 50, 50));
    // Takes the activation messages and empties the record, so that each check sees only what came
    // since the one before.
    auto Activation = [] {
        std::vector<TRecord> Result;
        for (const TRecord& R : Heard())
            if (R.Message == Win::WM_ACTIVATEAPP || R.Message == Win::WM_ACTIVATE)
                Result.push_back(R);
        Heard().clear();
        return Result;
    };
    Heard().clear();
    Win::ShowWindow(A, Win::SW_SHOW); // showing activates
    EXPECT_EQ(Win::GetActiveWindow(), A);
    // The application becomes active first, which every top-level window hears, even those never
    // shown; only then does A hear that it is the active window.
    EXPECT_EQ(Activation(), (std::vector<TRecord>{{A, Win::WM_ACTIVATEAPP, 1},
                                                  {B, Win::WM_ACTIVATEAPP, 1},
                                                  {Hidden, Win::WM_ACTIVATEAPP, 1},
                                                  {A, Win::WM_ACTIVATE, Win::WA_ACTIVE}}));
    // Activation stays within the application, so no WM_ACTIVATEAPP is sent: the old window hears
    // first, then the new one.
    Win::SetActiveWindow(B);
    EXPECT_EQ(Activation(), (std::vector<TRecord>{{A, Win::WM_ACTIVATE, Win::WA_INACTIVE},
                                                  {B, Win::WM_ACTIVATE, Win::WA_ACTIVE}}));
    // With no active window the application goes inactive: B hears it first, then all three
    // windows get WM_ACTIVATEAPP with 0.
    Win::SetActiveWindow(nullptr);
    EXPECT_EQ(Win::GetActiveWindow(), nullptr);
    std::vector<TRecord> Off = Activation();
    ASSERT_EQ(Off.size(), 4u);
    EXPECT_EQ(Off[0], (TRecord{B, Win::WM_ACTIVATE, Win::WA_INACTIVE}));
    // Which window comes when is left open here; only the message and its parameter are checked.
    for (size_t I = 1; I < 4; ++I)
        EXPECT_EQ(Off[I].Message, Win::WM_ACTIVATEAPP);
    for (size_t I = 1; I < 4; ++I)
        EXPECT_EQ(Off[I].WParam, 0u);
}

TEST_F(UserWindowsTest, DestroyingTheActiveWindowHandsActivationOn) {
    HWND A = Make(nullptr, Win::Bounds(0, 0, 50, 50));
    HWND B = Make(nullptr, Win::Bounds(0, 0, 50, 50));
    Win::ShowWindow(A, Win::SW_SHOW);
    Win::ShowWindow(B, Win::SW_SHOW);
    EXPECT_EQ(Win::GetActiveWindow(), B);
    Win::DestroyWindow(B);
    EXPECT_EQ(Win::GetActiveWindow(), A);
    Heard().clear();
    // No visible window is left to take over, so nothing is active afterwards.
    Win::DestroyWindow(A);
    EXPECT_EQ(Win::GetActiveWindow(), nullptr);
    EXPECT_EQ(MessagesOf(A)[0], Win::WM_WINDOWPOSCHANGING) << "hidden first";
}

TEST_F(UserWindowsTest, WindowTextAndUserData) {
    HWND W = Make(nullptr, Win::Bounds(0, 0, 5, 5));
    Win::SetWindowTextA(W, "Form1");
    char Buffer[4];
    // Four bytes hold three characters and the terminating zero, and the count returned leaves out
    // the zero. The stored text stays whole, as the length of 5 shows.
    EXPECT_EQ(Win::GetWindowTextA(W, Buffer, sizeof Buffer), 3);
    EXPECT_STREQ(Buffer, "For");
    EXPECT_EQ(Win::GetWindowTextLengthA(W), 5);
    // The call returns the value it replaces, which is 0 for a new window.
    EXPECT_EQ(Win::SetWindowLongPtrA(W, Win::GWLP_USERDATA, 77), 0);
    EXPECT_EQ(Win::GetWindowLongPtrA(W, Win::GWLP_USERDATA), 77);
}

// The desktop's colour scheme, its first and last index and the ones just outside it.
TEST(SystemColours, AnswerTheFixedSchemeAndZeroOutsideIt) {
    // A COLORREF keeps red in its lowest byte, so 0xE1FFFF is red 255, green 255 and blue 225, a
    // pale yellow. Black is 0 as well, so a result of 0 does not tell a bad index from a black
    // entry.
    const struct {
        int Index;
        Win::COLORREF Rgb;
    } Cases[] = {{0, 0xC0C0C0},
                 {Win::COLOR_WINDOW, 0xFFFFFF},
                 {Win::COLOR_WINDOWTEXT, 0x000000},
                 {Win::COLOR_BTNFACE, 0xC0C0C0},
                 {24, 0xE1FFFF},
                 {25, 0},
                 {-1, 0},
                 {1 << 30, 0}};
    for (const auto& C : Cases)
        EXPECT_EQ(Win::GetSysColor(C.Index), C.Rgb) << C.Index;
}

} // namespace
