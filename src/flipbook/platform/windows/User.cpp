// Windows: classes, creation and destruction, geometry, visibility, activation and focus.
#include <flipbook/platform/windows/User.h>

#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/windows/UserState.h>

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <utility>

namespace Win {

using UserState::Find;
using UserState::State;
using UserState::TWindow;

namespace {

// A window copies Proc, Background and Style from here when it is created, so unregistering its
// class later does not change it.
struct TWindowClass {
    std::string Name;
    WNDPROC Proc = nullptr;
    HBRUSH Background = nullptr;
    UINT Style = 0;
};

// Adding or erasing a class can move the others, so a TWindowClass pointer is only good until the
// list next changes.
std::vector<TWindowClass>& Classes() {
    static std::vector<TWindowClass> List;
    return List;
}

// Names match regardless of ASCII case, so "Page" finds a class registered as "PAGE". A null name
// finds nothing.
TWindowClass* FindClass(const char* Name) {
    if (Name == nullptr) return nullptr;
    for (TWindowClass& Class : Classes())
        if (strcasecmp(Class.Name.c_str(), Name) == 0) return &Class;
    return nullptr;
}

// Both lists run from front to back: element 0 is the window in front. A change of z-order is just
// a change of position in this list.
std::vector<TWindow*>& Siblings(TWindow& Window) {
    return Window.Parent != nullptr ? Window.Parent->Children : State().TopLevel;
}

bool IsTopmost(const TWindow* Window) {
    return (Window->ExStyle & WS_EX_TOPMOST) != 0;
}

// Puts the window in front of its siblings (a window that is not topmost stays behind the
// topmost ones); what those it passed covered of it shows now.
void BringToFront(TWindow& Window) {
    // With T topmost and the list T, A, B, W, raising W makes Front point at A, and the rotation
    // gives T, W, A, B. The passed windows keep their order among themselves. If only topmost
    // windows stand before W, Front equals It and nothing moves.
    std::vector<TWindow*>& List = Siblings(Window);
    auto It = std::find(List.begin(), List.end(), &Window);
    if (It == List.end()) return;
    auto Front = IsTopmost(&Window)
                     ? List.begin()
                     : std::find_if(List.begin(), It, [](TWindow* W) { return !IsTopmost(W); });
    if (Window.Visible) {
        // The overlap is worked out in screen coordinates and then shifted by the window's own
        // origin. With Own starting at 100, 50, an overlap starting at 120, 60 is invalidated from
        // 20, 10. This has to come before the rotation, while the range from Front to It still
        // names the windows that were in front.
        const RECT Own = UserState::ScreenRect(Window);
        for (auto Passed = Front; Passed != It; ++Passed) {
            if (!(*Passed)->Visible) continue;
            const RECT Covered = Intersect(Own, UserState::ScreenRect(**Passed));
            const RECT InClient = UserState::Offset(Covered, -Own.Left, -Own.Top);
            if (!IsEmpty(Covered)) InvalidateRect(Window.Handle, &InClient, TRUE);
        }
    }
    std::rotate(Front, It, It + 1);
}

// Shows again what a top-level window covered at OldScreen (a child's parent repaints instead).
void InvalidateUncovered(const TWindow& Window, const RECT& OldScreen) {
    // A top-level window's Bounds are already screen coordinates, so subtracting its corner is
    // enough to get client coordinates. The rectangle is not clipped here and may lie partly or
    // wholly outside Other.
    for (TWindow* Other : State().TopLevel)
        if (Other != &Window && Other->Visible) {
            const RECT InClient =
                UserState::Offset(OldScreen, -Other->Bounds.Left, -Other->Bounds.Top);
            InvalidateRect(Other->Handle, &InClient, TRUE);
        }
}

bool IsTopLevel(const TWindow& Window) {
    return Window.Parent == nullptr;
}

void TellBackend(const TWindow& Window) {
    if (IsTopLevel(Window)) Host::Backend().WindowChanged(Window.Handle);
}

// Walks up from Candidate, so Root itself counts as inside its own tree. A null or stale handle
// gives false.
bool IsInTree(HWND Candidate, const TWindow& Root) {
    for (TWindow* W = Find(Candidate); W != nullptr; W = W->Parent)
        if (W == &Root) return true;
    return false;
}

// The visible top-level window that should take over activation from Leaving, if any.
HWND NextActiveWindow(const TWindow& Leaving) {
    // The list runs front to back, so the first match is the frontmost candidate. Windows already
    // being destroyed are passed over, or activation would land on one about to vanish.
    for (TWindow* W : State().TopLevel)
        if (W != &Leaving && W->Visible && !W->Destroying) return W->Handle;
    return nullptr;
}

// The handles are copied first because a window procedure may create, destroy or raise windows
// while the messages go out, which would upset a loop over TopLevel itself.
void SendToTopLevel(UINT Message, WPARAM WParam, LPARAM LParam) {
    std::vector<HWND> Targets;
    for (TWindow* W : State().TopLevel)
        Targets.push_back(W->Handle);
    for (HWND Target : Targets)
        SendMessageA(Target, Message, WParam, LParam);
}

// Destroys the records of a window and its children after WM_DESTROY went out, children first.
void FreeWindow(HWND Handle) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return;
    // Each call removes the child from this list through Siblings, which is what ends the loop.
    while (!Window->Children.empty())
        FreeWindow(Window->Children.front()->Handle);
    // The record still exists during WM_NCDESTROY, so the window procedure can still reach its
    // user data through the handle. The children are gone by then.
    SendMessageA(Handle, WM_NCDESTROY, 0, 0);
    Window = Find(Handle);
    if (Window == nullptr) return;
    if (IsTopLevel(*Window)) Host::Backend().WindowDestroyed(Handle);
    std::vector<TWindow*>& List = Siblings(*Window);
    List.erase(std::remove(List.begin(), List.end(), Window), List.end());
    // Everything still tied to the handle goes before the record does. Focus and capture are
    // cleared directly, without messages, so that neither keeps the handle of a freed window.
    UserState::DropPostedMessages(Handle);
    UserState::DropTimers(Handle);
    UserState::ReleaseWindowDCs(Handle);
    if (State().Focus == Handle) State().Focus = nullptr;
    if (State().Capture == Handle) State().Capture = nullptr;
    // The map owns the record, so this frees it and Window must not be used afterwards.
    State().Windows.erase(Handle);
}

// WM_DESTROY goes from parent to child, WM_NCDESTROY the other way. For a parent P with children A
// and B, the order is WM_DESTROY to P, A, B, then WM_NCDESTROY to A, B, P.
void SendDestroy(HWND Handle) {
    SendMessageA(Handle, WM_DESTROY, 0, 0);
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return;
    std::vector<HWND> Children;
    for (TWindow* Child : Window->Children)
        Children.push_back(Child->Handle);
    for (HWND Child : Children) {
        // Marked before its message goes out, so that a DestroyWindow call from the child's own
        // handler returns at once instead of starting a second destruction.
        if (TWindow* C = Find(Child)) C->Destroying = true;
        SendDestroy(Child);
    }
}

} // namespace

namespace UserState {

TState& State() {
    static TState Instance;
    return Instance;
}

// The pointer is borrowed from the map. A window procedure may destroy any window, so code that
// sends a message has to look the handle up again before it touches the record.
TWindow* Find(HWND Window) {
    if (Window == nullptr) return nullptr;
    auto It = State().Windows.find(Window);
    return It != State().Windows.end() ? It->second.get() : nullptr;
}

// Bounds are relative to the parent, so the corners of all ancestors are added. A child at 10, 20
// in a top-level window at 100, 50 starts at 110, 70 on the screen.
RECT ScreenRect(const TWindow& Window) {
    RECT R = Window.Bounds;
    for (const TWindow* P = Window.Parent; P != nullptr; P = P->Parent)
        R = Offset(R, P->Bounds.Left, P->Bounds.Top);
    return R;
}

// The part left after clipping to every ancestor, or an empty rectangle if the window or an
// ancestor is hidden. Siblings lying in front are not taken into account.
RECT VisibleScreenRect(const TWindow& Window) {
    if (!Window.Visible) return RECT{};
    RECT R = ScreenRect(Window);
    for (const TWindow* P = Window.Parent; P != nullptr; P = P->Parent) {
        if (!P->Visible) return RECT{};
        R = Intersect(R, ScreenRect(*P));
    }
    return IsEmpty(R) ? RECT{} : R;
}

TWindow* TopLevelOf(TWindow* Window) {
    while (Window != nullptr && Window->Parent != nullptr)
        Window = Window->Parent;
    return Window;
}

RECT Offset(const RECT& R, int32_t DX, int32_t DY) {
    return RECT{R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

} // namespace UserState

// Fails with 0 for a missing procedure, a missing or empty name, or a name already registered in
// any case. Otherwise the result is the number of classes after adding, so the first one gives 1.
WORD RegisterClassA(const WNDCLASSA* Class) {
    if (Class == nullptr || Class->lpfnWndProc == nullptr || Class->lpszClassName == nullptr ||
        Class->lpszClassName[0] == '\0' || FindClass(Class->lpszClassName) != nullptr)
        return 0;
    Classes().push_back(
        {Class->lpszClassName, Class->lpfnWndProc, Class->hbrBackground, Class->style});
    return static_cast<WORD>(Classes().size());
}

BOOL UnregisterClassA(const char* ClassName, HINSTANCE) {
    TWindowClass* Class = FindClass(ClassName);
    if (Class == nullptr) return FALSE;
    // The list is contiguous, so the distance from its first element is the index to erase.
    Classes().erase(Classes().begin() + (Class - Classes().data()));
    return TRUE;
}

// Fails without sending a message for an unknown class, a parent handle that names no window, or
// WS_CHILD without a parent. Otherwise the record is entered in the tables before the first
// message, so that the window procedure can already use the handle.
HWND CreateWindowExA(DWORD ExStyle, const char* ClassName, const char* WindowName, DWORD Style,
                     int X, int Y, int Width, int Height, HWND Parent, void* Menu,
                     HINSTANCE Instance, void* Param) {
    TWindowClass* Class = FindClass(ClassName);
    TWindow* ParentWindow = Find(Parent);
    if (Class == nullptr || (Parent != nullptr && ParentWindow == nullptr) ||
        ((Style & WS_CHILD) != 0 && ParentWindow == nullptr))
        return nullptr;

    auto Window = std::make_unique<TWindow>();
    // Handles are never reused, so a stale one can never reach a newer window.
    Window->Handle = reinterpret_cast<HWND>(++State().NextHandle << 4);
    Window->Parent = ParentWindow;
    Window->Proc = Class->Proc;
    Window->Background = Class->Background;
    Window->ClassStyle = Class->Style;
    // Visibility is kept in Visible alone. The window starts hidden, and GetWindowLongPtrA puts
    // WS_VISIBLE back when the style is read.
    Window->Style = Style & ~WS_VISIBLE;
    Window->ExStyle = ExStyle;
    Window->Text = WindowName != nullptr ? WindowName : "";
    Window->Bounds = Bounds(X, Y, std::max(Width, 0), std::max(Height, 0));
    HWND Handle = Window->Handle;
    // Taken before the move below empties Window. The record itself stays at the same address, as
    // only its owning pointer moves into the map.
    TWindow* Record = Window.get();
    State().Windows.emplace(Handle, std::move(Window));
    Siblings(*Record).insert(Siblings(*Record).begin(), Record);
    TellBackend(*Record);

    CREATESTRUCTA Create;
    Create.lpCreateParams = Param;
    Create.hInstance = Instance;
    Create.hMenu = Menu;
    Create.hwndParent = Parent;
    Create.cx = Record->Bounds.Width();
    Create.cy = Record->Bounds.Height();
    Create.x = X;
    Create.y = Y;
    // The procedure sees the style as requested, WS_VISIBLE included, although the window is still
    // hidden. Width and height are the clamped ones.
    Create.style = static_cast<LONG>(Style);
    Create.lpszName = WindowName;
    Create.lpszClass = ClassName;
    Create.dwExStyle = ExStyle;
    LPARAM CreateParam = reinterpret_cast<LPARAM>(&Create);
    // A zero answer to WM_NCCREATE refuses the window and WM_CREATE is then not sent; for
    // WM_CREATE the refusal is -1. Either way the window goes through DestroyWindow, so its
    // procedure still gets WM_DESTROY and WM_NCDESTROY.
    if (SendMessageA(Handle, WM_NCCREATE, 0, CreateParam) == 0 ||
        SendMessageA(Handle, WM_CREATE, 0, CreateParam) == -1) {
        DestroyWindow(Handle);
        return nullptr;
    }
    // Showing comes last, so the procedure has handled WM_CREATE before it hears of activation or
    // display. A handler may have destroyed the window meanwhile, hence the lookups here and
    // below.
    if ((Style & WS_VISIBLE) != 0 && Find(Handle) != nullptr) ShowWindow(Handle, SW_SHOW);
    return Find(Handle) != nullptr ? Handle : nullptr;
}

// Hides the window, hands on activation and focus, sends WM_DESTROY down the tree and only then
// frees the records. Handlers run at several of these steps and may destroy the window themselves;
// the lookup then finds nothing and the call reports success.
BOOL DestroyWindow(HWND Handle) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return FALSE;
    // A call from within the window's own destruction is answered without starting again.
    if (Window->Destroying) return TRUE;
    // Going through SetWindowPos makes the parent, or the other top-level windows, repaint the
    // uncovered area.
    if (Window->Visible)
        SetWindowPos(Handle, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Window = Find(Handle);
    if (Window == nullptr) return TRUE;
    // Hiding has already passed activation on for a visible window; this serves one that was
    // active while hidden.
    if (State().Active != nullptr && IsInTree(State().Active, *Window))
        SetActiveWindow(NextActiveWindow(*Window));
    if (State().Focus != nullptr && IsInTree(State().Focus, *Window)) State().Focus = nullptr;
    Window = Find(Handle);
    if (Window == nullptr) return TRUE;
    Window->Destroying = true;
    SendDestroy(Handle);
    FreeWindow(Handle);
    return TRUE;
}

BOOL IsWindow(HWND Window) {
    return Find(Window) != nullptr ? TRUE : FALSE;
}

HWND GetParent(HWND Handle) {
    TWindow* Window = Find(Handle);
    return Window != nullptr && Window->Parent != nullptr ? Window->Parent->Handle : nullptr;
}

// An unknown index gives 0, just as a stale handle does.
LONG_PTR GetWindowLongPtrA(HWND Handle, int Index) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return 0;
    if (Index == GWLP_USERDATA) return Window->UserData;
    if (Index == GWL_STYLE)
        return static_cast<LONG_PTR>(Window->Style | (Window->Visible ? WS_VISIBLE : 0));
    if (Index == GWL_EXSTYLE) return static_cast<LONG_PTR>(Window->ExStyle);
    return 0;
}

LONG_PTR SetWindowLongPtrA(HWND Handle, int Index, LONG_PTR Value) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return 0;
    if (Index == GWLP_USERDATA) return std::exchange(Window->UserData, Value);
    if (Index != GWL_STYLE && Index != GWL_EXSTYLE) return 0;
    // Read through the getter so that the old style includes WS_VISIBLE when the window is shown.
    const LONG_PTR Previous = GetWindowLongPtrA(Handle, Index);
    // Visibility changes only through ShowWindow and SetWindowPos.
    if (Index == GWL_STYLE)
        Window->Style = static_cast<DWORD>(Value) & ~WS_VISIBLE;
    else
        Window->ExStyle = static_cast<DWORD>(Value);
    TellBackend(*Window);
    return Previous;
}

BOOL SetWindowTextA(HWND Handle, const char* Text) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return FALSE;
    Window->Text = Text != nullptr ? Text : "";
    TellBackend(*Window);
    return TRUE;
}

// Copies at most BufferSize - 1 characters and always ends them with a zero. "Flipbook" with a
// buffer of 5 gives "Flip" and returns 4.
int GetWindowTextA(HWND Handle, char* Buffer, int BufferSize) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr || Buffer == nullptr || BufferSize <= 0) return 0;
    size_t Count = std::min(Window->Text.size(), static_cast<size_t>(BufferSize - 1));
    std::memcpy(Buffer, Window->Text.data(), Count);
    Buffer[Count] = '\0';
    return static_cast<int>(Count);
}

int GetWindowTextLengthA(HWND Handle) {
    TWindow* Window = Find(Handle);
    return Window != nullptr ? static_cast<int>(Window->Text.size()) : 0;
}

// The result tells whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND Handle, int Command) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return FALSE;
    BOOL WasVisible = Window->Visible ? TRUE : FALSE;
    UINT Flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    switch (Command) {
    case SW_HIDE:
        Flags |= SWP_HIDEWINDOW | SWP_NOACTIVATE;
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        Flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE;
        break;
    default:
        // Other commands, SW_SHOW among them, also raise the window and let it be activated.
        // SetWindowPos activates only on a real change from hidden to shown, so a window already
        // visible is just raised.
        Flags = (Flags & ~SWP_NOZORDER) | SWP_SHOWWINDOW;
        break;
    }
    SetWindowPos(Handle, HWND_TOP, 0, 0, 0, 0, Flags);
    return WasVisible;
}

// A window counts as visible only if all its ancestors are too. The loop also ends at once for a
// stale handle, which the last lookup tells apart.
BOOL IsWindowVisible(HWND Handle) {
    for (TWindow* W = Find(Handle); W != nullptr; W = W->Parent)
        if (!W->Visible) return FALSE;
    return Find(Handle) != nullptr ? TRUE : FALSE;
}

// The insert-after handle is ignored: without SWP_NOZORDER the window goes to the front, with it
// the order stays.
BOOL SetWindowPos(HWND Handle, HWND, int X, int Y, int Width, int Height, UINT Flags) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return FALSE;

    WINDOWPOS Pos;
    Pos.hwnd = Handle;
    Pos.x = (Flags & SWP_NOMOVE) != 0 ? Window->Bounds.Left : X;
    Pos.y = (Flags & SWP_NOMOVE) != 0 ? Window->Bounds.Top : Y;
    Pos.cx = (Flags & SWP_NOSIZE) != 0 ? Window->Bounds.Width() : std::max(Width, 0);
    Pos.cy = (Flags & SWP_NOSIZE) != 0 ? Window->Bounds.Height() : std::max(Height, 0);
    // Only a real change of visibility is reported as showing or hiding.
    bool Show = (Flags & SWP_SHOWWINDOW) != 0 && !Window->Visible;
    // Show needs a hidden window and Hide a visible one, so at most one is true even if the caller
    // passes both flags.
    bool Hide = (Flags & SWP_HIDEWINDOW) != 0 && Window->Visible && !Show;
    Pos.flags = Flags & ~(SWP_SHOWWINDOW | SWP_HIDEWINDOW);
    if (Show) Pos.flags |= SWP_SHOWWINDOW;
    if (Hide) Pos.flags |= SWP_HIDEWINDOW;
    // The handler may change the position and size in Pos, and the values it leaves are the ones
    // applied. Show and Hide are already settled by then.
    SendMessageA(Handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&Pos));
    Window = Find(Handle);
    if (Window == nullptr) return FALSE;

    // Read after the message, because the handler may itself have moved or hidden the window.
    RECT OldBounds = Window->Bounds;
    bool WasVisible = Window->Visible;
    // Clamped a second time, as the handler may have written a negative size.
    RECT NewBounds = Bounds(Pos.x, Pos.y, std::max(Pos.cx, 0), std::max(Pos.cy, 0));
    bool Moved = NewBounds.Left != OldBounds.Left || NewBounds.Top != OldBounds.Top;
    bool Sized = NewBounds.Width() != OldBounds.Width() || NewBounds.Height() != OldBounds.Height();
    if (!Moved) Pos.flags |= SWP_NOMOVE;
    if (!Sized) Pos.flags |= SWP_NOSIZE;

    // What the window covered before shows its parent, or the windows below it, again.
    if (WasVisible && (Moved || Sized || Hide)) {
        // OldBounds is relative to the parent, which is what the parent's client coordinates need;
        // for a top-level window the same numbers are screen coordinates.
        if (Window->Parent != nullptr)
            InvalidateRect(Window->Parent->Handle, &OldBounds, TRUE);
        else
            InvalidateUncovered(*Window, OldBounds);
    }
    Window->Bounds = NewBounds;
    if (Show) Window->Visible = true;
    if (Hide) Window->Visible = false;
    // Comes after the new bounds and visibility are stored, since BringToFront works out the
    // uncovered parts from them.
    if ((Flags & SWP_NOZORDER) == 0) BringToFront(*Window);
    if (Window->Visible && (Moved || Sized || Show) && (Flags & SWP_NOREDRAW) == 0)
        InvalidateRect(Handle, nullptr, TRUE);
    TellBackend(*Window);

    // A window is activated before it hears that it is shown, and hands activation on after it
    // heard that it is hidden.
    if (Show && IsTopLevel(*Window) && (Flags & SWP_NOACTIVATE) == 0) SetActiveWindow(Handle);
    // Activation sends messages that may have destroyed the window. The change itself was made, so
    // the result is still TRUE.
    if (Find(Handle) == nullptr) return TRUE;
    SendMessageA(Handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&Pos));
    Window = Find(Handle);
    // Also covers an active window somewhere below the hidden one. With no other visible top-level
    // window the next one is null, and the whole program becomes inactive.
    if (Hide && Window != nullptr && State().Active != nullptr && IsInTree(State().Active, *Window))
        SetActiveWindow(NextActiveWindow(*Window));
    return TRUE;
}

// Without Repaint only the window's own redraw is held back; what it uncovers is still
// invalidated.
BOOL MoveWindow(HWND Window, int X, int Y, int Width, int Height, BOOL Repaint) {
    return SetWindowPos(Window, nullptr, X, Y, Width, Height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0 : SWP_NOREDRAW));
}

// Windows have no frame of their own here, so the client area is the full size of Bounds, starting
// at 0, 0.
BOOL GetClientRect(HWND Handle, RECT* Rect) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr || Rect == nullptr) return FALSE;
    *Rect = RECT{0, 0, Window->Bounds.Width(), Window->Bounds.Height()};
    return TRUE;
}

BOOL GetWindowRect(HWND Handle, RECT* Rect) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr || Rect == nullptr) return FALSE;
    *Rect = UserState::ScreenRect(*Window);
    return TRUE;
}

// For a window at 100, 50 on the screen, the client point 5, 5 becomes 105, 55. ScreenToClient is
// the exact reverse.
BOOL ClientToScreen(HWND Handle, POINT* Point) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr || Point == nullptr) return FALSE;
    RECT R = UserState::ScreenRect(*Window);
    Point->X += R.Left;
    Point->Y += R.Top;
    return TRUE;
}

BOOL ScreenToClient(HWND Handle, POINT* Point) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr || Point == nullptr) return FALSE;
    RECT R = UserState::ScreenRect(*Window);
    Point->X -= R.Left;
    Point->Y -= R.Top;
    return TRUE;
}

HWND SetActiveWindow(HWND Handle) {
    return UserState::Activate(Handle, WA_ACTIVE);
}

// A child handle activates its top-level window; a null or stale one deactivates the program. The
// order is WM_ACTIVATEAPP if the program was inactive, WM_ACTIVATE to the old window, WM_ACTIVATE
// to the new one, then the palette query and the focus.
HWND UserState::Activate(HWND Handle, WORD How) {
    TWindow* Window = UserState::TopLevelOf(Find(Handle));
    HWND Target = Window != nullptr ? Window->Handle : nullptr;
    HWND Previous = State().Active;
    if (Target == Previous) return Previous;

    // AppActive stays true while activation passes between windows, so WM_ACTIVATEAPP goes out
    // only when the program as a whole gains or loses activation.
    if (Target != nullptr && !State().AppActive) {
        State().AppActive = true;
        SendToTopLevel(WM_ACTIVATEAPP, TRUE, 0);
    }
    if (Previous != nullptr && Find(Previous) != nullptr) {
        // No window is active while the old one hears that it lost activation, so GetActiveWindow
        // returns null from that handler.
        State().Active = nullptr;
        SendMessageA(Previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                     reinterpret_cast<LPARAM>(Target));
    }
    // Looked up again because the handlers above may have destroyed the target. In that case the
    // branch below runs as if null had been asked for.
    if (Target != nullptr && Find(Target) != nullptr) {
        State().Active = Target;
        BringToFront(*Find(Target));
        SendMessageA(Target, WM_ACTIVATE, MAKEWPARAM(How, 0), reinterpret_cast<LPARAM>(Previous));
        if (Find(Target) != nullptr) SendMessageA(Target, WM_QUERYNEWPALETTE, 0, 0);
        TWindow* Active = Find(Target);
        // Focus already inside the window is left alone, for instance when its WM_ACTIVATE handler
        // gave it to a child.
        if (Active != nullptr && (State().Focus == nullptr || !IsInTree(State().Focus, *Active)))
            SetFocus(Target);
    } else if (State().AppActive) {
        State().Active = nullptr;
        State().AppActive = false;
        SetFocus(nullptr);
        SendToTopLevel(WM_ACTIVATEAPP, FALSE, 0);
    }
    return Previous;
}

HWND GetActiveWindow() {
    return State().Active;
}

BOOL SetForegroundWindow(HWND Window) {
    if (Find(Window) == nullptr) return FALSE;
    SetActiveWindow(Window);
    return TRUE;
}

// Null takes the focus away from every window. A stale handle changes nothing and returns null.
HWND SetFocus(HWND Handle) {
    if (Handle != nullptr && Find(Handle) == nullptr) return nullptr;
    HWND Previous = State().Focus;
    if (Previous == Handle) return Previous;
    // Stored before WM_KILLFOCUS goes out, so GetFocus already gives the new window inside that
    // handler.
    State().Focus = Handle;
    if (Previous != nullptr)
        SendMessageA(Previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Handle), 0);
    // If the WM_KILLFOCUS handler moved the focus elsewhere, WM_SETFOCUS is not sent to a window
    // that no longer has it.
    if (Handle != nullptr && State().Focus == Handle)
        SendMessageA(Handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(Previous), 0);
    return Previous;
}

HWND GetFocus() {
    return State().Focus;
}

// Only the two screen dimensions are known; other indices give 0.
int GetSystemMetrics(int Index) {
    if (Index == SM_CXSCREEN) return Host::Screen().Width();
    if (Index == SM_CYSCREEN) return Host::Screen().Height();
    return 0;
}

size_t TopLevelWindowCount() {
    return State().TopLevel.size();
}

// Index 0 is the frontmost window, and an index past the end gives null. Activation and raising
// change the order, so an index does not stay with one window.
HWND TopLevelWindow(size_t Index) {
    return Index < State().TopLevel.size() ? State().TopLevel[Index]->Handle : nullptr;
}

// Counts child windows as well as top-level ones, and a window being destroyed until FreeWindow
// erases its record.
size_t WindowCount() {
    return State().Windows.size();
}

} // namespace Win
