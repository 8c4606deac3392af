// TMemo: text of several lines to type in, with a caret and a selection across lines.
//
// Usage:
//     Notes->Lines()->Add("First line");  Notes->SetScrollBars(Vcl::ssVertical);
//     Notes->SetOnChange([this](Vcl::TObject*) { Dirty = true; });
//
// The text is Lines joined by CR LF; SelStart and SelLength count in it (a line break is two
// characters, and the caret never stands between them). With WordWrap (the default) a line too
// long for the field goes on in the next row, broken after its last blank that fits (or, in a
// word longer than the row, after the last character that fits); without it the text scrolls
// sideways.
// Keys: printable characters replace the selection unless ReadOnly or MaxLength (0: no limit)
// forbid it; Enter types a line break while WantReturns is set (else it is the form's), Tab a
// tab while WantTabs is set (else it moves the focus); Backspace and Delete remove the selection
// or the character (or line break) before or after the caret; Left and Right move by a
// character, with Ctrl by a word; Up and Down by a row, keeping the caret's x; Home and End to
// the row's ends, Ctrl+Home and Ctrl+End to the text's; Page Up and Page Down by the rows shown
// less one; Shift extends the selection with any of them. The clipboard as in an edit (Ctrl+C,
// Ctrl+X, Ctrl+V, Ctrl+Ins, Shift+Del, Shift+Ins), with line breaks kept.
// Mouse: a press puts the caret (Shift extends), dragging selects, a double click selects the
// word; the wheel scrolls three rows a notch; a press on a scroll bar's arrow scrolls a row (a
// column of eight pixels sideways), on its track a page, and its thumb follows the mouse.
// The field scrolls to keep the caret in view. ScrollBars (ssNone by default) shows classic bars
// at the right and bottom (the corner between them in the face colour). BorderStyle bsNone
// leaves out the sunken edge; Alignment is kept for forms but not drawn yet (the text is drawn
// from the left). OnChange fires after every change of the text, typed or by code (Lines
// included); lines added by code are laid out in rows once, when next needed.
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/StdTypes.h>
#include <flipbook/platform/vcl/Strings.h>

#include <memory>
#include <string>
#include <vector>

namespace Vcl {

class TNotifyingStrings;

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

struct TScrollBarParts;

class TMemo : public TCustomControl {
public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;
    const char* ClassName() const override { return "TMemo"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TStrings* Lines() const;
    void SetLines(TStrings* Value) { Lines()->Assign(Value); }
    // The lines joined by CR LF (no break after the last).
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t Value) { FMaxLength = Value < 0 ? 0 : Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    // bsSingle (the default) draws the sunken edge, bsNone none (any other style is bsSingle).
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    // Kept and stored for forms; the text is drawn from the left whatever it says.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);

    int32_t SelStart() const;
    int32_t SelLength() const;
    void SetSelStart(int32_t Value);
    void SetSelLength(int32_t Value);
    std::string SelText() const;
    // Replaces the selection (ReadOnly and MaxLength do not apply to code).
    void SetSelText(const std::string& Value);
    void SelectAll();
    void Clear() { SetText(std::string()); }
    int32_t CaretPos() const { return FCaret; }
    // The row the caret is in, and the first row shown (rows are lines, or parts of lines when
    // wrapped).
    int32_t CaretRow() const { return RowOf(FCaret); }
    int32_t TopRow() const { return FTopRow; }
    int32_t RowCount() const { return static_cast<int32_t>(Rows().size()); }
    // Pixels of text scrolled off to the left (without WordWrap).
    int32_t ScrollX() const { return FScrollX; }

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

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
    void Resize() override;
    void EnabledChanged() override;
    virtual void Change();

private:
    struct TRow {
        int32_t Start;  // in the text
        int32_t Length; // without the line break
    };
    // Value with every line break (CR LF, a lone LF or CR) as CR LF.
    static std::string CrLfBreaks(const std::string& Value);
    void LinesChanged();
    // The text changed: the lines follow, the rows are laid out again, OnChange.
    void TextChanged();
    // The rows, laid out again when the text, the width or the wrapping changed since.
    const std::vector<TRow>& Rows() const;
    void Layout() const;
    int32_t RowOf(int32_t Index) const;
    int32_t LineHeight() const;
    int32_t TextWidth(int32_t Start, int32_t Length) const;
    int32_t XOf(int32_t Index);
    int32_t IndexAt(int32_t X, int32_t Y);
    int32_t IndexInRow(int32_t Row, int32_t X);
    // The last caret stop of a row: its end, or in a row wrapped after a blank, before it.
    int32_t RowEnd(int32_t Row) const;
    int32_t VisibleRows() const;
    void MoveCaret(int32_t Index, bool Extend, bool KeepX = false);
    void ScrollToCaret();
    void SetTopRow(int32_t Value);
    void TypeText(std::string Value);
    void DeleteTyped(bool Forward);
    // The next or previous caret stop (over a line break as one).
    int32_t NextIndex(int32_t Index) const;
    int32_t PreviousIndex(int32_t Index) const;
    Win::TRect TextArea() const;
    Win::TRect VerticalBar() const;
    Win::TRect HorizontalBar() const;
    int32_t Edge() const { return FBorderStyle == bsNone ? 0 : 2; }
    bool HasVertical() const { return FScrollBars == ssVertical || FScrollBars == ssBoth; }
    bool HasHorizontal() const { return FScrollBars == ssHorizontal || FScrollBars == ssBoth; }
    // The bars' parts as they stand.
    TScrollBarParts VerticalParts() const;
    TScrollBarParts HorizontalParts() const;
    void SetScrollX(int32_t Value);
    // A press on a scroll bar; true when it was on one.
    bool ScrollBarPress(int32_t X, int32_t Y);
    // The thumb the mouse holds follows it.
    void DragBarThumb(int32_t X, int32_t Y);

    std::unique_ptr<TNotifyingStrings> FLines;
    std::string FText;
    mutable std::vector<TRow> FRows; // Rows() lays them out on demand
    mutable bool FLaidOut = false;
    int32_t FMaxLength = 0;
    bool FReadOnly = false;
    bool FWantReturns = true;
    bool FWantTabs = false;
    bool FWordWrap = true;
    TScrollStyle FScrollBars = ssNone;
    TFormBorderStyle FBorderStyle = bsSingle;
    TAlignment FAlignment = taLeftJustify;
    int32_t FAnchor = 0;
    int32_t FCaret = 0;
    int32_t FWantedX = -1; // the x Up and Down keep, -1 for the caret's
    int32_t FTopRow = 0;
    int32_t FScrollX = 0;
    mutable int32_t FWidest = 0; // the widest row's pixels, without WordWrap
    bool FSelecting = false;
    enum class TBarDragged : uint8_t { None, Vertical, Horizontal };
    TBarDragged FBarDragged = TBarDragged::None;
    int32_t FBarGrab = 0; // where the thumb was taken, from its start
    bool FSyncingLines = false;
    TNotifyEvent FOnChange;
};

} // namespace Vcl
