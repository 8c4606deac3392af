// TWinControl: a control with a window of its own, made on demand, and child controls.
#include <flipbook/platform/vcl/Controls.h>

#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>
#include <unordered_map>

namespace Vcl {

namespace {

// One window class serves all these controls; WindowProcedure tells them apart by the pointer kept
// in each window's user data.
constexpr const char* WindowClassName = "FlipbookWinControl";

// The controls of the live windows, to find the control a window message or a point belongs to.
std::unordered_map<Win::HWND, TWinControl*>& ControlsByWindow() {
    // A local static is built on first use, so the map exists however early a window is created.
    static std::unordered_map<Win::HWND, TWinControl*> Controls;
    return Controls;
}

} // namespace

// TabOrder and the other control properties are published by the classes that publish them.
const TClassInfo TWinControl::ClassInfo =
    Publish<TWinControl>("TWinControl", &TControl::ClassInfo, {});

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // The window goes first, while FControls is still complete, so that PrepareWindowsToGo reaches
    // the children. The loop below relies on each deleted child taking itself out of FControls.
    DestroyHandle();
    // Child controls go with their parent (their owner, if it is another component, hears it).
    while (!FControls.empty())
        delete FControls.back();
}

// Entry point for the messages of each window of the class. WM_NCCREATE ties the window to its
// control, later messages find the control through the user data, and WM_NCDESTROY cuts the tie.
// Messages outside that span get the system's default handling.
Win::LRESULT TWinControl::WindowProcedure(Win::HWND Window, Win::UINT Msg, Win::WPARAM WParam,
                                          Win::LPARAM LParam) {
    if (Msg == Win::WM_NCCREATE) {
        auto* Create = reinterpret_cast<const Win::CREATESTRUCTA*>(LParam);
        auto* Control = static_cast<TWinControl*>(Create->lpCreateParams);
        // Set here and not after CreateWindowExA returns, because the messages sent during
        // creation already need FHandle; DefaultHandler, for one, ignores messages without it.
        Control->FHandle = Window;
        Win::SetWindowLongPtrA(Window, Win::GWLP_USERDATA,
                               reinterpret_cast<Win::LONG_PTR>(Control));
        ControlsByWindow()[Window] = Control;
    }
    auto* Control =
        reinterpret_cast<TWinControl*>(Win::GetWindowLongPtrA(Window, Win::GWLP_USERDATA));
    if (Control == nullptr) return Win::DefWindowProcA(Window, Msg, WParam, LParam);
    // A form freed by Release goes here, with neither its window procedure nor a hook on it
    // running.
    if (Msg == CM_RELEASE)
        if (auto* Form = dynamic_cast<TCustomForm*>(Control)) {
            // The control no longer exists after this, so the procedure must return without
            // touching it.
            delete Form;
            return 0;
        }
    TMessage Message{Msg, WParam, LParam, 0};
    // A C++ exception must not travel through the system code that called this procedure, so it is
    // reported here. The result is then whatever the handler had set, or 0.
    try {
        if (Control->FWindowProc) Control->FWindowProc(Message);
    } catch (const std::exception& E) {
        HandleWindowException(E);
    }
    // This is the last message a window gets. The tie is cut only after the control has handled
    // it, since its default handling still needs FHandle.
    if (Msg == Win::WM_NCDESTROY) {
        Win::SetWindowLongPtrA(Window, Win::GWLP_USERDATA, 0);
        ControlsByWindow().erase(Window);
        Control->FHandle = nullptr;
    }
    return Message.Result;
}

// Gives null for a window that belongs to no control here, such as one of another program.
TWinControl* TWinControl::FindControl(Win::HWND Window) {
    auto It = ControlsByWindow().find(Window);
    return It != ControlsByWindow().end() ? It->second : nullptr;
}

Win::HWND TWinControl::Handle() {
    // The window is made on first demand. FCreatingHandle keeps a nested call from starting a
    // second one; such a call gets FHandle as it stands, possibly null. The flag is also reset on
    // failure, so a later call can try again.
    if (FHandle == nullptr && !FCreatingHandle) {
        FCreatingHandle = true;
        try {
            CreateWnd();
        } catch (...) {
            FCreatingHandle = false;
            throw;
        }
        FCreatingHandle = false;
    }
    return FHandle;
}

Win::DWORD TWinControl::WindowStyle() const {
    return Win::WS_CHILD | Win::WS_CLIPSIBLINGS | (Visible() ? Win::WS_VISIBLE : 0) |
           (Enabled() ? 0 : Win::WS_DISABLED);
}

// Makes the window, its parent's before it and its children's after it. FHandle is not assigned
// here, since WindowProcedure does that during creation.
void TWinControl::CreateWnd() {
    Win::DWORD Style = WindowStyle();
    Win::HWND ParentWindow = nullptr;
    if ((Style & Win::WS_CHILD) != 0) {
        if (Parent() == nullptr)
            throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
        // This may create the whole chain of parents. Those create their children's windows too,
        // but FCreatingHandle is already set on this control when Handle started the creation, so
        // it is not built twice.
        ParentWindow = Parent()->Handle();
    }
    // Runs once, at the first window created. A failed registration is not reported here but shows
    // up as a failed CreateWindowExA below.
    static const bool ClassRegistered = [] {
        Win::WNDCLASSA Class;
        Class.style = Win::CS_DBLCLKS;
        Class.lpfnWndProc = &TWinControl::WindowProcedure;
        Class.lpszClassName = WindowClassName;
        return Win::RegisterClassA(&Class) != 0;
    }();
    (void)ClassRegistered;
    // The last argument, this, comes back as lpCreateParams in WM_NCCREATE. ParentClientTop is
    // added to Top here and in SetBounds, and WMWindowPosChanged takes it off again.
    Win::HWND Window = Win::CreateWindowExA(WindowExStyle(), WindowClassName, Caption().c_str(),
                                            Style, Left(), Top() + ParentClientTop(), Width(),
                                            Height(), ParentWindow, nullptr, nullptr, this);
    if (Window == nullptr)
        throw EOutOfResources(Format("Error creating window for '%s'", {Name()}));
    // The children's windows follow the parent's.
    for (TControl* Child : FControls)
        if (auto* WinChild = dynamic_cast<TWinControl*>(Child)) WinChild->HandleNeeded();
}

void TWinControl::DestroyHandle() {
    if (FHandle == nullptr) return;
    // The system destroys the child windows with this one.
    PrepareWindowsToGo();
    Win::DestroyWindow(FHandle);
    FHandle = nullptr;
}

// Calls DestroyWnd from this control downwards before DestroyWindow runs, so each control can
// still use its window for any last work.
void TWinControl::PrepareWindowsToGo() {
    DestroyWnd();
    for (TControl* Child : FControls)
        if (auto* WinChild = dynamic_cast<TWinControl*>(Child)) WinChild->PrepareWindowsToGo();
}

TControl* TWinControl::Controls(int32_t Index) const {
    if (Index < 0 || Index >= ControlCount())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FControls[static_cast<size_t>(Index)];
}

void TWinControl::InsertControl(TControl* AControl) {
    FControls.push_back(AControl);
    AControl->FParent = this;
    if (auto* WinChild = dynamic_cast<TWinControl*>(AControl)) {
        // A negative FTabOrder means no place yet, and the control goes last: the third one gets
        // 2. A place already set is kept as it is, and Loaded closes the gaps later.
        if (WinChild->FInTabOrder) {
            ++FTabCount;
            if (WinChild->FTabOrder < 0) WinChild->FTabOrder = FTabCount - 1;
        }
        // Without a window here the child waits, and CreateWnd makes its window along with this
        // one.
        if (FHandle != nullptr) WinChild->HandleNeeded();
    } else {
        AControl->Invalidate();
    }
}

void TWinControl::RemoveControl(TControl* AControl) {
    auto* WinChild = dynamic_cast<TWinControl*>(AControl);
    // Done while FParent is still set, so the child's cleanup can still reach its parent.
    if (WinChild != nullptr) WinChild->DestroyHandle();
    // Controls leave the last first as a rule (a form freeing its components).
    auto It = std::find(FControls.rbegin(), FControls.rend(), AControl);
    // The erase needs a forward iterator, and base() of a reverse iterator points one element past
    // it. Stepping on first makes base() name the found element itself.
    if (It != FControls.rend()) FControls.erase(std::next(It).base());
    AControl->FParent = nullptr;
    if (WinChild == nullptr || !WinChild->FInTabOrder) return;
    --FTabCount;
    // The ones after it move up; the numbers run from 0, so after the last there are none.
    if (WinChild->FTabOrder < FTabCount) {
        int32_t Order = 0;
        for (TWinControl* Sibling : TabList())
            Sibling->FTabOrder = Order++;
    }
    // Back to having no place, so a later InsertControl puts the control last.
    WinChild->FTabOrder = -1;
}

bool TWinControl::Showing() const {
    for (const TControl* C = this; C != nullptr; C = C->Parent())
        if (!C->Visible()) return false;
    return FHandle != nullptr;
}

bool TWinControl::Focused() const {
    return FHandle != nullptr && Win::GetFocus() == FHandle;
}

void TWinControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
    if (FHandle != nullptr) {
        // The window reports the new bounds back through WM_WINDOWPOSCHANGED.
        Win::SetWindowPos(FHandle, nullptr, ALeft, ATop + ParentClientTop(), AWidth, AHeight,
                          Win::SWP_NOZORDER | Win::SWP_NOACTIVATE);
        // SetWindowPos sends WM_WINDOWPOSCHANGED before it returns, so WMWindowPosChanged has
        // normally updated the fields by now. If they still differ, the requested bounds are
        // recorded directly.
        if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
    }
    UpdateBounds(ALeft, ATop, AWidth, AHeight);
}

// Only child windows are shifted by the parent's client top; a top-level window is placed on the
// screen and gets 0.
int32_t TWinControl::ParentClientTop() const {
    return Parent() != nullptr && (WindowStyle() & Win::WS_CHILD) != 0 ? Parent()->ClientTop() : 0;
}

Win::TPoint TWinControl::ClientOrigin() const {
    if (FHandle == nullptr) return TControl::ClientOrigin();
    Win::TPoint Origin = Win::Point(0, ClientTop());
    Win::ClientToScreen(FHandle, &Origin);
    return Origin;
}

void TWinControl::Invalidate() {
    if (FHandle != nullptr) Win::InvalidateRect(FHandle, nullptr, Win::TRUE);
}

void TWinControl::Update() {
    if (FHandle != nullptr) Win::UpdateWindow(FHandle);
}

bool TWinControl::PaletteChanged(bool Foreground) {
    bool Realized = false;
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It)
        Realized = (*It)->PaletteChanged(Foreground) || Realized;
    return Realized;
}

void TWinControl::VisibleChanged() {
    // Nothing is lost without a window, as WindowStyle reads Visible when one is created. The same
    // goes for Enabled in EnabledChanged.
    if (FHandle == nullptr) return;
    Win::ShowWindow(FHandle, Visible() ? Win::SW_SHOW : Win::SW_HIDE);
}

void TWinControl::EnabledChanged() {
    if (FHandle != nullptr) Win::EnableWindow(FHandle, Enabled() ? Win::TRUE : Win::FALSE);
}

// The places the form stored become a tab order without gaps.
void TWinControl::Loaded() {
    TControl::Loaded();
    // Stored places 2, 5 and 9 become 0, 1 and 2; TabList sorts stably, so equal places keep the
    // order of FControls.
    int32_t Order = 0;
    for (TWinControl* Child : TabList())
        Child->FTabOrder = Order++;
    // The children's anchors start from their places at the end of reading.
    for (TControl* Child : FControls)
        Child->TakeAnchorRules();
    // Comes last, because aligning may move the children and their anchors must be taken from the
    // stored places.
    Realign();
}

void TWinControl::Resize() {
    Realign();
}

void TWinControl::CaptionChanged() {
    if (FHandle != nullptr) Win::SetWindowTextA(FHandle, Caption().c_str());
}

void TWinControl::WndProc(TMessage& Message) {
    // Key messages are taken out first; a true result means they are fully dealt with, default
    // handling included.
    if (KeyMessage(Message)) return;
    switch (Message.Msg) {
    case Win::WM_SETFOCUS:
        // The form learns of the new focus before the default handling runs.
        if (TCustomForm* Form = GetParentForm(this)) Form->SetFocusedControl(this);
        DefaultHandler(Message);
        return;
    case Win::WM_SETCURSOR:
        if (SetCursorMessage(Message)) return;
        break;
    case Win::WM_PAINT:
        WMPaint(Message);
        return;
    case Win::WM_ERASEBKGND:
        WMEraseBkgnd(Message);
        return;
    case Win::WM_WINDOWPOSCHANGED:
        WMWindowPosChanged(Message);
        return;
    default:
        TControl::WndProc(Message);
    }
}

void TWinControl::DefaultHandler(TMessage& Message) {
    if (FHandle == nullptr) return;
    Message.Result = Win::DefWindowProcA(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TWinControl::WMPaint(TMessage&) {
    Win::PAINTSTRUCT Paint;
    Win::HDC DC = Win::BeginPaint(FHandle, &Paint);
    if (DC == nullptr) return;
    // BeginPaint must be matched by EndPaint even when painting throws. The exception then goes on
    // to WindowProcedure, which reports it.
    try {
        PaintWindow(DC);
    } catch (...) {
        Win::EndPaint(FHandle, &Paint);
        throw;
    }
    Win::EndPaint(FHandle, &Paint);
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
    Win::HBRUSH Brush = Win::CreateSolidBrush(ColorToRGB(Color()));
    Win::TRect Area = ClientRect();
    Win::FillRect(reinterpret_cast<Win::HDC>(Message.WParam), &Area, Brush);
    // The brush is made anew for each erase, so it must be deleted or GDI objects would pile up.
    Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Brush));
    // A nonzero result tells the system that the background is done.
    Message.Result = 1;
}

// Brings the fields in line with the window, whether SetBounds, the user or the system moved,
// resized, showed or hid it.
void TWinControl::WMWindowPosChanged(TMessage& Message) {
    const Win::WINDOWPOS* Pos = TWMWindowPosMsg(Message).WindowPos();
    if (Pos != nullptr) {
        if ((Pos->flags & Win::SWP_SHOWWINDOW) != 0) SetVisibleField(true);
        if ((Pos->flags & Win::SWP_HIDEWINDOW) != 0) SetVisibleField(false);
        // With a client top of 20, a control at Top 10 has its window at 30, and 30 - 20 gives 10
        // back.
        const int32_t Y = Pos->y - ParentClientTop();
        if ((Pos->flags & (Win::SWP_NOMOVE | Win::SWP_NOSIZE)) !=
                (Win::SWP_NOMOVE | Win::SWP_NOSIZE) &&
            (Pos->x != Left() || Y != Top() || Pos->cx != Width() || Pos->cy != Height()))
            UpdateBounds(Pos->x, Y, Pos->cx, Pos->cy);
    }
    // The system's default handling sends WM_SIZE and WM_MOVE from this message, so it must run,
    // and after the update so that they find the new bounds.
    DefaultHandler(Message);
}

} // namespace Vcl
