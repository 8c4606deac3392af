// TButtonControl: the press, the keys and the look that check boxes and radio buttons share.
#include <flipbook/platform/vcl/ButtonControl.h>

#include <flipbook/platform/vcl/ClassicLook.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace {

constexpr int32_t CaptionGap = 4; // between the box and the caption

} // namespace

const TClassInfo TButtonControl::ClassInfo =
    Publish<TButtonControl>("TButtonControl", &TCustomControl::ClassInfo, {});

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TButtonControl::SetAlignment(TLeftRight Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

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

// A press focuses the control even when it is not a tab stop (an unchecked radio button).
void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft) {
        if (!Focused() && CanFocus()) SetFocus();
        FMouseHeld = true;
        SetPressed(true);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    if (FMouseHeld) SetPressed(X >= 0 && Y >= 0 && X < Width() && Y < Height());
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft) {
        FMouseHeld = false;
        SetPressed(FSpaceHeld);
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButtonControl::KeyDown(uint16_t& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (Key == Win::VK_SPACE && !FMouseHeld) {
        FSpaceHeld = true;
        SetPressed(true);
    }
}

void TButtonControl::KeyUp(uint16_t& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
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
            SetFocus();
            Toggle();
            Message.Result = 1;
            return;
        }
        break;
    case Win::WM_KILLFOCUS:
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

void TButtonControl::Paint() {
    TCanvas* C = Canvas();
    const int32_t Size = BoxSize();
    const bool BoxLeft = FAlignment == taRightJustify;
    PaintBox(BoxLeft ? 0 : Width() - Size, (Height() - Size) / 2);
    C->SetFont(Font());
    const Win::TRect Text = BoxLeft ? Win::Rect(Size + CaptionGap, 0, Width(), Height())
                                    : Win::Rect(0, 0, Width() - Size - CaptionGap, Height());
    DrawCaption(C, Caption(), Text, Win::DT_LEFT | Win::DT_VCENTER | Win::DT_SINGLELINE,
                Enabled());
    if (!Focused()) return;
    const Win::TRect Needed = MeasureCaption(Font(), Caption().empty() ? " " : Caption(),
                                             Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE);
    const int32_t Top = (Height() - Needed.Bottom) / 2;
    DrawFocusDots(C,
                  Win::Rect(Text.Left - 1, Top - 1, Text.Left + Needed.Right + 1,
                            Top + Needed.Bottom + 1),
                  clBtnText);
}

} // namespace Vcl
