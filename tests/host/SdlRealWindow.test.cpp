// The sdl backend in a real window: a private X server (Xvfb), this test program as a child
// showing a window through the backend, and xdotool as the person. Key presses, typed text and a
// quick click (press and release together) reach the window procedure, which marks where it
// heard them (checked in a screenshot); the cursor each child window sets is the one the X
// server shows, compared with SDL's own system cursor of that kind, shown by a second child. A
// window that another X client destroys is closed; one that refuses to close is shown anew.
#include <flipbook/platform/backends/sdl/SdlBackend.h>
#include <flipbook/platform/windows/Windows.h>
#include "tests/common/XvfbHarness.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <optional>

// After everything else: Xlib's macros (None, Bool, ...) would clash with names there.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace {

using namespace XvfbHarness;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The parent passes these to its children through the environment. A child test that lacks the
// ones it needs skips itself, so running the disabled tests by hand does no harm.
constexpr const char* ReadyVariable = "FLIPBOOK_SDL_INPUT_READY";
constexpr const char* DoneVariable = "FLIPBOOK_SDL_INPUT_DONE";
constexpr const char* ReportVariable = "FLIPBOOK_SDL_INPUT_REPORT";
constexpr const char* CursorVariable = "FLIPBOOK_SDL_INPUT_CURSOR";

// The input window: 300 x 200 at the screen's corner; below its marks three children that set
// the cross, the hand and no cursor.
constexpr int WindowWidth = 300, WindowHeight = 200;
// Written as 0xRRGGBB, the form RootPixel returns, so screen pixels compare directly; painting
// goes through ColorRef first. The colours differ from one another so that one mark cannot pass
// for a different one or for the background.
constexpr uint32_t Background = 0x808080, Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF,
                   Yellow = 0xFFFF00, Magenta = 0xFF00FF;
// At this height the click's marks cover y 56 to 64, clear of the key marks above (10 to 40) and
// of the child windows below, which start at 100.
constexpr int ClickX = 150, ClickY = 60;

// What the child's handlers marked, painted again whenever the window is.
struct TMark {
    Win::TRect Rect;
    uint32_t Rgb;
};
// Filled by the window procedure in the child process and not emptied there, so a repaint at any
// later time can restore what was heard before.
std::vector<TMark> Marks;

// A COLORREF keeps red in the lowest byte, so red and blue change places: 0xFF0000 becomes
// 0x0000FF, while green stays where it is.
Win::COLORREF ColorRef(uint32_t Rgb) {
    return ((Rgb >> 16) & 0xFF) | (Rgb & 0xFF00) | ((Rgb & 0xFF) << 16);
}

// Nothing is drawn here. The mark is stored and its rectangle made invalid, and the WM_PAINT that
// follows draws it from the list.
void Mark(Win::HWND Window, const Win::TRect& Rect, uint32_t Rgb) {
    Marks.push_back({Rect, Rgb});
    Win::InvalidateRect(Window, &Rect, Win::FALSE);
}

// WM_KEYDOWN carries a virtual key, so pressing a lower-case a arrives as 'A', while WM_CHAR
// carries the typed character and is compared with 'c'. Testing both shows that the key path and
// the text path work separately.
Win::LRESULT InputTargetProc(Win::HWND W, Win::UINT M, Win::WPARAM WP, Win::LPARAM LP) {
    const int X = Win::GET_X_LPARAM(LP), Y = Win::GET_Y_LPARAM(LP);
    switch (M) {
    case Win::WM_KEYDOWN:
        if (WP == 'A') Mark(W, Win::Rect(10, 10, 40, 40), Red);
        if (WP == 'B') Mark(W, Win::Rect(50, 10, 80, 40), Green);
        return 0;
    case Win::WM_CHAR:
        if (WP == 'c') Mark(W, Win::Rect(90, 10, 120, 40), Blue);
        return 0;
    case Win::WM_LBUTTONDOWN:
        // The press marks the left of the pointer and the release the right, so neither paints
        // over the other. For the click at (150, 60) yellow spans x 140 to 148 and magenta 152 to
        // 160, and the test looks at 144 and 156.
        Mark(W, Win::Rect(X - 10, Y - 4, X - 2, Y + 4), Yellow);
        return 0;
    case Win::WM_LBUTTONUP:
        Mark(W, Win::Rect(X + 2, Y - 4, X + 10, Y + 4), Magenta);
        return 0;
    case Win::WM_PAINT: {
        Win::PAINTSTRUCT Paint;
        Win::HDC DC = Win::BeginPaint(W, &Paint);
        // The whole list is painted each time, oldest first, whichever part was invalid. Each
        // brush is deleted within its pass, so repainting does not pile up GDI objects.
        for (const TMark& Each : Marks) {
            Win::HBRUSH Brush = Win::CreateSolidBrush(ColorRef(Each.Rgb));
            Win::FillRect(DC, &Each.Rect, Brush);
            Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Brush));
        }
        Win::EndPaint(W, &Paint);
        return 0;
    }
    default:
        return Win::DefWindowProcA(W, M, WP, LP);
    }
}

// A child whose cursor is the standard cursor in its user data (0: none); it reports each
// cursor it sets, once, to the report file.
Win::LRESULT CursorChildProc(Win::HWND W, Win::UINT M, Win::WPARAM WP, Win::LPARAM LP) {
    // Messages other than WM_SETCURSOR take the default path. Answering TRUE below ends the
    // handling of WM_SETCURSOR, so no default cursor replaces the one just set.
    if (M != Win::WM_SETCURSOR) return Win::DefWindowProcA(W, M, WP, LP);
    const auto Id = static_cast<uintptr_t>(Win::GetWindowLongPtrA(W, Win::GWLP_USERDATA));
    Win::HCURSOR Cursor = Id != 0 ? Win::LoadCursorA(nullptr, Win::MAKEINTRESOURCEA(Id)) : nullptr;
    const char* Report = std::getenv(ReportVariable);
    // The comparison must come before SetCursor, after which the two would be equal. It keeps
    // repeated mouse moves over one child from adding a line each; appending keeps the lines in
    // the order the cursors were set.
    if (Win::GetCursor() != Cursor && Report != nullptr)
        std::ofstream(Report, std::ios::app) << Id << "\n";
    Win::SetCursor(Cursor);
    return Win::TRUE;
}

// The X server's cursor now: its size, hot spot and ARGB pixels.
struct TCursorImage {
    int Width = 0, Height = 0, HotX = 0, HotY = 0;
    std::vector<unsigned long> Pixels;
    // Compares size, hot spot and pixels alike, so two cursors with the same picture but another
    // hot spot count as different.
    friend bool operator==(const TCursorImage&, const TCursorImage&) = default;
    // Looks at the alpha byte alone: a cursor is blank when no pixel has any opacity, whatever its
    // size. An image without pixels is blank too.
    bool Blank() const {
        for (unsigned long P : Pixels)
            if ((P & 0xFF000000ul) != 0) return false;
        return true;
    }
};

TCursorImage CursorNow(::Display* X) {
    TCursorImage Result;
    XFixesCursorImage* Image = XFixesGetCursorImage(X);
    if (Image == nullptr) return Result;
    // XFixes delivers one unsigned long per pixel, width times height of them. They are copied out
    // here because XFree releases the image together with its pixels.
    Result = {Image->width, Image->height, Image->xhot, Image->yhot,
              std::vector<unsigned long>(Image->pixels,
                                         Image->pixels + size_t(Image->width) * Image->height)};
    XFree(Image);
    return Result;
}

// Waits until the server's cursor satisfies Wanted (and keeps doing so a moment later).
std::optional<TCursorImage> WaitForCursor(::Display* X,
                                          const std::function<bool(const TCursorImage&)>& Wanted) {
    // A match counts when a second look 100 ms later finds the identical image, which filters out
    // a cursor shown in passing. Otherwise polling goes on for up to 10 seconds, and nullopt means
    // it never settled.
    for (auto Deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < Deadline;) {
        TCursorImage Now = CursorNow(X);
        if (Wanted(Now)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (CursorNow(X) == Now) return Now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// Reading the root window gives what is on the screen, including the windows over it. The input
// window sits at the corner, so its coordinates serve here unchanged. The failure value 0xFFFFFFFF
// has bits above the 24 of a colour and so matches none of the expected ones.
uint32_t RootPixel(::Display* X, int PX, int PY) {
    XImage* Image = XGetImage(X, DefaultRootWindow(X), PX, PY, 1, 1, AllPlanes, ZPixmap);
    if (Image == nullptr) return 0xFFFFFFFF;
    const uint32_t Rgb = XGetPixel(Image, 0, 0) & 0xFFFFFF;
    XDestroyImage(Image);
    return Rgb;
}

// Each test gets a folder for its children's signal files and its own connection to the X server.
// Children are started with Start, which waits for the ready file, and ended with Finish, which
// writes the done file.
class SdlRealWindowTest : public TXvfbTest {
protected:
    void SetUp() override {
        TXvfbTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // checked here before its display is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_FALSE(FindProgram("xdotool").empty()) << "xdotool is missing (scripts/deps.sh)";
        FDir = fs::temp_directory_path() / ("flipbook_sdl_input_" + std::to_string(getpid()));
        fs::create_directories(FDir);
        FX = XOpenDisplay(Display().c_str());
        ASSERT_NE(FX, nullptr);
    }
    void TearDown() override {
        // SetUp may have stopped before either member was set, so both are checked before they are
        // released.
        if (FX != nullptr) XCloseDisplay(FX);
        if (!FDir.empty()) fs::remove_all(FDir);
    }

    // Runs xdotool on the server; its output.
    std::string Xdotool(const std::string& Arguments) {
        // The arguments pass through the shell, so callers quote patterns that contain special
        // characters. Error output is joined to the normal output, and a pipe that cannot be
        // opened yields an empty string.
        const std::string Command = "DISPLAY=" + Display() + " xdotool " + Arguments + " 2>&1";
        std::string Output;
        if (FILE* Pipe = popen(Command.c_str(), "r")) {
            char Buffer[256];
            while (fgets(Buffer, sizeof Buffer, Pipe) != nullptr)
                Output += Buffer;
            pclose(Pipe);
        }
        return Output;
    }

    // A child test of this program with its ready and done files; started, and waited for until
    // it is ready.
    struct TChild {
        // -1 stands for no child to wait for; callers of Start check it, and Finish answers -1 for
        // it.
        pid_t Pid = -1;
        fs::path Ready, Done;
    };
    // Name makes the signal files' names, so children of one test need different names: a ready
    // file left by an earlier child would end the wait at once.
    TChild Start(const char* TestName, const std::string& Name,
                 std::initializer_list<std::pair<const char*, std::string>> More = {}) {
        TChild Child{-1, FDir / (Name + ".ready"), FDir / (Name + ".done")};
        std::vector<std::pair<const char*, std::string>> Variables{
            {ReadyVariable, Child.Ready.string()}, {DoneVariable, Child.Done.string()}};
        Variables.insert(Variables.end(), More.begin(), More.end());
        Child.Pid = StartChildTest(Display(), "tests_host", TestName, Variables);
        for (auto Deadline = Clock::now() + std::chrono::seconds(30);
             !fs::exists(Child.Ready) && Clock::now() < Deadline;) {
            int ExitStatus = 0;
            // Asking without blocking notices a child that died before it was ready, instead of
            // sitting out the 30 seconds. This call also reaps it, so the pid is dropped and
            // nobody waits for it again.
            if (waitpid(Child.Pid, &ExitStatus, WNOHANG) == Child.Pid) {
                ADD_FAILURE() << TestName << " ended early, status " << ExitStatus;
                Child.Pid = -1;
                return Child;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(fs::exists(Child.Ready)) << TestName << " did not get ready";
        return Child;
    }
    int Finish(TChild& Child) {
        if (Child.Pid <= 0) return -1;
        std::ofstream(Child.Done.string()) << "done\n";
        // The exchange clears the pid before waiting, so a second Finish on the same child returns
        // -1 rather than waiting for a process already gone.
        return WaitFor(std::exchange(Child.Pid, -1), std::chrono::seconds(20));
    }

    // SDL's own system cursor of a kind, as the server shows it over a window that sets it.
    std::optional<TCursorImage> SystemCursor(SDL_SystemCursor Kind) {
        // Taken while the pointer is away from the child's window, as the thing to differ from.
        // The child's window covers 400 to 500 by 300 to 400, so moving to (450, 350) enters it,
        // and the first different cursor that settles is the wanted one. Moving back to (1000,
        // 700) prepares the next call.
        TCursorImage Root = CursorNow(FX);
        TChild Child =
            Start("SdlRealWindowChild.DISABLED_ShowsASystemCursor", "cursor" + std::to_string(Kind),
                  {{CursorVariable, std::to_string(Kind)}});
        if (Child.Pid <= 0) return std::nullopt;
        Xdotool("mousemove --sync 450 350");
        std::optional<TCursorImage> Image =
            WaitForCursor(FX, [&](const TCursorImage& Now) { return !(Now == Root); });
        Xdotool("mousemove --sync 1000 700");
        EXPECT_EQ(Finish(Child), 0);
        return Image;
    }

    ::Display* FX = nullptr;
    fs::path FDir;
};

TEST_F(SdlRealWindowTest, KeysTextAndAQuickClickReachTheWindowProcedureAndTheCursorIsShown) {
    Xdotool("mousemove --sync 1000 700");
    // Both references are taken before the input window exists, one child after the other. If they
    // looked the same, the later checks could not tell the cross from the hand, hence the
    // assertion that they differ.
    const std::optional<TCursorImage> Cross = SystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
    const std::optional<TCursorImage> Hand = SystemCursor(SDL_SYSTEM_CURSOR_HAND);
    ASSERT_TRUE(Cross && Hand) << "SDL's cursors never showed";
    ASSERT_FALSE(*Cross == *Hand);

    const fs::path Report = FDir / "cursors";
    TChild App = Start("SdlRealWindowChild.DISABLED_RunsTheInputWindow", "app",
                       {{ReportVariable, Report.string()}});
    ASSERT_GT(App.Pid, 0);
    // The window is on the screen before it is given the focus.
    for (auto Deadline = Clock::now() + std::chrono::seconds(15);
         RootPixel(FX, 200, 25) != Background && Clock::now() < Deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The search may print several ids, one per line; the first line is the one given the focus.
    // Without the focus the key presses below would not reach the window.
    const std::string Id = Xdotool("search --sync --name '^InputTarget$'");
    ASSERT_FALSE(Id.empty());
    Xdotool("windowfocus --sync " + Id.substr(0, Id.find('\n')));
    Xdotool("key a b c");
    Xdotool("mousemove --sync " + std::to_string(ClickX) + " " + std::to_string(ClickY) +
            " click 1");

    // Where the handlers marked what they heard.
    const struct {
        const char* What;
        int X, Y;
        uint32_t Rgb;
    } Heard[] = {
        {"WM_KEYDOWN 'A'", 25, 25, Red},
        {"WM_KEYDOWN 'B'", 65, 25, Green},
        {"WM_CHAR 'c'", 105, 25, Blue},
        {"WM_LBUTTONDOWN at the click", ClickX - 6, ClickY, Yellow},
        {"WM_LBUTTONUP at the click", ClickX + 6, ClickY, Magenta},
        {"nothing", 200, 25, Background},
    };
    // Input and painting take time, so the points are polled until one pass finds them all right.
    // The checks after the loop read them again, so that a timeout names each mark that is
    // missing.
    bool AllThere = false;
    for (auto Deadline = Clock::now() + std::chrono::seconds(15);
         !AllThere && Clock::now() < Deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        AllThere = true;
        for (const auto& M : Heard)
            AllThere = AllThere && RootPixel(FX, M.X, M.Y) == M.Rgb;
    }
    for (const auto& M : Heard)
        EXPECT_EQ(RootPixel(FX, M.X, M.Y), M.Rgb) << M.What;

    // The cursor over each child is SDL's cursor of the kind the child set.
    Xdotool("mousemove --sync 50 150");
    EXPECT_TRUE(WaitForCursor(FX, [&](const TCursorImage& Now) { return Now == *Cross; }))
        << "the cross";
    Xdotool("mousemove --sync 150 150");
    EXPECT_TRUE(WaitForCursor(FX, [&](const TCursorImage& Now) { return Now == *Hand; }))
        << "the hand";
    Xdotool("mousemove --sync 250 150");
    EXPECT_TRUE(WaitForCursor(FX, [](const TCursorImage& Now) { return Now.Blank(); }))
        << "no cursor";
    Xdotool("mousemove --sync 150 90");
    // At y 90 the pointer is just above the children, which begin at y 100. The parent must
    // therefore bring back a visible cursor after the blank one, and one that is neither of the
    // children's.
    EXPECT_TRUE(WaitForCursor(FX, [&](const TCursorImage& Now) {
        return !Now.Blank() && !(Now == *Cross) && !(Now == *Hand);
    })) << "the arrow again over the window itself";
    // The child has to end before its report is read, so that the file is complete.
    EXPECT_EQ(Finish(App), 0);
    std::ifstream In(Report);
    std::vector<uintptr_t> Reported;
    for (uintptr_t Each; In >> Each;)
        Reported.push_back(Each);
    // The three must stand next to each other in the report; searching for the run allows other
    // entries before or after it.
    const std::vector<uintptr_t> Expected{Win::IDC_CROSS, Win::IDC_HAND, 0};
    EXPECT_TRUE(std::search(Reported.begin(), Reported.end(), Expected.begin(), Expected.end()) !=
                Reported.end())
        << "the children set the cross, the hand and no cursor, in that order";
}

TEST_F(SdlRealWindowTest, AWindowAnotherClientDestroysIsClosedAndShownAgainWhenItStays) {
    const fs::path Report = FDir / "closes";
    TChild App = Start("SdlRealWindowChild.DISABLED_RefusesToClose", "survivor",
                       {{ReportVariable, Report.string()}});
    ASSERT_GT(App.Pid, 0);
    // With no match the output holds no number and strtoul gives 0, which the loops below take as
    // not found yet.
    const auto Find = [this] {
        const std::string Id = Xdotool("search --onlyvisible --name '^Survivor$'");
        return std::strtoul(Id.c_str(), nullptr, 10);
    };
    unsigned long First = 0;
    for (auto Deadline = Clock::now() + std::chrono::seconds(15);
         First == 0 && Clock::now() < Deadline;)
        if ((First = Find()) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(First, 0ul) << "the window never showed";
    XDestroyWindow(FX, First);
    // XDestroyWindow merely queues a request. XSync sends it and waits until the server has dealt
    // with it, so the search below cannot run ahead of the destruction.
    XSync(FX, False);
    unsigned long Again = 0;
    // Both no window and the old id keep the loop going; what ends it early is a visible window
    // with a new id.
    for (auto Deadline = Clock::now() + std::chrono::seconds(15);
         (Again == 0 || Again == First) && Clock::now() < Deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Again = Find();
    }
    EXPECT_NE(Again, 0ul) << "the window was not shown again";
    EXPECT_NE(Again, First);
    EXPECT_EQ(Finish(App), 0) << "the program goes on and ends cleanly";
    std::ifstream In(Report);
    std::string Closes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Closes, "WM_CLOSE\n") << "closed once, as if by its close box";
}

// The children's parts: they run only when the tests above start them.
std::optional<std::pair<fs::path, fs::path>> ChildFiles() {
    const char* Ready = std::getenv(ReadyVariable);
    const char* Done = std::getenv(DoneVariable);
    if (Ready == nullptr || Done == nullptr) return std::nullopt;
    return std::make_pair(fs::path(Ready), fs::path(Done));
}

// The sdl backend installed for as long as a child runs.
struct TSdlChild {
    // The order of these members matters: Error must exist before Open writes to it, and Scope
    // takes the pointer Sdl holds. Destruction runs backwards, so the scope ends while the backend
    // still exists. If Open fails Sdl is null, which the tests check first.
    std::string Error;
    std::unique_ptr<Host::TSdlBackend> Sdl = Host::TSdlBackend::Open(&Error);
    Host::TBackendScope Scope{Sdl.get()};
};

// A child's message loop until its done file appears (a minute at most); AfterPass runs after
// each pass over the queue.
void RunUntilDone(const fs::path& Done, const std::function<void(int)>& AfterPass) {
    const auto GiveUp = Clock::now() + std::chrono::seconds(60);
    for (int Pass = 1; !fs::exists(Done) && Clock::now() < GiveUp; ++Pass) {
        Win::MSG Msg;
        // Peeking returns once the queue is empty, so AfterPass gets its turn. TranslateMessage is
        // what turns key presses into the WM_CHAR that the input window listens for.
        while (Win::PeekMessageA(&Msg, nullptr, 0, 0, Win::PM_REMOVE)) {
            Win::TranslateMessage(&Msg);
            Win::DispatchMessageA(&Msg);
        }
        AfterPass(Pass);
        Win::WaitMessage();
    }
}

TEST(SdlRealWindowChild, DISABLED_RunsTheInputWindow) {
    const auto Files = ChildFiles();
    if (!Files) GTEST_SKIP() << "started by SdlRealWindowTest only";
    TSdlChild Backend;
    ASSERT_NE(Backend.Sdl, nullptr) << "cannot open a display: " << Backend.Error;

    Win::WNDCLASSA Target;
    Target.lpfnWndProc = &InputTargetProc;
    Target.hbrBackground = Win::CreateSolidBrush(ColorRef(Background));
    Target.lpszClassName = "SdlInputTarget";
    Win::WNDCLASSA Child;
    Child.lpfnWndProc = &CursorChildProc;
    Child.hbrBackground = Win::CreateSolidBrush(0x00404040);
    Child.lpszClassName = "SdlInputCursorChild";
    ASSERT_TRUE(Win::RegisterClassA(&Target) && Win::RegisterClassA(&Child));
    Win::HWND Top = Win::CreateWindowExA(0, "SdlInputTarget", "InputTarget", 0, 0, 0, WindowWidth,
                                         WindowHeight, nullptr, nullptr, nullptr, nullptr);
    const uintptr_t Cursors[] = {Win::IDC_CROSS, Win::IDC_HAND, 0};
    // The children stand side by side below y 100, each 100 wide: x 0 for the cross, 100 for the
    // hand, 200 for no cursor. Their user data is set before the top window is shown, so the
    // pointer cannot meet them without it.
    for (int I = 0; I < 3; ++I) {
        Win::HWND C =
            Win::CreateWindowExA(0, "SdlInputCursorChild", "", Win::WS_CHILD | Win::WS_VISIBLE,
                                 I * 100, 100, 100, 100, Top, nullptr, nullptr, nullptr);
        Win::SetWindowLongPtrA(C, Win::GWLP_USERDATA, static_cast<Win::LONG_PTR>(Cursors[I]));
    }
    Win::ShowWindow(Top, Win::SW_SHOW);

    // A few passes after the first paint the window is on the screen.
    RunUntilDone(Files->second, [&](int Pass) {
        if (Pass == 5) std::ofstream(Files->first.string()) << "ready\n";
    });
    // Windows go before their classes, since a class still in use cannot be unregistered, and both
    // go before Backend leaves its scope.
    Win::DestroyWindow(Top);
    Win::UnregisterClassA("SdlInputTarget", nullptr);
    Win::UnregisterClassA("SdlInputCursorChild", nullptr);
}

// Answering WM_CLOSE without the default handling is the refusal, as the default would destroy the
// window. Each request adds a line, so the parent can count them.
Win::LRESULT RefusingProc(Win::HWND W, Win::UINT M, Win::WPARAM WP, Win::LPARAM LP) {
    if (M != Win::WM_CLOSE) return Win::DefWindowProcA(W, M, WP, LP);
    if (const char* Report = std::getenv(ReportVariable))
        std::ofstream(Report, std::ios::app) << "WM_CLOSE\n";
    return 0;
}

TEST(SdlRealWindowChild, DISABLED_RefusesToClose) {
    const auto Files = ChildFiles();
    if (!Files) GTEST_SKIP() << "started by SdlRealWindowTest only";
    TSdlChild Backend;
    ASSERT_NE(Backend.Sdl, nullptr) << "cannot open a display: " << Backend.Error;
    Win::WNDCLASSA Class;
    Class.lpfnWndProc = &RefusingProc;
    Class.hbrBackground = Win::CreateSolidBrush(0x000000FF);
    Class.lpszClassName = "SdlRefusingWindow";
    ASSERT_TRUE(Win::RegisterClassA(&Class));
    Win::HWND Window = Win::CreateWindowExA(0, "SdlRefusingWindow", "Survivor", Win::WS_VISIBLE, 20,
                                            20, 120, 80, nullptr, nullptr, nullptr, nullptr);
    // Ready is written before the first pass of the loop; the parent then searches for the visible
    // window itself.
    std::ofstream(Files->first.string()) << "ready\n";
    RunUntilDone(Files->second, [](int) {});
    // The X window was destroyed from outside, yet the program's own window handle must still be
    // valid after that.
    EXPECT_TRUE(Win::IsWindow(Window));
    Win::DestroyWindow(Window);
    Win::UnregisterClassA("SdlRefusingWindow", nullptr);
}

// Uses SDL directly, without the backend, so the reference image does not depend on the code being
// tested.
TEST(SdlRealWindowChild, DISABLED_ShowsASystemCursor) {
    const auto Files = ChildFiles();
    const char* Kind = std::getenv(CursorVariable);
    if (!Files || Kind == nullptr) GTEST_SKIP() << "started by SdlRealWindowTest only";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* Window = SDL_CreateWindow("CursorReference", 400, 300, 100, 100, 0);
    ASSERT_NE(Window, nullptr) << SDL_GetError();
    SDL_Cursor* Cursor = SDL_CreateSystemCursor(static_cast<SDL_SystemCursor>(std::atoi(Kind)));
    SDL_SetCursor(Cursor);
    auto GiveUp = Clock::now() + std::chrono::seconds(60);
    for (int Passes = 0; !fs::exists(Files->second) && Clock::now() < GiveUp; ++Passes) {
        SDL_Event Event;
        while (SDL_PollEvent(&Event) != 0) {
        }
        // Five passes of event handling and 20 ms pauses, about 100 ms, come before the parent is
        // told to move the pointer in.
        if (Passes == 5) std::ofstream(Files->first.string()) << "ready\n";
        SDL_Delay(20);
    }
    SDL_FreeCursor(Cursor);
    SDL_DestroyWindow(Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
