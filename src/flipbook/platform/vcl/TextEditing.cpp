// Words, the I-beam and the clipboard's keys, for edits and memos.
#include "TextEditing.h"

#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl::TextEditing {

namespace {

bool IsBlank(char C) {
    return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

} // namespace

// Goes back over blanks first and then over the word: in "one two", Index 4 passes the space and
// ends at 0. Index must not exceed the length of the text.
int32_t WordStartBefore(std::string_view Text, int32_t Index) {
    while (Index > 0 && IsBlank(Text[static_cast<size_t>(Index - 1)]))
        --Index;
    while (Index > 0 && !IsBlank(Text[static_cast<size_t>(Index - 1)]))
        --Index;
    return Index;
}

// Leaves the current word, then the blanks after it: in "one two", Index 1 gives 4. In the last
// word it gives the text's length.
int32_t WordStartAfter(std::string_view Text, int32_t Index) {
    const auto Length = static_cast<int32_t>(Text.size());
    while (Index < Length && !IsBlank(Text[static_cast<size_t>(Index)]))
        ++Index;
    while (Index < Length && IsBlank(Text[static_cast<size_t>(Index)]))
        ++Index;
    return Index;
}

bool SetIBeam(TControl* Control, TMessage& Message) {
    if (Message.LParamLo() != Win::HTCLIENT || Control->Cursor() != crDefault ||
        Screen == nullptr || Screen->Cursor() != crDefault)
        return false;
    Win::SetCursor(Screen->Cursors(crIBeam));
    // A nonzero result ends the handling of WM_SETCURSOR; passing the message on could replace the
    // I-beam.
    Message.Result = 1;
    return true;
}

TClipboardAction ClipboardKeyAction(uint16_t Key, TShiftState Shift) {
    const bool Ctrl = Shift.Contains(ssCtrl);
    const bool ShiftHeld = Shift.Contains(ssShift);
    // Equal flags mean neither or both are held, so past this line exactly one of Ctrl and Shift
    // is down.
    if (Shift.Contains(ssAlt) || Ctrl == ShiftHeld) return TClipboardAction::None;
    if (Ctrl && (Key == 'C' || Key == Win::VK_INSERT)) return TClipboardAction::Copy;
    if ((Ctrl && Key == 'X') || (ShiftHeld && Key == Win::VK_DELETE)) return TClipboardAction::Cut;
    if ((Ctrl && Key == 'V') || (ShiftHeld && Key == Win::VK_INSERT))
        return TClipboardAction::Paste;
    return TClipboardAction::None;
}

} // namespace Vcl::TextEditing
