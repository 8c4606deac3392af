// TComboBox's keys and mouse: opening and closing the list, choosing with the arrows and by the
// first letter, and the edit's own keys.
#include <flipbook/platform/vcl/ComboBox.h>

#include "ComboList.h"
#include "ItemByLetter.h"

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

void TComboBox::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case Win::WM_GETDLGCODE:
        // While the list is open the control asks for every key, so that a dialog leaves Enter and
        // Escape to KeyDown, which closes the list with them.
        Message.Result =
            Win::DLGC_WANTARROWS | Win::DLGC_WANTCHARS | (FDropped ? Win::DLGC_WANTALLKEYS : 0);
        return;
    case Win::WM_KILLFOCUS:
        SetDroppedDown(false);
        break;
    case Win::WM_MOUSEWHEEL:
        // The wheel goes to the focus: open, the list scrolls; closed, a notch chooses the item
        // before (away from the person) or after.
        if (FDropped) {
            FList->Perform(Message.Msg, Message.WParam, Message.LParam);
        } else if (EnabledWithParents() && Items()->Count() > 0) {
            // The division drops part of a notch: a delta of 120 gives 1 and moves from item 4 to
            // 3, -240 gives -2 and moves to 6, and 60 gives 0 and chooses nothing.
            const int32_t Notches = Win::GET_WHEEL_DELTA_WPARAM(Message.WParam) / Win::WHEEL_DELTA;
            if (Notches != 0) Choose(std::clamp(FItemIndex - Notches, 0, Items()->Count() - 1));
        }
        Message.Result = 0;
        return;
    case Win::WM_SETCURSOR:
        if (IsList()) { // the arrow, not the edit's I-beam
            TCustomControl::WndProc(Message);
            return;
        }
        break;
    default:
        break;
    }
    TCustomEdit::WndProc(Message);
}

void TComboBox::KeyDown(uint16_t& Key, TShiftState Shift) {
    const bool Alt = Shift.Contains(ssAlt);
    if (Key == Win::VK_F4 || (Alt && (Key == Win::VK_DOWN || Key == Win::VK_UP))) {
        TCustomControl::KeyDown(Key, Shift);
        // The inherited call takes Key by reference and may set it to 0; the key is then used up
        // and the list stays as it was.
        if (Key != 0) SetDroppedDown(!FDropped);
        return;
    }
    if ((Key == Win::VK_RETURN || Key == Win::VK_ESCAPE) && FDropped) {
        TCustomControl::KeyDown(Key, Shift);
        if (Key != 0) SetDroppedDown(false);
        return;
    }
    const int32_t Last = Items()->Count() - 1;
    int32_t To = -2;
    switch (Key) {
    case Win::VK_UP:
        // With nothing chosen (-1) Up goes to the first item, and so does Down, since -1 + 1 is 0.
        To = FItemIndex < 0 ? 0 : FItemIndex - 1;
        break;
    case Win::VK_DOWN:
        To = FItemIndex + 1;
        break;
    case Win::VK_LEFT:
        // In the style with an edit, Left, Right, Home and End are left to the edit, which moves
        // its caret with them.
        if (IsList()) To = FItemIndex < 0 ? 0 : FItemIndex - 1;
        break;
    case Win::VK_RIGHT:
        if (IsList()) To = FItemIndex + 1;
        break;
    case Win::VK_PRIOR:
        if (IsList() || FDropped) To = FItemIndex - (DropDownCount() - 1);
        break;
    case Win::VK_NEXT:
        // A page is one less than the rows shown: with a DropDownCount of 8, item 2 leads to item
        // 9, or to the last item if there are fewer.
        if (IsList() || FDropped) To = FItemIndex + (DropDownCount() - 1);
        break;
    case Win::VK_HOME:
        if (IsList()) To = 0;
        break;
    case Win::VK_END:
        if (IsList()) To = Last;
        break;
    default:
        break;
    }
    if (To == -2) {
        if (IsList()) {
            TCustomControl::KeyDown(Key, Shift);
            return;
        }
        FTyping = true;
        TCustomEdit::KeyDown(Key, Shift);
        FTyping = false;
        return;
    }
    TCustomControl::KeyDown(Key, Shift);
    // An empty list has to leave here, because std::clamp must not get an upper bound of -1 below
    // its lower bound of 0.
    if (Key == 0 || Last < 0) return;
    Choose(std::clamp(To, 0, Last));
}

// csDropDownList: the next item after the chosen one that starts with the letter, wrapping
// round. csDropDown: typing.
void TComboBox::KeyPress(char& Key) {
    if (!IsList()) {
        FTyping = true;
        TCustomEdit::KeyPress(Key);
        FTyping = false;
        return;
    }
    TCustomControl::KeyPress(Key);
    // The search uses the letter as the inherited call left it, and a negative result keeps the
    // present choice.
    const int32_t Found = NextItemByLetter(*Items(), FItemIndex, Key);
    if (Found >= 0) Choose(Found);
}

void TComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft) {
        if (!Focused() && CanFocus()) SetFocus();
        const Win::TRect B = ButtonRect();
        const bool OnButton = X >= B.Left && X < B.Right && Y >= B.Top && Y < B.Bottom;
        // In the list style a press anywhere toggles the list; with an edit, just one on the
        // button does, and other presses go on to the edit to place the caret.
        if (IsList() || OnButton) {
            SetDroppedDown(!FDropped);
            TCustomControl::MouseDown(Button, Shift, X, Y);
            return;
        }
    }
    TCustomEdit::MouseDown(Button, Shift, X, Y);
}

} // namespace Vcl
