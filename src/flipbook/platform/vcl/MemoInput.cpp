// TMemo's keys, mouse, wheel and scroll bars, and the clipboard.
#include <flipbook/platform/vcl/Memo.h>

#include "ScrollBarParts.h"
#include "TextEditing.h"

#include <flipbook/platform/vcl/Clipboard.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace {

constexpr int32_t ColumnStep = 8; // pixels a horizontal scroll bar's arrow scrolls

} // namespace

void TMemo::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case Win::WM_GETDLGCODE:
        // Asks the dialog handling to leave these keys to the control. Without the flag for all
        // keys, Return could go to a default button, and without the one for tabs, Tab moves the
        // focus.
        Message.Result = Win::DLGC_WANTCHARS | Win::DLGC_WANTARROWS |
                         (FWantReturns ? Win::DLGC_WANTALLKEYS : 0) |
                         (FWantTabs ? Win::DLGC_WANTTAB : 0);
        return;
    case Win::WM_SETFOCUS:
    case Win::WM_KILLFOCUS:
        // The release of the button may go elsewhere once the focus changes, so a selection or
        // thumb drag under way ends here.
        FSelecting = false;
        FBarDragged = TBarDragged::None;
        Invalidate();
        break;
    case Win::WM_MOUSEWHEEL:
        // One notch is 120, which gives three rows, and a notch away from the user scrolls up.
        // Multiplying first keeps fine wheels working: a delta of 40 still gives one row.
        if (EnabledWithParents())
            SetTopRow(FTopRow - 3 * Win::GET_WHEEL_DELTA_WPARAM(Message.WParam) / Win::WHEEL_DELTA);
        Message.Result = 0;
        return;
    case Win::WM_SETCURSOR:
        if (TextEditing::SetIBeam(this, Message)) return;
        break;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

void TMemo::KeyDown(uint16_t& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // The inherited call above comes first, so a handler can set Key to 0 and keep the memo from
    // acting on it.
    if (Key == 0 || TextEditing::ClipboardKey(*this, Key, Shift)) return;
    const bool Extend = Shift.Contains(ssShift);
    const bool Ctrl = Shift.Contains(ssCtrl);
    // Up and Down (and the pages) keep the x the caret had when the first of them was pressed.
    auto MoveRows = [&](int32_t Rows) {
        // A negative FWantedX means none is remembered. MoveCaret is told to keep it, so passing
        // through a short row does not pull the caret left for the rows after it.
        if (FWantedX < 0) FWantedX = XOf(FCaret);
        const int32_t Row = std::clamp(RowOf(FCaret) + Rows, 0, RowCount() - 1);
        MoveCaret(IndexInRow(Row, FWantedX), Extend, true);
    };
    const int32_t Row = RowOf(FCaret);
    switch (Key) {
    case Win::VK_LEFT:
        // A plain arrow with a selection only collapses it to the end on that side, without a
        // further step.
        if (!Extend && !Ctrl && SelLength() > 0)
            MoveCaret(SelStart(), false);
        else
            MoveCaret(Ctrl ? TextEditing::WordStartBefore(FText, FCaret) : PreviousIndex(FCaret),
                      Extend);
        break;
    case Win::VK_RIGHT:
        if (!Extend && !Ctrl && SelLength() > 0)
            MoveCaret(SelStart() + SelLength(), false);
        else
            MoveCaret(Ctrl ? TextEditing::WordStartAfter(FText, FCaret) : NextIndex(FCaret),
                      Extend);
        break;
    case Win::VK_UP:
        MoveRows(-1);
        break;
    case Win::VK_DOWN:
        MoveRows(1);
        break;
    case Win::VK_PRIOR:
        // One row less than a full page, so a row of the old view stays in sight: 10 visible rows
        // move the caret by 9.
        MoveRows(-std::max(VisibleRows() - 1, 1));
        break;
    case Win::VK_NEXT:
        MoveRows(std::max(VisibleRows() - 1, 1));
        break;
    case Win::VK_HOME:
        MoveCaret(Ctrl ? 0 : Rows()[static_cast<size_t>(Row)].Start, Extend);
        break;
    case Win::VK_END:
        MoveCaret(Ctrl ? static_cast<int32_t>(FText.size()) : RowEnd(Row), Extend);
        break;
    case Win::VK_DELETE:
        DeleteTyped(true);
        break;
    default:
        break;
    }
}

void TMemo::KeyPress(char& Key) {
    TCustomControl::KeyPress(Key);
    if (Key == '\b')
        DeleteTyped(false);
    else if (Key == '\r' && FWantReturns)
        TypeText("\r\n");
    else if (Key == '\t' && FWantTabs)
        TypeText("\t");
    else if (static_cast<unsigned char>(Key) >= 32 && Key != 127)
        TypeText(std::string(1, Key));
}

// Returns whether the press belonged to a bar. False lets MouseDown put the caret there; true is
// also the answer for parts that do nothing and for the corner between the bars.
bool TMemo::ScrollBarPress(int32_t X, int32_t Y) {
    if (HasVertical() && X >= VerticalBar().Left && Y < VerticalBar().Bottom) {
        const TScrollBarParts Bar = VerticalParts();
        switch (Bar.PartAt(X, Y)) {
        case TScrollPart::LineUp:
            SetTopRow(FTopRow - 1);
            break;
        case TScrollPart::LineDown:
            SetTopRow(FTopRow + 1);
            break;
        case TScrollPart::PageUp:
            SetTopRow(FTopRow - VisibleRows());
            break;
        case TScrollPart::PageDown:
            SetTopRow(FTopRow + VisibleRows());
            break;
        case TScrollPart::Thumb:
            FBarDragged = TBarDragged::Vertical;
            // Where in the thumb it was taken hold of. Pressed at 30 with the thumb starting at
            // 22, this is 8, so a pointer at 50 later puts the thumb's start at 42 and it does not
            // jump.
            FBarGrab = Bar.Along(X, Y) - Bar.ThumbStart;
            break;
        case TScrollPart::None:
            break;
        }
        return true;
    }
    if (!HasHorizontal() || Y < HorizontalBar().Top) return false;
    const TScrollBarParts Bar = HorizontalParts();
    const int32_t Page = TextArea().Right - TextArea().Left;
    int32_t To = FScrollX;
    switch (Bar.PartAt(X, Y)) {
    case TScrollPart::LineUp:
        To -= ColumnStep;
        break;
    case TScrollPart::LineDown:
        To += ColumnStep;
        break;
    case TScrollPart::PageUp:
        To -= Page;
        break;
    case TScrollPart::PageDown:
        To += Page;
        break;
    case TScrollPart::Thumb:
        FBarDragged = TBarDragged::Horizontal;
        FBarGrab = Bar.Along(X, Y) - Bar.ThumbStart;
        break;
    case TScrollPart::None:
        break;
    }
    // Pressing the thumb leaves To unchanged, so nothing scrolls until the mouse moves.
    SetScrollX(std::clamp(To, 0, Bar.MaxPosition));
    return true;
}

void TMemo::DragBarThumb(int32_t X, int32_t Y) {
    if (FBarDragged == TBarDragged::Vertical) {
        const TScrollBarParts Bar = VerticalParts();
        SetTopRow(Bar.PositionForThumbAt(Bar.Along(X, Y) - FBarGrab));
    } else {
        const TScrollBarParts Bar = HorizontalParts();
        SetScrollX(Bar.PositionForThumbAt(Bar.Along(X, Y) - FBarGrab));
    }
}

void TMemo::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    // The second press of a double click is left out, as DblClick works from the caret the first
    // press placed.
    if (Button == mbLeft && !Shift.Contains(ssDouble) && !ScrollBarPress(X, Y)) {
        MoveCaret(IndexAt(X, Y), Shift.Contains(ssShift));
        FSelecting = true;
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TMemo::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    // A thumb drag comes before selecting, so the caret stays put while a bar is being moved.
    if (FBarDragged != TBarDragged::None)
        DragBarThumb(X, Y);
    else if (FSelecting)
        MoveCaret(IndexAt(X, Y), true);
    TCustomControl::MouseMove(Shift, X, Y);
}

void TMemo::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft) {
        FSelecting = false;
        FBarDragged = TBarDragged::None;
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// The word the press put the caret in, and the spaces after it (not a line break).
void TMemo::DblClick() {
    const auto Size = static_cast<int32_t>(FText.size());
    auto At = [this](int32_t I) { return FText[static_cast<size_t>(I)]; };
    const bool InWord = FCaret < Size && At(FCaret) != ' ' && At(FCaret) != '\t' &&
                        At(FCaret) != '\r' && At(FCaret) != '\n';
    // From inside a word the search starts one character later, so a caret right before the first
    // letter finds this word and not the one before it.
    const int32_t Start = TextEditing::WordStartBefore(FText, InWord ? FCaret + 1 : FCaret);
    int32_t End = Start;
    while (End < Size && At(End) != ' ' && At(End) != '\t' && At(End) != '\r')
        ++End;
    // In "one two" with Start at 0, End stops at 3 after the word and at 4 after the blank.
    while (End < Size && (At(End) == ' ' || At(End) == '\t'))
        ++End;
    FAnchor = Start;
    MoveCaret(End, true);
    // Moving the mouse before the button is released must not change the word selection.
    FSelecting = false;
    TCustomControl::DblClick();
}

void TMemo::CopyToClipboard() {
    // Without a selection the clipboard keeps what it holds.
    if (SelLength() > 0) Clipboard()->SetAsText(SelText());
}

void TMemo::CutToClipboard() {
    if (FReadOnly || SelLength() == 0) return;
    CopyToClipboard();
    SetSelText(std::string());
}

void TMemo::PasteFromClipboard() {
    if (FReadOnly) return;
    // Converted before it is measured, because a lone CR or LF grows to two characters and
    // MaxLength counts both.
    std::string Text = CrLfBreaks(Clipboard()->AsText());
    if (FMaxLength > 0) {
        // Unlike typed input, a paste that is too long is shortened. With a MaxLength of 10, 9
        // characters and 3 of them selected, there is room for 4: "abc", CR LF, "d" is cut behind
        // the CR, which is then taken off, leaving "abc".
        const int32_t Room = FMaxLength - (static_cast<int32_t>(FText.size()) - SelLength());
        if (Room <= 0) return;
        if (static_cast<int32_t>(Text.size()) > Room) {
            Text.resize(static_cast<size_t>(Room));
            if (!Text.empty() && Text.back() == '\r') Text.pop_back(); // never half a break
        }
    }
    // An empty text still goes on when something is selected, and then removes the selection.
    if (Text.empty() && SelLength() == 0) return;
    SetSelText(Text);
}

} // namespace Vcl
