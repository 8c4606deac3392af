// The message queue: sent and posted messages, WM_QUIT, WM_PAINT and WM_TIMER on demand, the
// default window procedure.
#include <flipbook/platform/host/AudioDevice.h>
#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/host/Clock.h>
#include <flipbook/platform/windows/Gdi.h>
#include <flipbook/platform/windows/PostedQueue.h>
#include <flipbook/platform/windows/UserInput.h>
#include <flipbook/platform/windows/UserState.h>
#include <flipbook/platform/windows/UserTimers.h>

#include <algorithm>

namespace Win {

using UserState::Find;
using UserState::State;
using UserState::TWindow;

namespace {

// The quit request is kept apart from the posted messages, so PeekMessageA hands it out only when
// no posted message matches.
struct TQueue {
    UserState::TPostedQueue Posted{256};
    bool QuitPosted = false;
    int ExitCode = 0;
    bool Pumping = false;
};

TQueue& Queue() {
    static TQueue Instance;
    return Instance;
}

// Both bounds 0 let any message through; otherwise the range includes both ends. A null Filter
// accepts messages of any window, and those of none.
bool Matches(HWND Handle, UINT Message, HWND Filter, UINT FilterMin, UINT FilterMax) {
    if (Filter != nullptr && Handle != Filter) return false;
    if (FilterMin == 0 && FilterMax == 0) return true;
    return Message >= FilterMin && Message <= FilterMax;
}

// Lets the backend turn what happened on the machine into messages; never re-entered from a
// message it sends.
void PumpBackend() {
    TQueue& Q = Queue();
    if (Q.Pumping) return;
    Q.Pumping = true;
    // The flag has to be cleared on a throw too: left set, it would make each later pump return at
    // once, and no input would arrive any more.
    try {
        Host::Backend().PumpEvents();
        Host::PumpAudio(); // sound ends become messages too
    } catch (...) {
        Q.Pumping = false;
        throw;
    }
    Q.Pumping = false;
}

// The first window, parents before children and front to back, that needs painting.
HWND FindWindowToPaint(const std::vector<TWindow*>& Windows, HWND Filter) {
    // A hidden window hides its whole subtree from the search. A window that Filter rules out is
    // still searched below, so a filtered child is found under any visible parents.
    for (TWindow* W : Windows) {
        if (!W->Visible) continue;
        if (!IsEmpty(W->Update) && (Filter == nullptr || Filter == W->Handle)) return W->Handle;
        if (HWND Child = FindWindowToPaint(W->Children, Filter)) return Child;
    }
    return nullptr;
}

// The time and the cursor's position are those of the moment the message is made, so a posted
// message keeps them however late it is taken.
MSG MakeMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    MSG Msg;
    Msg.hwnd = Window;
    Msg.message = Message;
    Msg.wParam = WParam;
    Msg.lParam = LParam;
    Msg.time = Host::Milliseconds();
    GetCursorPos(&Msg.pt);
    return Msg;
}

} // namespace

namespace UserState {

void DropPostedMessages(HWND Window) {
    Queue().Posted.RemoveIf([Window](const TPosted& P) {
        if (P.Msg.hwnd != Window) return false;
        // A key release dropped here without this call would leave the key down in GetKeyState's
        // table.
        if (P.FromInput) DropInputMessage(P.Msg);
        return true;
    });
}

// Not marked as input, so PeekMessageA neither reroutes it to the focus nor runs TakeInputMessage
// for it. Of two messages put here in a row, the second is taken first.
void PostNextMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    Queue().Posted.PushFront({MakeMessage(Window, Message, WParam, LParam), false});
}

void PostInputMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Find(Window) != nullptr)
        Queue().Posted.PushBack({MakeMessage(Window, Message, WParam, LParam), true});
}

} // namespace UserState

// Calls the procedure directly, past the queue, before returning. The procedure may destroy the
// window, so the record must not be used after the call.
LRESULT SendMessageA(HWND Handle, UINT Message, WPARAM WParam, LPARAM LParam) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return 0;
    return Window->Proc(Handle, Message, WParam, LParam);
}

// A null window is allowed: the message can be peeked, but DispatchMessageA passes it to no
// procedure.
BOOL PostMessageA(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Window != nullptr && Find(Window) == nullptr) return FALSE;
    Queue().Posted.PushBack({MakeMessage(Window, Message, WParam, LParam), false});
    return TRUE;
}

// Looks in a fixed order: posted messages, quit, painting, timers. Each later source is asked only
// when the earlier ones hold nothing that passes the filter.
BOOL PeekMessageA(MSG* Msg, HWND Window, UINT FilterMin, UINT FilterMax, UINT RemoveFlags) {
    if (Msg == nullptr) return FALSE;
    PumpBackend();
    TQueue& Q = Queue();
    bool Remove = (RemoveFlags & PM_REMOVE) != 0;
    for (size_t I = 0; I < Q.Posted.Size(); ++I) {
        MSG M = Q.Posted[I].Msg;
        // Routing comes before the filter, so that the filter sees the focus window. Only the copy
        // M changes; a message left in the queue is routed afresh at the next peek.
        if (Q.Posted[I].FromInput) UserState::RouteToFocus(M);
        if (!Matches(M.hwnd, M.message, Window, FilterMin, FilterMax)) continue;
        if (Remove) {
            const bool FromInput = Q.Posted[I].FromInput;
            Q.Posted.Erase(I);
            // What taking an input message sends may change the queue; an eaten click leaves
            // the search to start again.
            if (FromInput && !UserState::TakeInputMessage(M)) {
                I = static_cast<size_t>(-1);
                continue;
            }
        }
        *Msg = M;
        return TRUE;
    }
    // Quit belongs to no window, so a window filter does not hold it back; only the message range
    // can.
    if (Q.QuitPosted && Matches(nullptr, WM_QUIT, nullptr, FilterMin, FilterMax)) {
        *Msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(Q.ExitCode), 0);
        if (Remove) Q.QuitPosted = false;
        return TRUE;
    }
    // Nothing is removed here even with PM_REMOVE: the message is made again at each peek until
    // BeginPaint or ValidateRect has emptied the window's update area.
    if (Matches(nullptr, WM_PAINT, nullptr, FilterMin, FilterMax)) {
        if (HWND ToPaint = FindWindowToPaint(State().TopLevel, Window)) {
            *Msg = MakeMessage(ToPaint, WM_PAINT, 0, 0);
            return TRUE;
        }
    }
    if (Matches(nullptr, WM_TIMER, nullptr, FilterMin, FilterMax) &&
        UserState::TakeDueTimer(Window, Remove, *Msg)) {
        // TakeDueTimer fills in the other fields of the message, but not the cursor's position.
        GetCursorPos(&Msg->pt);
        return TRUE;
    }
    return FALSE;
}

// The result has three values: 0 for WM_QUIT, 1 for other messages, and -1 for a null Msg or a
// failed wait, so a loop that tests only for nonzero runs on after an error.
BOOL GetMessageA(MSG* Msg, HWND Window, UINT FilterMin, UINT FilterMax) {
    if (Msg == nullptr) return -1;
    while (!PeekMessageA(Msg, Window, FilterMin, FilterMax, PM_REMOVE))
        if (!WaitMessage()) return -1;
    return Msg->message == WM_QUIT ? 0 : 1;
}

BOOL WaitMessage() {
    // A timer that is already due counts as work, so the backend is not waited for.
    if (UserState::TimerDue()) return TRUE;
    return Host::Backend().WaitForEvents() ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* Msg) {
    if (Msg == nullptr || Msg->hwnd == nullptr) return 0;
    // A timer with a procedure calls it instead of the window's.
    if (Msg->message == WM_TIMER && Msg->lParam != 0) {
        // TakeDueTimer put the procedure given to SetTimer into lParam.
        reinterpret_cast<TIMERPROC>(Msg->lParam)(Msg->hwnd, WM_TIMER, Msg->wParam, Msg->time);
        return 0;
    }
    return SendMessageA(Msg->hwnd, Msg->message, Msg->wParam, Msg->lParam);
}

// Only sets the request; a second call before it is taken replaces the exit code, which travels in
// WM_QUIT's wParam.
void PostQuitMessage(int ExitCode) {
    Queue().QuitPosted = true;
    Queue().ExitCode = ExitCode;
}

LRESULT CallWindowProcA(WNDPROC Proc, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    return Proc != nullptr ? Proc(Window, Message, WParam, LParam) : 0;
}

LRESULT DefWindowProcA(HWND Handle, UINT Message, WPARAM WParam, LPARAM LParam) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return 0;
    switch (Message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(Handle);
        return 0;
    case WM_PAINT: {
        // Even without drawing, the pair is needed: BeginPaint takes a piece off the update area
        // and has the background erased, and EndPaint frees the DC.
        PAINTSTRUCT Paint;
        BeginPaint(Handle, &Paint);
        EndPaint(Handle, &Paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        // The 0 tells BeginPaint that nothing was erased, and it then sets fErase for the painter.
        if (Window->Background == nullptr) return 0;
        RECT Client{0, 0, Window->Bounds.Width(), Window->Bounds.Height()};
        FillRect(reinterpret_cast<HDC>(WParam), &Client, Window->Background);
        return 1;
    }
    // WM_MOVE and WM_SIZE come from here, so a procedure that keeps this message to itself gets
    // neither from it.
    case WM_WINDOWPOSCHANGED: {
        const auto* Pos = reinterpret_cast<const WINDOWPOS*>(LParam);
        if (Pos == nullptr) return 0;
        if ((Pos->flags & SWP_NOMOVE) == 0)
            SendMessageA(Handle, WM_MOVE, 0,
                         MAKELPARAM(static_cast<WORD>(Pos->x), static_cast<WORD>(Pos->y)));
        // Looked up again because the WM_MOVE handler may have destroyed the window.
        if ((Pos->flags & SWP_NOSIZE) == 0 && Find(Handle) != nullptr)
            SendMessageA(Handle, WM_SIZE, SIZE_RESTORED,
                         MAKELPARAM(static_cast<WORD>(Pos->cx), static_cast<WORD>(Pos->cy)));
        return 0;
    }
    default:
        return UserState::DefInputProc(Handle, Message, WParam, LParam);
    }
}

} // namespace Win
