// Keyboard input: key messages and their parameters, where they go, the key-state table,
// characters from text and from keyboard translation.
#include "UserInputSupport.h"

namespace {

using namespace UserTest;
using Win::HWND;

// Feeds scripted key presses and text into Win::Input, lets a message loop take what results, and
// compares the recorded messages and key states with tables of expected ones. Input is only queued
// when it is sent; Run() then translates and dispatches it and returns what the windows heard.
// GetAsyncKeyState changes as soon as input is sent, GetKeyState only as the messages are taken,
// so where a check stands relative to Run() matters. Held keys and the active window outlive a
// case, which is why table loops that leave keys held call Forget() and activate their window
// again.
struct TKeyEvent {
    int Key;
    bool Down;
    bool Repeat = false;
    // With 0 the scan code is found from the key, and the extended bit too: VK_LEFT alone gives
    // 0x4B, extended. An explicit 0x4B stands for the keypad's arrow, which is not extended.
    Win::UINT ScanCode = 0;
    // Needed where key and scan code cannot tell two keys apart, as with the keypad's Enter, which
    // shares 0x1C with the main one.
    bool Extended = false;
};

// Nothing is dispatched here, so a whole sequence is queued before the first handler runs.
void Send(const std::vector<TKeyEvent>& Events) {
    for (const TKeyEvent& E : Events)
        Win::Input::Key(E.Key, E.ScanCode, E.Down, E.Repeat, E.Extended);
}

struct TKeyCase {
    const char* Name;
    std::vector<TKeyEvent> Events;
    // Message, wParam and lParam; the test adds the window.
    std::vector<std::tuple<Win::UINT, Win::WPARAM, Win::DWORD>> Expected;
};

class UserKeyboardTest : public UserInputTest {};

TEST_F(UserKeyboardTest, KeysBecomeKeyMessagesWithTheirKeyData) {
    using namespace Win;
    // These flags land in the high word of lParam, above the repeat count of 1. For 'A' a press is
    // 0x001E0001, a repeat 0x401E0001 and a release 0xC01E0001. Up includes KF_REPEAT because a
    // release reports the key as previously down, even when its press was never seen.
    const WORD Prev = KF_REPEAT, Up = KF_UP | KF_REPEAT, Alt = KF_ALTDOWN, X = KF_EXTENDED;
    // Modifiers arrive under their generic code: the sides of Shift differ only in scan code (0x36
    // and 0x2A), those of Ctrl only in the extended bit. With Ctrl down as well, Alt makes no
    // system keys and its bit stays out of the key data.
    const TKeyCase Cases[] = {
        {"press, repeat, release",
         {{'A', true}, {'A', true, true}, {'A', false}},
         {{WM_KEYDOWN, 'A', KeyData(0x1E, 0)},
          {WM_KEYDOWN, 'A', KeyData(0x1E, Prev)},
          {WM_KEYUP, 'A', KeyData(0x1E, Up)}}},
        {"a release of a key held before the window had the input",
         {{'B', false}},
         {{WM_KEYUP, 'B', KeyData(0x30, Up)}}},
        {"a second release",
         {{'B', true}, {'B', false}, {'B', false}},
         {{WM_KEYDOWN, 'B', KeyData(0x30, 0)},
          {WM_KEYUP, 'B', KeyData(0x30, Up)},
          {WM_KEYUP, 'B', KeyData(0x30, Up)}}},
        {"an extended key",
         {{VK_LEFT, true}, {VK_LEFT, false}},
         {{WM_KEYDOWN, VK_LEFT, KeyData(0x4B, X)}, {WM_KEYUP, VK_LEFT, KeyData(0x4B, Up | X)}}},
        {"the keypad's arrow, with its own scan code",
         {{VK_LEFT, true, false, 0x4B, false}},
         {{WM_KEYDOWN, VK_LEFT, KeyData(0x4B, 0)}}},
        {"the keypad's Enter",
         {{VK_RETURN, true, false, 0, true}},
         {{WM_KEYDOWN, VK_RETURN, KeyData(0x1C, X)}, {WM_CHAR, 13, KeyData(0x1C, X)}}},
        {"the sides of the modifiers",
         {{VK_RSHIFT, true}, {VK_RCONTROL, true}, {VK_LCONTROL, true}, {VK_SHIFT, true}},
         {{WM_KEYDOWN, VK_SHIFT, KeyData(0x36, 0)},
          {WM_KEYDOWN, VK_CONTROL, KeyData(0x1D, X)},
          {WM_KEYDOWN, VK_CONTROL, KeyData(0x1D, 0)},
          {WM_KEYDOWN, VK_SHIFT, KeyData(0x2A, 0)}}},
        {"Alt makes system keys",
         {{VK_LMENU, true}, {'X', true}, {'X', false}, {VK_LMENU, false}},
         {{WM_SYSKEYDOWN, VK_MENU, KeyData(0x38, Alt)},
          {WM_SYSKEYDOWN, 'X', KeyData(0x2D, Alt)},
          {WM_SYSKEYUP, 'X', KeyData(0x2D, Alt | Up)},
          {WM_SYSKEYUP, VK_MENU, KeyData(0x38, Alt | Up)}}},
        {"a repeat and a release after Alt went up are not system keys",
         {{VK_LMENU, true}, {'X', true}, {VK_LMENU, false}, {'X', true, true}, {'X', false}},
         {{WM_SYSKEYDOWN, VK_MENU, KeyData(0x38, Alt)},
          {WM_SYSKEYDOWN, 'X', KeyData(0x2D, Alt)},
          {WM_SYSKEYUP, VK_MENU, KeyData(0x38, Alt | Up)},
          {WM_KEYDOWN, 'X', KeyData(0x2D, Prev)},
          {WM_KEYUP, 'X', KeyData(0x2D, Up)}}},
        {"F10 is a system key without Alt",
         {{VK_F10, true}, {VK_F10, false}},
         {{WM_SYSKEYDOWN, VK_F10, KeyData(0x44, 0)}, {WM_SYSKEYUP, VK_F10, KeyData(0x44, Up)}}},
        {"Ctrl with Alt (AltGr) types instead",
         {{VK_LCONTROL, true}, {VK_RMENU, true}, {'Q', true}},
         {{WM_KEYDOWN, VK_CONTROL, KeyData(0x1D, 0)},
          {WM_KEYDOWN, VK_MENU, KeyData(0x38, X)},
          {WM_KEYDOWN, 'Q', KeyData(0x10, 0)}}},
        {"codes outside 1..254 are ignored", {{0, true}, {255, true}, {-3, true}}, {}},
    };
    HWND Top = MakeShown(nullptr, Win::Bounds(0, 0, 50, 50));
    for (const TKeyCase& Case : Cases) {
        Forget();
        Win::SetActiveWindow(Top);
        // Clears away what the switch between cases caused. Forget() lets go of keys the last case
        // left held, and their releases would fall into the range compared below.
        Run();
        Send(Case.Events);
        std::vector<TInputRecord> Expected;
        for (const auto& [M, WP, LP] : Case.Expected)
            Expected.push_back({Top, M, WP, LP});
        // The range takes in WM_CHAR, so a key that types must list its character too, as the
        // keypad's Enter does.
        EXPECT_EQ(Only(Run(), WM_KEYDOWN, WM_SYSCHAR), Expected) << Case.Name;
    }
}

TEST_F(UserKeyboardTest, KeysGoToTheFocusOrAsSystemKeysToTheActiveWindow) {
    HWND Top = MakeShown(nullptr, Win::Bounds(0, 0, 100, 100));
    HWND Child = MakeShown(Top, Win::Bounds(10, 10, 50, 50));
    HWND Grandchild = MakeShown(Child, Win::Bounds(0, 0, 10, 10));
    // The expected records name their window, since the target is what differs between the cases.
    struct TCase {
        const char* Name;
        HWND Focus;
        bool DisableChild;
        std::vector<TInputRecord> Expected;
    } Cases[] = {
        {"the focus", Child, false, {{Child, Win::WM_KEYDOWN, 'A', KeyData(0x1E, 0)}}},
        {"no focus: the active window, as a system key",
         nullptr,
         false,
         {{Top, Win::WM_SYSKEYDOWN, 'A', KeyData(0x1E, 0)}}},
        {"a disabled focus window gets nothing", Child, true, {}},
        {"nor does the child of a disabled window", Grandchild, true, {}},
    };
    for (const TCase& Case : Cases) {
        Forget();
        Win::SetActiveWindow(Top);
        // Set after the activation, which may itself move the focus.
        Win::SetFocus(Case.Focus);
        // Set outright for each case, because Forget() does not enable windows again.
        Win::EnableWindow(Child, Case.DisableChild ? Win::FALSE : Win::TRUE);
        Run();
        Win::Input::Key('A', 0, true, false, false);
        EXPECT_EQ(Only(Run(), Win::WM_KEYDOWN, Win::WM_SYSCHAR), Case.Expected) << Case.Name;
        // The state is a signed 16-bit value whose top bit means down, so a held key reads as
        // negative.
        EXPECT_LT(Win::GetAsyncKeyState('A'), 0) << Case.Name << ": the key is down all the same";
    }
    // This also takes away the active window, so the press has neither a focus nor a fallback to
    // go to.
    Forget();
    Win::Input::Key('A', 0, true, false, false);
    EXPECT_TRUE(Only(Run(), Win::WM_KEYDOWN, Win::WM_SYSCHAR).empty()) << "nothing is active";
}

TEST_F(UserKeyboardTest, GetKeyStateFollowsTheMessagesAndGetAsyncKeyStateTheBackend) {
    HWND Top = MakeShown(nullptr, Win::Bounds(0, 0, 50, 50));
    std::vector<std::pair<Win::UINT, bool>> SeenByHandlers;
    OnMessage = [&](HWND, Win::UINT M, Win::WPARAM, Win::LPARAM, Win::LRESULT&) {
        if (M == Win::WM_KEYDOWN || M == Win::WM_KEYUP)
            SeenByHandlers.push_back({M, Win::GetKeyState('A') < 0});
        // False leaves the message to its usual handling; the handler only looks on.
        return false;
    };
    // A press and a release within one frame: both arrive, in order, and each handler sees the
    // key as it was when its message happened.
    Win::Input::Key('A', 0, true, false, false);
    Win::Input::Key('A', 0, false, false, false);
    // Before Run() the two views rest on different things: the async state has already seen press
    // and release, while GetKeyState has seen neither.
    EXPECT_EQ(Win::GetAsyncKeyState('A'), 0);
    EXPECT_EQ(Win::GetKeyState('A') & 0x8000, 0);
    Run();
    // The press handler sees the key down although the async state had it up before the loop
    // started.
    EXPECT_EQ(SeenByHandlers, (std::vector<std::pair<Win::UINT, bool>>{{Win::WM_KEYDOWN, true},
                                                                       {Win::WM_KEYUP, false}}));

    // Either side makes the generic modifier down; each side is its own key.
    Win::Input::Key(Win::VK_RSHIFT, 0, true, false, false);
    Win::Input::Key(Win::VK_LSHIFT, 0, true, false, false);
    Win::Input::Key(Win::VK_LSHIFT, 0, false, false, false);
    Run();
    // The right Shift is still held, so releasing the left one must not lift the generic key.
    EXPECT_LT(Win::GetKeyState(Win::VK_SHIFT), 0);
    EXPECT_LT(Win::GetKeyState(Win::VK_RSHIFT), 0);
    // Tested by sign and not against 0, because a press also flips the low bit and leaves it set
    // after the release.
    EXPECT_GE(Win::GetKeyState(Win::VK_LSHIFT), 0);
    Win::Input::Key(Win::VK_RSHIFT, 0, false, false, false);
    Run();
    EXPECT_GE(Win::GetKeyState(Win::VK_SHIFT), 0);

    // Every press toggles the low bit.
    const Win::SHORT Before = Win::GetKeyState(Win::VK_CAPITAL) & 1;
    Win::Input::Key(Win::VK_CAPITAL, 0, true, false, false);
    Win::Input::Key(Win::VK_CAPITAL, 0, false, false, false);
    Run();
    EXPECT_EQ(Win::GetKeyState(Win::VK_CAPITAL) & 1, Before ^ 1);
    Win::BYTE Table[256];
    ASSERT_TRUE(Win::GetKeyboardState(Table));
    // The key is up again, so the table's byte holds the toggle bit alone.
    EXPECT_EQ(Table[Win::VK_CAPITAL], Before ^ 1);

    // A program's own key message is no key press.
    Win::PostMessageA(Top, Win::WM_KEYDOWN, 'Q', static_cast<Win::LPARAM>(KeyData(0x10, 0)));
    Run();
    EXPECT_GE(Win::GetKeyState('Q'), 0);

    // A key message dropped with its window still counts.
    HWND Child = MakeShown(Top, Win::Bounds(0, 0, 10, 10));
    Win::SetFocus(Child);
    Win::Input::Key('B', 0, true, false, false);
    Win::DestroyWindow(Child);
    // No Run() in between: the press was queued for Child and went with it, yet it must show here.
    EXPECT_LT(Win::GetKeyState('B'), 0);
    // Codes outside 0..255 answer 0.
    EXPECT_EQ(Win::GetKeyState(-1), 0);
    EXPECT_EQ(Win::GetAsyncKeyState(256), 0);
}

TEST_F(UserKeyboardTest, TextBecomesWindows1252Characters) {
    // The bytes are UTF-8 and the expected values Windows-1252: E2 82 AC is U+20AC, the euro,
    // which becomes 0x80. In the broken sample the '(' after a lone lead byte survives, so a bad
    // start must not swallow the character behind it. The overlong C0 AF would otherwise pass for
    // '/'.
    const struct {
        const char* Name;
        const char* Utf8;
        std::vector<Win::WPARAM> Expected;
    } Cases[] = {
        {"ASCII", "Hi!", {'H', 'i', '!'}},
        {"Latin-1 and the euro", "\xC3\xA9\xE2\x82\xAC\xC3\xBF", {0xE9, 0x80, 0xFF}},
        {"what Windows-1252 lacks is dropped",
         "a\xE6\x97\xA5"
         "b\xF0\x9F\x98\x80"
         "c",
         {'a', 'b', 'c'}},
        {"C1 controls are dropped", "\xC2\x85x", {'x'}},
        {"broken UTF-8 is dropped", "\xC3(\xE2\x82\xF0\x9F\x98", {'('}},
        {"overlong forms are dropped", "\xC0\xAFz", {'z'}},
    };
    // Showing a top-level window with SW_SHOW activates it, which gives the text a place to go.
    HWND Top = MakeShown(nullptr, Win::Bounds(0, 0, 50, 50));
    for (const auto& Case : Cases) {
        Win::Input::Text(Case.Utf8);
        std::vector<TInputRecord> Expected;
        // The lParam is just the repeat count 1: text comes without a key, so there is no scan
        // code.
        for (Win::WPARAM C : Case.Expected)
            Expected.push_back({Top, Win::WM_CHAR, C, 1});
        EXPECT_EQ(Only(Run(), Win::WM_KEYDOWN, Win::WM_SYSCHAR), Expected) << Case.Name;
    }
    // With the left Alt held text is for menus; the right Alt may be AltGr and types.
    Win::Input::Key(Win::VK_LMENU, 0, true, false, false);
    // Alt's own message must be taken first: WM_SYSKEYDOWN lies between WM_CHAR and WM_SYSCHAR, so
    // the filter below would let it through.
    Run();
    Win::Input::Text("f");
    EXPECT_EQ(Only(Run(), Win::WM_CHAR, Win::WM_SYSCHAR),
              (std::vector<TInputRecord>{{Top, Win::WM_SYSCHAR, 'f', 1}}));
    Win::Input::Key(Win::VK_LMENU, 0, false, false, false);
    Win::Input::Key(Win::VK_RMENU, 0, true, false, false);
    Run();
    Win::Input::Text("@");
    EXPECT_EQ(Only(Run(), Win::WM_CHAR, Win::WM_SYSCHAR),
              (std::vector<TInputRecord>{{Top, Win::WM_CHAR, '@', 1}}));
}

TEST_F(UserKeyboardTest, TranslationTypesTheControlCharactersRightAfterTheirKey) {
    using namespace Win;
    // Ctrl with a letter gives its place in the alphabet, 1 for A and 26 for Z. Plain letters must
    // give nothing here, because their characters arrive through Input::Text and would otherwise
    // be typed twice.
    const struct {
        const char* Name;
        std::vector<TKeyEvent> Held;
        int Key;
        std::vector<std::pair<UINT, WPARAM>> Expected; // after the press's own message
    } Cases[] = {
        {"Enter", {}, VK_RETURN, {{WM_CHAR, 13}}},
        {"Backspace", {}, VK_BACK, {{WM_CHAR, 8}}},
        {"Tab", {}, VK_TAB, {{WM_CHAR, 9}}},
        {"Escape", {}, VK_ESCAPE, {{WM_CHAR, 27}}},
        {"Ctrl+A", {{VK_LCONTROL, true}}, 'A', {{WM_CHAR, 1}}},
        {"Ctrl+Z", {{VK_RCONTROL, true}}, 'Z', {{WM_CHAR, 26}}},
        {"Ctrl+Enter", {{VK_LCONTROL, true}}, VK_RETURN, {{WM_CHAR, 10}}},
        {"Ctrl+Backspace", {{VK_LCONTROL, true}}, VK_BACK, {{WM_CHAR, 127}}},
        {"Alt+Enter", {{VK_LMENU, true}}, VK_RETURN, {{WM_SYSCHAR, 13}}},
        {"a letter types through text, not here", {}, 'A', {}},
        {"an arrow types nothing", {}, VK_LEFT, {}},
    };
    HWND Top = MakeShown(nullptr, Bounds(0, 0, 50, 50));
    for (const auto& Case : Cases) {
        Forget();
        SetActiveWindow(Top);
        Send(Case.Held);
        // Takes the messages of the held modifiers, so that the next run starts with the press of
        // the key under test.
        Run();
        // The release is queued before the press is translated: the character still comes
        // between them.
        Input::Key(Case.Key, 0, true, false, false);
        Input::Key(Case.Key, 0, false, false, false);
        std::vector<std::pair<UINT, WPARAM>> Heard;
        for (const TInputRecord& R : Only(Run(), WM_KEYDOWN, WM_SYSCHAR))
            Heard.push_back({R.Message, R.WParam});
        // Press and release must both be there, or the range below, which cuts off one entry at
        // each end, would be invalid.
        ASSERT_GE(Heard.size(), 2u) << Case.Name;
        // For Enter the run hears WM_KEYDOWN, WM_CHAR 13 and WM_KEYUP, which leaves the character
        // alone.
        std::vector<std::pair<UINT, WPARAM>> Between(Heard.begin() + 1, Heard.end() - 1);
        EXPECT_EQ(Between, Case.Expected) << Case.Name;
    }
}

TEST_F(UserKeyboardTest, ReleaseAllLetsTheHeldKeysGoUp) {
    HWND Top = MakeShown(nullptr, Win::Bounds(0, 0, 50, 50));
    Win::SetCapture(Top);
    Win::Input::Key(Win::VK_RSHIFT, 0, true, false, false);
    Win::Input::Key('K', 0, true, false, false);
    Win::Input::MouseButton(Top, 5, 5, Win::Input::TButton::Left, true);
    Run();
    Win::Input::ReleaseAll();
    // Checked before Run(): the async state and the capture change at once, while the releases
    // still wait in the queue.
    EXPECT_EQ(Win::GetAsyncKeyState('K'), 0);
    EXPECT_EQ(Win::GetAsyncKeyState(Win::VK_SHIFT), 0);
    EXPECT_EQ(Win::GetAsyncKeyState(Win::VK_LBUTTON), 0);
    EXPECT_EQ(Win::GetCapture(), nullptr);
    // The releases arrive as ordinary key-up messages, K first although it was pressed last. The
    // right Shift shows only in scan code 0x36, and the mouse button's release is outside this
    // range.
    EXPECT_EQ(
        Only(Run(), Win::WM_KEYDOWN, Win::WM_SYSCHAR),
        (std::vector<TInputRecord>{
            {Top, Win::WM_KEYUP, 'K', KeyData(0x25, Win::KF_UP | Win::KF_REPEAT)},
            {Top, Win::WM_KEYUP, Win::VK_SHIFT, KeyData(0x36, Win::KF_UP | Win::KF_REPEAT)}}));
    // GetKeyState follows once the queued releases have been taken.
    EXPECT_GE(Win::GetKeyState(Win::VK_SHIFT), 0);
    EXPECT_GE(Win::GetKeyState(Win::VK_LBUTTON), 0);
}

TEST_F(UserKeyboardTest, AltF4ClosesTheTopLevelWindow) {
    HWND Top = MakeShown(nullptr, Win::Bounds(0, 0, 50, 50));
    HWND Child = MakeShown(Top, Win::Bounds(0, 0, 10, 10));
    // The keys go to Child, but the close must reach the top-level window above it.
    Win::SetFocus(Child);
    Win::Input::Key(Win::VK_F4, 0, true, false, false);
    Run();
    EXPECT_TRUE(Win::IsWindow(Top)) << "F4 alone";
    // F4 goes up first, so that the press under Alt is a new one.
    Win::Input::Key(Win::VK_F4, 0, false, false, false);
    Win::Input::Key(Win::VK_LMENU, 0, true, false, false);
    Win::Input::Key(Win::VK_F4, 0, true, false, false);
    // The records hold plain handle values, so they can still be compared after the window is
    // gone.
    const std::vector<TInputRecord> Heard = Run();
    EXPECT_FALSE(Win::IsWindow(Top));
    // Both steps must be heard: the system command first turns into WM_CLOSE, and that destroys
    // the window, so a program can step in at either.
    EXPECT_NE(std::find(Heard.begin(), Heard.end(),
                        TInputRecord{Top, Win::WM_SYSCOMMAND, Win::SC_CLOSE, 0}),
              Heard.end());
    EXPECT_NE(std::find(Heard.begin(), Heard.end(), TInputRecord{Top, Win::WM_CLOSE, 0, 0}),
              Heard.end());
}

// Needs no fixture, as the mapping depends on neither windows nor held keys.
TEST(UserKeyboardScanCodes, MapVirtualKeyFollowsAUsKeyboard) {
    using namespace Win;
    // The mapping does not always lead back: keypad 4 and the left arrow share 0x4B, which returns
    // VK_LEFT, and 0x36 returns the generic VK_SHIFT and not the right one. Unknown codes and an
    // unknown map type such as 7 give 0.
    const struct {
        UINT Code;
        UINT MapType;
        UINT Expected;
    } Cases[] = {
        {'A', MAPVK_VK_TO_VSC, 0x1E},
        {'0', MAPVK_VK_TO_VSC, 0x0B},
        {VK_F12, MAPVK_VK_TO_VSC, 0x58},
        {VK_RSHIFT, MAPVK_VK_TO_VSC, 0x36},
        {VK_NUMPAD0 + 4, MAPVK_VK_TO_VSC, 0x4B},
        {VK_LEFT, MAPVK_VK_TO_VSC, 0x4B},
        {0x1E, MAPVK_VSC_TO_VK, 'A'},
        {0x36, MAPVK_VSC_TO_VK, VK_SHIFT},
        {0x4B, MAPVK_VSC_TO_VK, VK_LEFT},
        {0x35, MAPVK_VSC_TO_VK, VK_OEM_2},
        {0x1234, MAPVK_VK_TO_VSC, 0},
        {0, MAPVK_VSC_TO_VK, 0},
        {'A', 7, 0},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(MapVirtualKeyA(Case.Code, Case.MapType), Case.Expected)
            << Case.Code << " type " << Case.MapType;
}

} // namespace
