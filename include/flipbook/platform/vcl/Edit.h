// TEdit: a line of text to type in, with a caret and a selection.
//
// Usage:
//     auto* Name = new Vcl::TEdit(Form);  Name->SetParent(Form);  Name->SetMaxLength(16);
//     Name->SetOnChange([Name](Vcl::TObject*) { Save(Name->Text()); });
//
// Keys: printable characters replace the selection (or go in at the caret) unless ReadOnly or
// MaxLength (0: no limit) forbid it; Backspace and Delete remove the selection or the character
// before or after the caret; Left and Right move the caret by a character, with Ctrl by a word
// (Ctrl+Right to the start of the next word, Ctrl+Left to the start of this or the previous
// one), Home and End to the ends; with Shift they extend the selection from where it was
// anchored. Without Shift, Left and Right first collapse a selection to its start or end. Tab,
// Enter and Esc are left to the form. The clipboard (Clipboard.h): Ctrl+C and Ctrl+Ins copy the
// selection, Ctrl+X and Shift+Del cut it, Ctrl+V and Shift+Ins paste over it (up to the first
// line break, cut to what MaxLength leaves room for); with a PasswordChar nothing is copied or
// cut, and ReadOnly refuses cutting and pasting.
// Mouse: a press puts the caret there (with Shift it extends the selection), dragging selects,
// a double click selects the word; the cursor over it is the I-beam. Focus by Tab selects all
// text while AutoSelect is set.
// OnChange fires after every change of Text, typed or set by code. With a PasswordChar each
// character shows as that one. Drawn sunken in the window colour; the selection in the highlight
// colours while the edit has the focus (no edge with BorderStyle bsNone); the caret a line in the
// window text colour (it does not blink).
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/Forms.h>

#include <string>

namespace Vcl {

// The line of text with its caret and selection, which edits and combo boxes share.
class TCustomEdit : public TCustomControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    const char* ClassName() const override { return "TCustomEdit"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& Value) { SetCaption(Value); }
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t Value) { FMaxLength = Value < 0 ? 0 : Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char Value);
    // What forms store: '*' for the character, nothing for none; EConvertError for more than
    // one character.
    std::string StoredPasswordChar() const;
    void SetStoredPasswordChar(const std::string& Value);
    // bsSingle (the default) draws the sunken edge, bsNone none (any other style is bsSingle).
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }

    // The selection: its first character and length; the caret is at its moving end.
    int32_t SelStart() const;
    int32_t SelLength() const;
    // Puts the caret at Value (clamped to the text) with nothing selected.
    void SetSelStart(int32_t Value);
    // Selects from SelStart on (clamped to the text).
    void SetSelLength(int32_t Value);
    std::string SelText() const;
    // Replaces the selection (ReadOnly and MaxLength do not apply to code).
    void SetSelText(const std::string& Value);
    void SelectAll();
    void ClearSelection() { SetSelText(std::string()); }
    void Clear() { SetText(std::string()); }
    // The clipboard, as the keys use it (code too is held to ReadOnly, MaxLength and the
    // PasswordChar here).
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // Where the caret is, 0 .. the text's length.
    int32_t CaretPos() const { return FCaret; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void DblClick() override;
    void CaptionChanged() override;
    void EnabledChanged() override;
    // Fires OnChange.
    virtual void Change();
    // The field the text is drawn in (inside the sunken edge).
    virtual Win::TRect TextArea() const;

private:
    // The text as shown (PasswordChar in place of each character).
    std::string Shown() const;
    // The x of the gap before character Index, in client coordinates.
    int32_t GapX(int32_t Index);
    // The gap nearest to X.
    int32_t GapAt(int32_t X);
    // Moves the caret; with Extend the anchor stays, else the selection collapses there.
    void MoveCaret(int32_t Index, bool Extend);
    // A typed change: refused when read-only or over MaxLength.
    void TypeText(const std::string& Value);
    void DeleteTyped(bool Forward);
    // Keeps the caret inside the visible part of the field.
    void ScrollToCaret();

    int32_t FMaxLength = 0;
    bool FReadOnly = false;
    char FPasswordChar = '\0';
    TFormBorderStyle FBorderStyle = bsSingle;
    bool FAutoSelect = true;
    int32_t FAnchor = 0;
    int32_t FCaret = 0;
    int32_t FScroll = 0;     // pixels of text scrolled off to the left
    bool FSelecting = false; // the mouse drags out a selection
    TNotifyEvent FOnChange;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
    const char* ClassName() const override { return "TEdit"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }
};

} // namespace Vcl
