// TListBox's keys, mouse and wheel.
#include <flipbook/platform/vcl/ListBox.h>

#include "ItemByLetter.h"

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

// Turns keys, letters, mouse and wheel into moves of the current item or of the scroll position.
// Keys and letters go through MoveTo and call Click only when it reports a change. The wheel
// scrolls without touching the selection. FMouseSelecting carries a drag from MouseDown through
// MouseMove and ends on release or on a change of focus.
void TListBox::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case Win::WM_GETDLGCODE:
        Message.Result = Win::DLGC_WANTARROWS | Win::DLGC_WANTCHARS;
        return;
    case Win::WM_MOUSEWHEEL:
        if (EnabledWithParents())
            SetTopIndex(FTopIndex -
                        3 * Win::GET_WHEEL_DELTA_WPARAM(Message.WParam) / Win::WHEEL_DELTA);
        Message.Result = 0;
        return;
    case Win::WM_SETFOCUS:
    case Win::WM_KILLFOCUS:
        FMouseSelecting = false;
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

void TListBox::KeyDown(uint16_t& Key, TShiftState Shift) {
    // Key is passed by reference, so the base class can change it before the switch reads it.
    TCustomControl::KeyDown(Key, Shift);
    const bool Extend = Shift.Contains(ssShift);
    const int32_t From = FItemIndex;
    int32_t To;
    switch (Key) {
    case Win::VK_UP:
        To = From - 1;
        break;
    case Win::VK_DOWN:
        To = From + 1;
        break;
    case Win::VK_PRIOR:
        // A page moves one row less than fits, so one row stays in view as context: 5 rows move by
        // 4.
        To = From - (PageRows() - 1);
        break;
    case Win::VK_NEXT:
        To = From + (PageRows() - 1);
        break;
    case Win::VK_HOME:
        To = 0;
        break;
    case Win::VK_END:
        To = Items()->Count() - 1;
        break;
    default:
        return;
    }
    // From nothing current (-1), Up and Down both come to the first item (MoveTo clamps).
    if (MoveTo(To, Extend)) Click();
}

// The next item after the current one that starts with the letter, wrapping round.
void TListBox::KeyPress(char& Key) {
    TCustomControl::KeyPress(Key);
    const int32_t Found = NextItemByLetter(*Items(), FItemIndex, Key);
    // Never extends, so a capital typed with Shift selects one item and not a range.
    if (Found >= 0 && MoveTo(Found, false)) Click();
}

void TListBox::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft && Items()->Count() > 0) {
        int32_t Index = ItemAtPos(X, Y);
        // A press outside the rows still picks an item: the first visible one from the upper half,
        // the last in the list from the lower half.
        if (Index < 0) Index = Y < Height() / 2 ? FTopIndex : Items()->Count() - 1;
        if (FMultiSelect && Shift.Contains(ssCtrl)) {
            FSelected[static_cast<size_t>(Index)] = !FSelected[static_cast<size_t>(Index)];
            // The toggled row becomes the anchor even when it was just deselected, so a later
            // Shift press ranges from here.
            FItemIndex = FAnchor = Index;
            Invalidate();
        } else {
            MoveTo(Index, Shift.Contains(ssShift));
            FMouseSelecting = !FMultiSelect;
        }
    }
    // Called last, so the base class already sees the new selection.
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

// Dragging with the button held moves the selection of a single-selection list.
void TListBox::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    if (FMouseSelecting) {
        const int32_t Index = ItemAtPos(X, Y);
        if (Index >= 0) MoveTo(Index, false);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TListBox::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    // Releasing another button leaves a drag with the left one running.
    if (Button == mbLeft) FMouseSelecting = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

} // namespace Vcl
