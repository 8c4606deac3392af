// TEdit's keys and mouse: typing, deleting, moving the caret and selecting.
#include <flipbook/platform/vcl/Edit.h>

#include "TextEditing.h"

#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

void TCustomEdit::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case Win::WM_GETDLGCODE:
        // Asks the dialog handling to leave characters and arrow keys to the edit; Tab is not
        // asked for.
        Message.Result = Win::DLGC_WANTCHARS | Win::DLGC_WANTARROWS;
        return;
    case Win::WM_SETFOCUS:
        if (FAutoSelect) SelectAll();
        Invalidate();
        break;
    case Win::WM_KILLFOCUS:
        // The button may be released over another window after this, so selecting by mouse ends
        // here.
        FSelecting = false;
        Invalidate();
        break;
    case Win::WM_SETCURSOR:
        if (TextEditing::SetIBeam(this, Message)) return;
        break;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

void TCustomEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
    // Key is passed by reference and the inherited method runs first, so the code below acts on
    // whatever it leaves in Key.
    TCustomControl::KeyDown(Key, Shift);
    const bool Extend = Shift.Contains(ssShift);
    const bool ByWord = Shift.Contains(ssCtrl);
    if (TextEditing::ClipboardKey(*this, Key, Shift)) return;
    switch (Key) {
    case Win::VK_LEFT:
        // A plain arrow collapses a selection to its edge on that side instead of moving by one:
        // from 2 to 5 selected, Left goes to 2 and Right to 5.
        if (!Extend && !ByWord && SelLength() > 0)
            MoveCaret(SelStart(), false);
        else
            MoveCaret(ByWord ? TextEditing::WordStartBefore(Text(), FCaret) : FCaret - 1, Extend);
        break;
    case Win::VK_RIGHT:
        if (!Extend && !ByWord && SelLength() > 0)
            MoveCaret(SelStart() + SelLength(), false);
        else
            MoveCaret(ByWord ? TextEditing::WordStartAfter(Text(), FCaret) : FCaret + 1, Extend);
        break;
    case Win::VK_HOME:
        MoveCaret(0, Extend);
        break;
    case Win::VK_END:
        MoveCaret(static_cast<int32_t>(Text().size()), Extend);
        break;
    case Win::VK_DELETE:
        DeleteTyped(true);
        break;
    default:
        break;
    }
}

// Backspace deletes; the other control characters (Tab, Enter, Esc, Ctrl+letters) type nothing.
void TCustomEdit::KeyPress(char& Key) {
    TCustomControl::KeyPress(Key);
    if (Key == '\b')
        DeleteTyped(false);
    else if (static_cast<unsigned char>(Key) >= 32 && Key != 127)
        TypeText(std::string(1, Key));
}

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    // The second press of a double click is left out, because moving the caret would drop the word
    // that DblClick selects.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        MoveCaret(GapAt(X), Shift.Contains(ssShift));
        FSelecting = true;
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    // Extending keeps the anchor where the press put it.
    if (FSelecting) MoveCaret(GapAt(X), true);
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft) FSelecting = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// The word under the caret the press put there, and the blanks after it.
void TCustomEdit::DblClick() {
    // On a character other than a blank the search starts one further on, so that a caret right
    // before a word's first letter finds this word and not the one before it.
    const int32_t Start =
        TextEditing::WordStartBefore(Text(), FCaret < static_cast<int32_t>(Text().size()) &&
                                                     Text()[static_cast<size_t>(FCaret)] != ' '
                                                 ? FCaret + 1
                                                 : FCaret);
    FAnchor = Start;
    // Extending keeps the anchor just set at the word's start; the caret goes to the other end.
    MoveCaret(TextEditing::WordStartAfter(Text(), Start), true);
    FSelecting = false;
    TCustomControl::DblClick();
}

} // namespace Vcl
