// TScrollBar's keys and mouse.
#include <flipbook/platform/vcl/ScrollBar.h>

#include "ScrollBarParts.h"

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

// Turns keys and mouse actions into scroll codes with a wanted position and hands them to
// DoScroll. FPressed ties the mouse methods together: MouseDown stores the part that was hit,
// MouseMove drags while that is the thumb, and MouseUp clears it. KeyUp and MouseUp close the
// action with scEndScroll. WndProc asks for the arrow keys and repaints on focus changes, since
// the thumb shows the focus.
void TScrollBar::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case Win::WM_GETDLGCODE:
        Message.Result = Win::DLGC_WANTARROWS;
        return;
    case Win::WM_SETFOCUS:
        Invalidate();
        break;
    case Win::WM_KILLFOCUS:
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

namespace {

// The scroll a key asks for, and whether it is one.
bool KeyScroll(uint16_t Key, TScrollCode& Code) {
    switch (Key) {
    case Win::VK_LEFT:
    case Win::VK_UP:
        Code = scLineUp;
        return true;
    case Win::VK_RIGHT:
    case Win::VK_DOWN:
        Code = scLineDown;
        return true;
    case Win::VK_PRIOR:
        Code = scPageUp;
        return true;
    case Win::VK_NEXT:
        Code = scPageDown;
        return true;
    case Win::VK_HOME:
        Code = scTop;
        return true;
    case Win::VK_END:
        Code = scBottom;
        return true;
    default:
        // Code is left unset here, so callers must test the result before they read it.
        return false;
    }
}

} // namespace

void TScrollBar::KeyDown(uint16_t& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    TScrollCode Code;
    if (!KeyScroll(Key, Code)) return;
    switch (Code) {
    case scLineUp:
        // The target may lie outside the range in this and the other cases; DoScroll clamps it.
        DoScroll(Code, FPosition - FSmallChange);
        break;
    case scLineDown:
        DoScroll(Code, FPosition + FSmallChange);
        break;
    case scPageUp:
        DoScroll(Code, FPosition - FLargeChange);
        break;
    case scPageDown:
        DoScroll(Code, FPosition + FLargeChange);
        break;
    case scTop:
        DoScroll(Code, FMin);
        break;
    default:
        // Left for scBottom. FMax is cut to the highest position, so with 0..100 and a page of 10
        // the End key lands on 91.
        DoScroll(Code, FMax);
        break;
    }
}

void TScrollBar::KeyUp(uint16_t& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
    TScrollCode Code;
    // A held key repeats its key down message but comes up once, so a run of scrolls gets one
    // scEndScroll.
    if (KeyScroll(Key, Code)) DoScroll(scEndScroll, FPosition);
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    // The second press of a double click is a press like the first.
    if (Button == mbLeft) {
        if (TabStop() && !Focused() && CanFocus()) SetFocus();
        const TScrollBarParts P = Parts();
        const TScrollPart Part = P.PartAt(X, Y);
        // Stored before any DoScroll, so a repaint during the scroll already shows the button
        // pressed.
        FPressed = static_cast<uint8_t>(Part);
        switch (Part) {
        case TScrollPart::LineUp:
            DoScroll(scLineUp, FPosition - FSmallChange);
            break;
        case TScrollPart::LineDown:
            DoScroll(scLineDown, FPosition + FSmallChange);
            break;
        case TScrollPart::PageUp:
            DoScroll(scPageUp, FPosition - FLargeChange);
            break;
        case TScrollPart::PageDown:
            DoScroll(scPageDown, FPosition + FLargeChange);
            break;
        case TScrollPart::Thumb:
            // The distance from the thumb's start to the mouse keeps the thumb from jumping when
            // dragged. Grabbed at 50 with its start at 40, it gets FGrab 10, and the mouse at 65
            // asks for a start of 55.
            FGrab = P.Along(X, Y) - P.ThumbStart;
            FTrackPosition = FPosition;
            break;
        case TScrollPart::None:
            break;
        }
        Invalidate();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TScrollBar::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    if (static_cast<TScrollPart>(FPressed) == TScrollPart::Thumb) {
        const TScrollBarParts P = Parts();
        const int32_t Wanted = P.PositionForThumbAt(P.Along(X, Y) - FGrab);
        // Compared with the last position asked for, not with FPosition, which an OnScroll handler
        // may have changed. Moves that map to the same position send nothing.
        if (Wanted != FTrackPosition) {
            FTrackPosition = Wanted;
            DoScroll(scTrack, Wanted);
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft && FPressed != 0) {
        // A drag ends with scPosition at the last tracked position, followed by the scEndScroll
        // that a press on any part gets.
        if (static_cast<TScrollPart>(FPressed) == TScrollPart::Thumb)
            DoScroll(scPosition, FTrackPosition);
        // Cleared before scEndScroll, so its handler finds the bar released.
        FPressed = 0;
        Invalidate();
        DoScroll(scEndScroll, FPosition);
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

} // namespace Vcl
