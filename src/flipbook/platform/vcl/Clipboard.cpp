// The clipboard's text, kept by the installed backend.
#include <flipbook/platform/vcl/Clipboard.h>

#include <flipbook/platform/host/Backend.h>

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
    // Empty text counts as no text, so after Clear this is false even for CF_TEXT.
    return Format == Win::CF_TEXT && !AsText().empty();
}

// One shared instance, made on the first call; callers must not delete it.
TClipboard* Clipboard() {
    static TClipboard Instance;
    return &Instance;
}

} // namespace Vcl
