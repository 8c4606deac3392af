// TButtonControl: the press and the keys that buttons, check boxes and radio buttons share.
#include <flipbook/platform/vcl/ButtonControl.h>

#include <flipbook/platform/vcl/ClassicLook.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

const TClassInfo TButtonControl::ClassInfo =
    Publish<TButtonControl>("TButtonControl", &TCustomControl::ClassInfo, {});

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
}

// A mouse click toggles the control only while the button is held with the pointer over it; a
// click from elsewhere goes to the base. The test needs FMouseHeld still set, so the click must
// arrive before MouseUp clears it.
void TButtonControl::Click() {
    if (FMouseHeld && FPressed)
        Toggle();
    else
        TCustomControl::Click();
}

void TButtonControl::SetPressed(bool Value) {
    if (Value == FPressed) return;
    FPressed = Value;
    Invalidate();
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft) {
        if (!Focused() && CanFocus()) SetFocus();
        FMouseHeld = true;
        SetPressed(true);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    // Dragging off the control releases the look and dragging back presses it again. The right and
    // bottom limits are excluded: at width 97, X = 96 is inside and 97 is not.
    if (FMouseHeld) SetPressed(X >= 0 && Y >= 0 && X < Width() && Y < Height());
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft) {
        FMouseHeld = false;
        // A space bar that is still down keeps the control pressed after the mouse lets go.
        SetPressed(FSpaceHeld);
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButtonControl::KeyDown(uint16_t& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // Key is tested after the base call, which takes it by reference and can change it.
    if (Key == Win::VK_SPACE && !FMouseHeld) {
        FSpaceHeld = true;
        SetPressed(true);
    }
}

void TButtonControl::KeyUp(uint16_t& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
    // A space released here without a matching press, or after focus was lost in between, does not
    // toggle.
    if (Key == Win::VK_SPACE && FSpaceHeld) {
        FSpaceHeld = false;
        SetPressed(false);
        Toggle();
    }
}

void TButtonControl::CaptionChanged() {
    TCustomControl::CaptionChanged();
    Invalidate();
}

void TButtonControl::EnabledChanged() {
    TCustomControl::EnabledChanged();
    Invalidate();
}

void TButtonControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<char>(Message.WParam), Caption()) && CanFocus()) {
            if (AcceleratorFocuses()) SetFocus();
            Toggle();
            // A result of 1 marks the character as handled, and the return keeps it from the base
            // class.
            Message.Result = 1;
            return;
        }
        break;
    case Win::WM_KILLFOCUS:
        // Forgetting the space here stops a later KeyUp from toggling a control that has lost the
        // focus.
        FSpaceHeld = false;
        SetPressed(FMouseHeld);
        Invalidate();
        break;
    case Win::WM_SETFOCUS:
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

} // namespace Vcl
