// The hint window and the tracking of the control under the mouse that shows it.
#include <flipbook/platform/vcl/Hints.h>

#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace {

// Below the cursor's hot spot, clear of the arrow.
constexpr int32_t CursorHeight = 20;
constexpr int32_t TextMargin = 2;

// The one record that the tracker and the hint window share. MouseMessage notes the control and
// the time it was entered, and Idle later compares those times with the application's pauses to
// show or hide the window. Control and Window are plain pointers, so ControlGone and WindowGone
// must clear them when their objects go.
struct THintState {
    TControl* Control = nullptr; // under the mouse
    uint32_t EnteredAt = 0;
    uint32_t ShownAt = 0;
    bool Shown = false;
    bool Suppressed = false; // hidden by a press or by time; comes back on the next control
    THintWindow* Window = nullptr;
};

THintState& Hint() {
    static THintState State;
    return State;
}

// Clears Shown but keeps the window object for the next hint. Calling it with nothing shown does
// no harm.
void HideWindow() {
    THintState& H = Hint();
    if (H.Shown && H.Window != nullptr) H.Window->HideWindow();
    H.Shown = false;
}

// The control whose window is under the cursor.
TControl* ControlUnderCursor() {
    Win::TPoint At;
    Win::GetCursorPos(&At);
    // Climbs through the parents, so a window that belongs to no control counts as part of the
    // nearest enclosing one that does.
    for (Win::HWND Window = Win::WindowFromPoint(At); Window != nullptr;
         Window = Win::GetParent(Window))
        if (TWinControl* Control = TWinControl::FindControl(Window)) return Control;
    return nullptr;
}

void ShowFor(TControl* Control) {
    THintState& H = Hint();
    if (H.Window == nullptr) H.Window = new THintWindow(Application);
    const std::string Text = GetShortHint(Control->Hint());
    Win::TPoint At;
    Win::GetCursorPos(&At);
    Win::TRect Rect = H.Window->CalcHintRect(Text);
    // CalcHintRect measures from the origin, so its Right and Bottom serve as width and height. A
    // 56 by 17 hint with the cursor at (100, 50) is placed at (100, 70).
    Rect = Win::Bounds(At.X, At.Y + CursorHeight, Rect.Right, Rect.Bottom);
    H.Window->ActivateHint(Rect, Text);
    H.Shown = true;
    H.ShownAt = Win::timeGetTime();
}

} // namespace

// "Save|Saves the file" gives "Save". Without a bar, find returns npos and the whole text is kept;
// a leading bar gives an empty hint, which Idle does not show.
std::string GetShortHint(const std::string& Text) {
    return Text.substr(0, Text.find('|'));
}

THintWindow::THintWindow(TComponent* AOwner) : TPopupWindow(AOwner) {
    SetColor(clInfoBk);
    Font()->SetColor(clInfoText);
}

THintWindow::~THintWindow() {
    THintTracker::WindowGone(this);
}

Win::TRect THintWindow::CalcHintRect(const std::string& Text) {
    HandleNeeded();
    Canvas()->SetFont(Font());
    const Win::TPoint Size = Canvas()->TextExtent(Text);
    // Text of 50 by 13 gives 56 by 17. Paint starts the text at x = 3, which leaves 3 pixels on
    // either side.
    return Win::Rect(0, 0, Size.X + 2 * TextMargin + 2, Size.Y + 2 * TextMargin);
}

void THintWindow::ActivateHint(const Win::TRect& Rect, const std::string& Text) {
    SetCaption(Text);
    ShowAt(Rect);
}

void THintWindow::Paint() {
    TCanvas* C = Canvas();
    C->SetFont(Font());
    C->Brush()->SetColor(Color());
    C->Pen()->SetColor(clBlack);
    C->Rectangle(0, 0, Width(), Height());
    C->TextOut(TextMargin + 1, TextMargin, Caption());
}

void THintTracker::MouseMessage(TControl* Control, Win::UINT Msg) {
    THintState& H = Hint();
    if (Msg == Win::WM_MOUSEMOVE) {
        // Moves within the same control neither restart the wait nor lift the suppression; the
        // pause runs from entry, not from the last movement.
        if (Control == H.Control) return;
        HideWindow();
        H.Control = Control;
        H.EnteredAt = Win::timeGetTime();
        H.Suppressed = false;
        return;
    }
    if (Msg == Win::WM_LBUTTONDOWN || Msg == Win::WM_RBUTTONDOWN || Msg == Win::WM_MBUTTONDOWN) {
        HideWindow();
        H.Suppressed = true;
    }
}

void THintTracker::Idle() {
    THintState& H = Hint();
    if (H.Control == nullptr) return;
    // The mouse can leave without another control reporting a move, so the position is polled
    // here. Forgetting the control also lets a return to it count as a new entry.
    if (ControlUnderCursor() != H.Control) {
        HideWindow();
        H.Control = nullptr;
        return;
    }
    if (Application == nullptr) return;
    const uint32_t Now = Win::timeGetTime();
    if (H.Shown) {
        // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFFF0 to
        // 0x10 is 32.
        if (Now - H.ShownAt >= Application->HintHidePause()) {
            HideWindow();
            H.Suppressed = true;
        }
        return;
    }
    if (!H.Suppressed && Application->ShowHint() && H.Control->ShowHint() &&
        !GetShortHint(H.Control->Hint()).empty() && Now - H.EnteredAt >= Application->HintPause())
        ShowFor(H.Control);
}

void THintTracker::Cancel() {
    HideWindow();
    Hint().Suppressed = true;
}

// Must run before a tracked control is destroyed, because Idle reads its hint through the stored
// pointer.
void THintTracker::ControlGone(TControl* Control) {
    THintState& H = Hint();
    if (H.Control != Control) return;
    HideWindow();
    H.Control = nullptr;
}

THintWindow* THintTracker::ShownWindow() {
    return Hint().Shown ? Hint().Window : nullptr;
}

void THintTracker::WindowGone(THintWindow* Window) {
    THintState& H = Hint();
    // A hint window other than the shared one can be destroyed without disturbing the state.
    if (H.Window != Window) return;
    H.Window = nullptr;
    H.Shown = false;
}

} // namespace Vcl
