// TEdit and the clipboard: copying, cutting and pasting, by code and by the keys.
#include <flipbook/platform/vcl/Clipboard.h>
#include <flipbook/platform/vcl/Edit.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

void TCustomEdit::CopyToClipboard() {
    // Masked text is not given away, and an empty selection leaves the clipboard as it was.
    if (FPasswordChar != '\0' || SelLength() == 0) return;
    Clipboard()->SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
    if (FReadOnly || FPasswordChar != '\0' || SelLength() == 0) return;
    CopyToClipboard();
    ClearSelection();
}

void TCustomEdit::PasteFromClipboard() {
    if (FReadOnly) return;
    std::string Text = Clipboard()->AsText();
    // A one-line edit takes the first line of the clipboard's text.
    if (const size_t LineEnd = Text.find_first_of("\r\n"); LineEnd != std::string::npos)
        Text.resize(LineEnd);
    if (FMaxLength > 0) {
        // The selection counts as free room: MaxLength 10, eight characters and three selected
        // leave 5. Longer text is cut to fit, where TypeText would refuse it.
        const int32_t Room = FMaxLength - (static_cast<int32_t>(this->Text().size()) - SelLength());
        if (Room <= 0) return;
        if (static_cast<int32_t>(Text.size()) > Room) Text.resize(static_cast<size_t>(Room));
    }
    // Empty text still replaces a selection, which deletes it.
    if (Text.empty() && SelLength() == 0) return;
    SetSelText(Text);
}

} // namespace Vcl
