// The clipboard's text, kept by the installed backend.
#include <flipbook/platform/vcl/Clipboard.h>

#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

std::string TClipboard::AsText() const {
    return Host::Backend().ClipboardText();
}

void TClipboard::SetAsText(const std::string& Value) {
    Host::Backend().SetClipboardText(Value);
}

void TClipboard::Clear() {
    Host::Backend().SetClipboardText(std::string());
}

bool TClipboard::HasFormat(Win::UINT Format) const {
    return Format == Win::CF_TEXT && !AsText().empty();
}

TClipboard* Clipboard() {
    static TClipboard Instance;
    return &Instance;
}

TClipboardAction ClipboardKeyAction(uint16_t Key, TShiftState Shift) {
    const bool Ctrl = Shift.Contains(ssCtrl);
    const bool ShiftHeld = Shift.Contains(ssShift);
    if (Shift.Contains(ssAlt) || Ctrl == ShiftHeld) return TClipboardAction::None;
    if (Ctrl && (Key == 'C' || Key == Win::VK_INSERT)) return TClipboardAction::Copy;
    if ((Ctrl && Key == 'X') || (ShiftHeld && Key == Win::VK_DELETE)) return TClipboardAction::Cut;
    if ((Ctrl && Key == 'V') || (ShiftHeld && Key == Win::VK_INSERT)) return TClipboardAction::Paste;
    return TClipboardAction::None;
}

} // namespace Vcl
