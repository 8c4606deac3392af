// Input through the headless backend: scripted keys, text and mouse events reach the window
// manager in order when it next looks for messages, and scripts of them read from text.
#include "common/HeadlessApp.h"

#include <flipbook/platform/backends/InputScript.h>

#include <flipbook/platform/windows/Joystick.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// The window procedure is a plain function with no access to the fixture, so it finds the running
// test's list through this pointer. A logged message arriving while it is null would dereference
// null.
std::vector<std::string>* Log = nullptr;

// Turns input messages into short strings that a test can compare as one list, then passes every
// message on to DefWindowProcA. Mouse buttons are logged by decimal message number: 513 and 514
// are the left button's press and release, 516 and 517 the right's, 519 and 520 the middle's.
Win::LRESULT InputLoggingProc(Win::HWND W, Win::UINT M, Win::WPARAM WP, Win::LPARAM LP) {
    auto Point = [LP] {
        return std::to_string(Win::GET_X_LPARAM(LP)) + "," + std::to_string(Win::GET_Y_LPARAM(LP));
    };
    switch (M) {
    case Win::WM_KEYDOWN:
        Log->push_back("down " + std::to_string(WP));
        break;
    case Win::WM_KEYUP:
        Log->push_back("up " + std::to_string(WP));
        break;
    case Win::WM_CHAR:
        Log->push_back(std::string("char ") + static_cast<char>(WP));
        break;
    case Win::WM_MOUSEMOVE:
        Log->push_back("move " + Point());
        break;
    case Win::WM_LBUTTONDOWN:
    case Win::WM_RBUTTONDOWN:
    case Win::WM_MBUTTONDOWN:
        Log->push_back("press " + std::to_string(M) + " " + Point());
        break;
    case Win::WM_LBUTTONUP:
    case Win::WM_RBUTTONUP:
    case Win::WM_MBUTTONUP:
        Log->push_back("release " + std::to_string(M) + " " + Point());
        break;
    case Win::WM_MOUSEWHEEL:
        // A wheel message carries its point in screen coordinates, unlike the other mouse messages
        // here. With the window's corner at (10, 20), the client point 31,41 is logged as 41,61.
        Log->push_back("wheel " + std::to_string(Win::GET_WHEEL_DELTA_WPARAM(WP)) + " " + Point());
        break;
    default:
        break;
    }
    return Win::DefWindowProcA(W, M, WP, LP);
}

class HeadlessInputTest : public ::testing::Test {
protected:
    HeadlessInputTest() {
        Log = &Heard;
        // The constructor runs for each test, but a class name can be registered once per process;
        // the static keeps the first result for the later tests.
        static const bool Registered = [] {
            Win::WNDCLASSA Class;
            Class.lpfnWndProc = &InputLoggingProc;
            Class.lpszClassName = "HeadlessInputWindow";
            return Win::RegisterClassA(&Class) != 0;
        }();
        EXPECT_TRUE(Registered);
        HeadlessApp::DrainQueue();
        Window = Win::CreateWindowExA(0, "HeadlessInputWindow", "", 0, 10, 20, 200, 100, nullptr,
                                      nullptr, nullptr, nullptr);
        Win::ShowWindow(Window, Win::SW_SHOW);
        // The cursor's position outlives a test. Parking it far outside the window gives every
        // test the same start, so the first point it names counts as a move.
        Win::SetCursorPos(-1000, -1000);
        Pump();
        // Tests compare the whole list, so whatever the setup itself logged has to go.
        Heard.clear();
    }
    ~HeadlessInputTest() override {
        // Key and button state outlives the window, and a test may end with something held, as the
        // first one does with the right button. Without this the next test would begin with it
        // down.
        Win::Input::ReleaseAll();
        Win::DestroyWindow(Window);
        HeadlessApp::DrainQueue();
        // Comes last, because destroying the window and draining the queue may still call the
        // window procedure, which needs the list.
        Log = nullptr;
    }
    // Empties the queue like a message loop, but returns once nothing is left instead of waiting.
    // TranslateMessage must precede the dispatch, as it is the call that turns key messages into
    // characters.
    static void Pump() {
        Win::MSG Msg;
        while (Win::PeekMessageA(&Msg, nullptr, 0, 0, Win::PM_REMOVE)) {
            Win::TranslateMessage(&Msg);
            Win::DispatchMessageA(&Msg);
        }
    }
    std::vector<std::string> Heard;
    Win::HWND Window = nullptr;
    Host::THeadlessBackend& Headless = Host::Headless();
};

TEST_F(HeadlessInputTest, ScriptedInputArrivesInOrderAtTheNextLook) {
    // A letter key brings no character of its own: the a and b in the log both come from Text.
    // Return does bring one, "char \r", after its key down.
    Headless.KeyDown('A');
    Headless.Text("ab");
    Headless.KeyUp('A');
    Headless.Text("c");
    Headless.Click(Window, 30, 40);
    // The point differs from the click's, so a move comes before the press; the wheel that follows
    // at the same point adds none. The button is left down for the check at the end.
    Headless.MouseButton(Window, 31, 41, Win::Input::TButton::Right, true);
    Headless.MouseWheel(Window, 31, 41, -Win::WHEEL_DELTA);
    Headless.KeyDown(Win::VK_RETURN);
    EXPECT_TRUE(Heard.empty()) << "nothing happens before the loop looks";
    Pump();
    EXPECT_EQ(Heard, (std::vector<std::string>{"down 65", "char a", "char b", "up 65", "char c",
                                               "move 30,40", "press 513 30,40", "release 514 30,40",
                                               "move 31,41", "press 516 31,41", "wheel -120 41,61",
                                               "down 13", "char \r"}));
    // GetKeyState returns a signed 16-bit value whose top bit means held, so a key that is down
    // reads as negative.
    EXPECT_LT(Win::GetKeyState(Win::VK_RBUTTON), 0);
}

// Space is still held when the window is deactivated. A program that tracks keys by their messages
// would go on treating it as pressed if no key up came.
TEST_F(HeadlessInputTest, DeactivationLetsTheHeldKeysGoUpFirst) {
    Headless.KeyDown(Win::VK_SPACE);
    Headless.Deactivate();
    Pump();
    EXPECT_EQ(Heard, (std::vector<std::string>{"down 32", "up 32"}));
    EXPECT_EQ(Win::GetAsyncKeyState(Win::VK_SPACE), 0);
    EXPECT_EQ(Win::GetActiveWindow(), nullptr);
}

using TKind = Host::TInputEvent::TKind;
using Win::Input::TButton;

// Each row is a one-line script and the fields its event must have; what the line leaves out stays
// at tick 0, the left button, zeros and empty text. The rows also fix that key names ignore case
// (vk_f24), that a letter stands for its upper-case code (q gives 'Q'), and that text keeps its
// spaces and # but loses a closing \r.
TEST(InputScript, ReadsEveryKindOfLine) {
    const struct {
        const char* Line;
        TKind Kind;
        int64_t Tick;
        int Key;
        TButton Button;
        int X, Y, Notches;
        const char* Text;
    } Cases[] = {
        {"tick=12 key-down VK_LEFT", TKind::KeyDown, 12, Win::VK_LEFT, TButton::Left, 0, 0, 0, ""},
        {"tick=0 key-up vk_f24", TKind::KeyUp, 0, Win::VK_F24, TButton::Left, 0, 0, 0, ""},
        {"key VK_NUMPAD7", TKind::Key, 0, Win::VK_NUMPAD0 + 7, TButton::Left, 0, 0, 0, ""},
        {"key-down q", TKind::KeyDown, 0, 'Q', TButton::Left, 0, 0, 0, ""},
        {"key-down 7", TKind::KeyDown, 0, '7', TButton::Left, 0, 0, 0, ""},
        {"key-down 0xBA", TKind::KeyDown, 0, Win::VK_OEM_1, TButton::Left, 0, 0, 0, ""},
        {"  tick=3\tkey-down   VK_RSHIFT  ", TKind::KeyDown, 3, Win::VK_RSHIFT, TButton::Left, 0, 0,
         0, ""},
        {"text Hello,  world # not a comment", TKind::Text, 0, 0, TButton::Left, 0, 0, 0,
         "Hello,  world # not a comment"},
        {"tick=5 text \xC3\xA9t\xC3\xA9\r", TKind::Text, 5, 0, TButton::Left, 0, 0, 0,
         "\xC3\xA9t\xC3\xA9"},
        {"mouse-move -5 32767", TKind::MouseMove, 0, 0, TButton::Left, -5, 32767, 0, ""},
        {"mouse-down right 1 2", TKind::MouseDown, 0, 0, TButton::Right, 1, 2, 0, ""},
        {"mouse-up middle -32768 0", TKind::MouseUp, 0, 0, TButton::Middle, -32768, 0, 0, ""},
        {"tick=14 click 100 80", TKind::Click, 14, 0, TButton::Left, 100, 80, 0, ""},
        {"click right 7 8", TKind::Click, 0, 0, TButton::Right, 7, 8, 0, ""},
        {"wheel -3 10 20", TKind::Wheel, 0, 0, TButton::Left, 10, 20, -3, ""},
        {"wheel 2", TKind::Wheel, 0, 0, TButton::Left, 0, 0, 2, ""},
    };
    for (const auto& Case : Cases) {
        Host::TInputScript Script;
        std::string Error;
        ASSERT_TRUE(Script.Parse(Case.Line, &Error)) << Case.Line << ": " << Error;
        // Asserted rather than expected, because reading Events()[0] below would be out of bounds
        // on an empty list.
        ASSERT_EQ(Script.Events().size(), 1u) << Case.Line;
        const Host::TInputEvent& E = Script.Events()[0];
        EXPECT_EQ(E.Kind, Case.Kind) << Case.Line;
        EXPECT_EQ(E.Tick, Case.Tick) << Case.Line;
        EXPECT_EQ(E.VirtualKey, Case.Key) << Case.Line;
        EXPECT_EQ(E.Button, Case.Button) << Case.Line;
        EXPECT_EQ(E.X, Case.X) << Case.Line;
        EXPECT_EQ(E.Y, Case.Y) << Case.Line;
        EXPECT_EQ(E.Notches, Case.Notches) << Case.Line;
        EXPECT_EQ(E.Text, Case.Text) << Case.Line;
        EXPECT_EQ(E.Line, 1) << Case.Line;
    }
}

TEST(InputScript, CommentsBlankLinesAndTheTickOfTheLineBefore) {
    Host::TInputScript Script;
    std::string Error;
    ASSERT_TRUE(Script.Parse("# a script\n\n   \ntick=4 mouse-move 9 8\r\nwheel 1\n"
                             "  # indented comment\ntick=4 key A\ntick=6 text x",
                             &Error))
        << Error;
    ASSERT_EQ(Script.Events().size(), 4u);
    const std::vector<Host::TInputEvent>& E = Script.Events();
    EXPECT_EQ(E[1].Tick, 4) << "no tick: the one before";
    EXPECT_EQ(E[1].X, 9) << "the wheel turns at the last point named";
    EXPECT_EQ(E[1].Y, 8);
    EXPECT_EQ(E[1].Line, 5);
    EXPECT_EQ(E[3].Tick, 6);
    EXPECT_EQ(E[3].Line, 8);
    EXPECT_TRUE(Script.Parse("", &Error)) << "an empty script";
    EXPECT_TRUE(Script.Events().empty());
}

// Each row pairs a bad script with its message. Several ranges are tried one step past their end:
// 100000001 for a tick, 32768 for a coordinate, 101 for notches, 16 for a pad, 65536 for an axis
// value.
TEST(InputScript, RefusesEveryBadLineNamingIt) {
    const struct {
        // A string_view, because one script holds a zero byte at which a C string would end. Its
        // length of 12 is six bytes up to the line break, four for "key ", then the zero and B.
        std::string_view Script;
        const char* Error;
    } Cases[] = {
        {"jump 3", "line 1: unknown event 'jump'"},
        {"key-down A\n\nfly", "line 3: unknown event 'fly'"},
        {"tick=x key-down A", "line 1: 'tick=x' needs a whole number from 0 to 100000000"},
        {"tick=-1 key A", "line 1: 'tick=-1' needs a whole number from 0 to 100000000"},
        {"tick=100000001 key A",
         "line 1: 'tick=100000001' needs a whole number from 0 to 100000000"},
        {"tick=5 key A\ntick=4 key B", "line 2: tick 4 comes after tick 5"},
        {"tick=5", "line 1: an event must follow the tick"},
        {"tick=1 # late comment", "line 1: unknown event '#'"},
        {"key-down", "line 1: key-down needs a key"},
        {"key-up VK_NOPE", "line 1: unknown key 'VK_NOPE'"},
        {"key VK_F25", "line 1: unknown key 'VK_F25'"},
        {"key VK_F01", "line 1: unknown key 'VK_F01'"},
        {"key 0xFF", "line 1: unknown key '0xFF'"},
        {"key 0x0", "line 1: unknown key '0x0'"},
        {"key AB", "line 1: unknown key 'AB'"},
        {"key-down A B", "line 1: too many values after key-down"},
        {"text", "line 1: text needs characters"},
        {"text ", "line 1: text needs characters"},
        {"text \xC3(", "line 1: text is not UTF-8"},
        {"mouse-move 1", "line 1: mouse-move needs X and Y"},
        {"mouse-move 1 y", "line 1: bad coordinate 'y' (a whole number from -32768 to 32767)"},
        {"mouse-move 1 32768",
         "line 1: bad coordinate '32768' (a whole number from -32768 to 32767)"},
        {"mouse-move 1 2 3", "line 1: too many values after mouse-move"},
        {"mouse-down 1 2", "line 1: unknown button '1' (left, right or middle)"},
        {"mouse-up LEFT 1 2", "line 1: unknown button 'LEFT' (left, right or middle)"},
        {"click side 1 2", "line 1: unknown button 'side' (left, right or middle)"},
        {"click", "line 1: click needs X and Y"},
        {"click 1.5 2", "line 1: bad coordinate '1.5' (a whole number from -32768 to 32767)"},
        {"wheel", "line 1: wheel needs a number of notches from -100 to 100"},
        {"wheel 101", "line 1: wheel needs a number of notches from -100 to 100"},
        {"wheel 1 2", "line 1: wheel needs X and Y"},
        {std::string_view("key A\nkey \0B", 12), "line 2: unknown key"},
        {"pad-axis", "line 1: pad-axis needs a pad number from 0 to 15"},
        {"pad-axis 16 x 0", "line 1: pad-axis needs a pad number from 0 to 15"},
        {"pad-axis 0 w 0", "line 1: unknown axis 'w' (x, y, z, r, u or v)"},
        {"pad-axis 0 x 65536", "line 1: pad-axis needs a value from 0 to 65535"},
        {"pad-button 0 0 down", "line 1: pad-button needs a button from 1 to 32"},
        {"pad-button 0 1 pressed", "line 1: pad-button needs down or up"},
        {"pad-hat 0 360", "line 1: pad-hat needs degrees from 0 to 359, or centered"},
        {"pad-detach 0 now", "line 1: too many values after pad-detach"},
        {"pad-jump 0", "line 1: unknown event 'pad-jump'"},
    };
    for (const auto& Case : Cases) {
        Host::TInputScript Script;
        ASSERT_TRUE(Script.Parse("key Z"));
        std::string Error;
        EXPECT_FALSE(Script.Parse(Case.Script, &Error)) << Case.Script;
        // Compares as many characters as the row gives, so a row may hold just the start of a
        // message, as the one with the zero byte does.
        EXPECT_EQ(Error.substr(0, std::string(Case.Error).size()), Case.Error) << Case.Script;
        EXPECT_EQ(Script.Events().size(), 1u) << "the script stays as it was";
    }
}

TEST(InputScript, LoadSaysWhatIsWrongWithTheFile) {
    Host::TInputScript Script;
    std::string Error;
    EXPECT_FALSE(Script.Load("/nonexistent/input.txt", &Error));
    EXPECT_EQ(Error, "cannot read /nonexistent/input.txt: No such file or directory");
    EXPECT_FALSE(Script.Load(testing::TempDir(), &Error));
    EXPECT_NE(Error.find("Is a directory"), std::string::npos) << Error;
    const std::string File = testing::TempDir() + "input_script_bad.txt";
    // The temporary stream is destroyed at the end of the statement, which closes the file and
    // writes it out before Load reads it.
    std::ofstream(File) << "tick=1 key A\ntick=2 press B\n";
    EXPECT_FALSE(Script.Load(File, &Error));
    EXPECT_EQ(Error, File + ": line 2: unknown event 'press'");
    std::ofstream(File) << "tick=1 key A\n";
    EXPECT_TRUE(Script.Load(File, &Error)) << Error;
    EXPECT_EQ(Script.Events().size(), 1u);
    std::remove(File.c_str());
}

// Walks a script through ticks 0 to 10 and checks how many events each call hands over. A line
// without a tick takes the one before, so tick 5 brings the click and the wheel, and tick 9 the
// middle button's press and release and key X.
TEST_F(HeadlessInputTest, AScriptDeliversTheEventsDueAtEachTick) {
    Host::TInputScript Script;
    ASSERT_TRUE(Script.Parse("tick=2 key-down VK_LEFT\n"
                             "tick=2 text hi\n"
                             "tick=3 key-up VK_LEFT\n"
                             "tick=5 click right 100 80\n"
                             "wheel 1\n"
                             "tick=9 mouse-down middle 1 2\n"
                             "mouse-up middle 1 2\n"
                             "tick=9 key X\n"));
    std::vector<size_t> Counts;
    for (int64_t Tick = 0; Tick <= 10; ++Tick)
        Counts.push_back(Script.DeliverDue(Tick, Headless, Window));
    EXPECT_EQ(Counts, (std::vector<size_t>{0, 0, 2, 1, 0, 2, 0, 0, 0, 3, 0}));
    EXPECT_TRUE(Script.Finished());
    Pump();
    // The wheel names no point, so it turns at the click's 100,80, which is 110,100 on the screen.
    EXPECT_EQ(Heard, (std::vector<std::string>{
                         "down 37", "char h", "char i", "up 37", "move 100,80", "press 516 100,80",
                         "release 517 100,80", "wheel 120 110,100", "move 1,2", "press 519 1,2",
                         "release 520 1,2", "down 88", "up 88"}));
    // Pads change as the script comes to them.
    ASSERT_TRUE(Script.Parse("tick=1 pad-attach Test Pad\n"
                             "tick=2 pad-axis 0 x 65535\n"
                             "pad-button 0 3 down\n"
                             "pad-hat 0 270\n"
                             "tick=4 pad-detach 0\n"));
    // This first call is already at tick 2, so it takes the attach due at tick 1 along with the
    // axis, button and hat. Pads are polled rather than heard through messages, so no Pump is
    // needed before asking for their state.
    EXPECT_EQ(Script.DeliverDue(2, Headless, Window), 4u);
    Win::JOYCAPSA Caps;
    ASSERT_EQ(Win::joyGetDevCaps(0, &Caps, sizeof Caps), Win::JOYERR_NOERROR);
    EXPECT_STREQ(Caps.szPname, "Test Pad");
    Win::JOYINFOEX Pad;
    Pad.dwSize = sizeof Pad;
    Pad.dwFlags = Win::JOY_RETURNALL;
    ASSERT_EQ(Win::joyGetPosEx(0, &Pad), Win::JOYERR_NOERROR);
    EXPECT_EQ(Pad.dwXpos, 65535u);
    // Buttons are reported as bits, and the script counts them from 1: button 3 is bit 2, which is
    // 4.
    EXPECT_EQ(Pad.dwButtons, 4u);
    // The hat is reported in hundredths of a degree, so 270 becomes 27000.
    EXPECT_EQ(Pad.dwPOV, 27000u);
    Script.DeliverDue(4, Headless, Window);
    EXPECT_EQ(Win::joyGetPosEx(0, &Pad), Win::JOYERR_UNPLUGGED);
    // A tick that jumps ahead gets everything due by then.
    ASSERT_TRUE(Script.Parse("tick=2 key A\ntick=7 key B\ntick=8 key C"));
    EXPECT_EQ(Script.DeliverDue(7, Headless, Window), 2u);
    EXPECT_FALSE(Script.Finished());
}

} // namespace
