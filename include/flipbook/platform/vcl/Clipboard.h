// TClipboard: the clipboard's text, through the backend (the desktop's clipboard with SDL, the
// process's own headless, a copy kept in the process and written to the page's in a browser).
//
// Usage:
//     Vcl::Clipboard()->SetAsText("level 3");
//     if (Vcl::Clipboard()->HasFormat(Win::CF_TEXT)) Paste(Vcl::Clipboard()->AsText());
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

#include <string>

namespace Vcl {

class TClipboard {
public:
    // The text on the clipboard, empty when it holds none.
    std::string AsText() const;
    void SetAsText(const std::string& Value);
    // Empties the clipboard.
    void Clear();
    // Whether the clipboard holds data of Format; only CF_TEXT is known.
    bool HasFormat(Win::UINT Format) const;
};

// The program's clipboard.
TClipboard* Clipboard();

} // namespace Vcl
