// What the edit and the memo share: the words the caret moves by, the I-beam over the text, and
// the keys of the clipboard. Internal to the component layer.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

#include <cstdint>
#include <string_view>

namespace Vcl::TextEditing {

// Blanks are spaces, tabs and line breaks. The start of the word before Index (or of the one
// Index is in), and of the word after the one Index is in.
int32_t WordStartBefore(std::string_view Text, int32_t Index);
int32_t WordStartAfter(std::string_view Text, int32_t Index);

// WM_SETCURSOR: the I-beam over the client area unless a cursor was chosen for the screen or the
// control; true when it was set.
bool SetIBeam(TControl* Control, TMessage& Message);

// What a key does to the selection and the clipboard: Ctrl+C and Ctrl+Ins copy, Ctrl+X and
// Shift+Del cut, Ctrl+V and Shift+Ins paste; any other key (or one with Alt) nothing.
enum class TClipboardAction : uint8_t { None, Copy, Cut, Paste };
TClipboardAction ClipboardKeyAction(uint16_t Key, TShiftState Shift);

// Does what the key asks with the control's CopyToClipboard, CutToClipboard or
// PasteFromClipboard; true when the key was one of them.
template <class TTextControl>
bool ClipboardKey(TTextControl& Control, uint16_t Key, TShiftState Shift) {
    switch (ClipboardKeyAction(Key, Shift)) {
    case TClipboardAction::Copy:
        Control.CopyToClipboard();
        return true;
    case TClipboardAction::Cut:
        Control.CutToClipboard();
        return true;
    case TClipboardAction::Paste:
        Control.PasteFromClipboard();
        return true;
    case TClipboardAction::None:
        break;
    }
    return false;
}

} // namespace Vcl::TextEditing
