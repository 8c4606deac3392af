// The window of one open menu list.
#include <flipbook/platform/vcl/MenuList.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/MenuLoop.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace {
// Lays out, paints and hit-tests one open menu list. Open turns the parent's visible items into
// rows with a top and a height, and hit-testing, selection, keyboard search and painting all read
// that table, so a row number is an index into it and not into the parent's items. The window
// decides nothing about the mouse: its window procedure converts points to screen coordinates and
// hands them to TMenuLoop, which calls back to select rows or close the list.
constexpr int32_t Border = 2;
constexpr int32_t SeparatorHeight = 7;
constexpr int32_t CheckWidth = 12;
constexpr int32_t TextMargin = 6;
constexpr int32_t ShortCutGap = 12;
constexpr int32_t ArrowWidth = 14;
} // namespace

void TMenuList::Open(TMenuItem* Parent, int32_t X, int32_t Y) {
    // FParent doubles as the open flag: IsOpen tests it, so it is set here and cleared in Close.
    FParent = Parent;
    FSelected = -1;
    FRows.clear();
    HandleNeeded();
    const int32_t ItemHeight = Canvas()->TextHeight("Wg") + 4;
    int32_t Captions = 0;
    int32_t ShortCuts = 0;
    // Top runs down the client area. With a text height of 13 an item is 17 high, so item,
    // separator, item start at 2, 19 and 26; Top ends at 43 and the window is 45 high.
    int32_t Top = Border;
    for (int32_t I = 0; I < Parent->Count(); ++I) {
        TMenuItem* Item = Parent->Items(I);
        if (!Item->Visible()) continue;
        const int32_t Height = Item->IsLine() ? SeparatorHeight : ItemHeight;
        // The row keeps a plain pointer to the item, which must stay alive while the list is open.
        // Hidden items get no row, so row 1 may be the parent's item 2.
        FRows.push_back({Item, Top, Height});
        Top += Height;
        if (Item->IsLine()) continue;
        Captions = std::max(Captions, Canvas()->TextWidth(StripHotkey(Item->Caption())));
        if (Item->ShortCut() != 0)
            ShortCuts = std::max(ShortCuts, Canvas()->TextWidth(ShortCutToText(Item->ShortCut())));
    }
    // The shortcut column and its gap take room only if some item has a shortcut. Captions 60 wide
    // and shortcuts 40 give 4 + 12 + 6 + 60 + 52 + 14 = 148; without shortcuts the width is 96.
    const int32_t Width = 2 * Border + CheckWidth + TextMargin + Captions +
                          (ShortCuts > 0 ? ShortCutGap + ShortCuts : 0) + ArrowWidth;
    ShowAt(Win::Bounds(X, Y, Width, Top + Border));
}

void TMenuList::Close() {
    FParent = nullptr;
    FRows.clear();
    FSelected = -1;
    HideWindow();
}

bool TMenuList::Contains(Win::TPoint OnScreen) const {
    if (!IsOpen()) return false;
    const Win::TPoint At = ScreenToClient(OnScreen);
    return At.X >= 0 && At.Y >= 0 && At.X < Width() && At.Y < Height();
}

// The frame belongs to the list but to no row: at y = 1 Contains is true and this still returns
// -1.
int32_t TMenuList::RowAt(Win::TPoint OnScreen) const {
    if (!Contains(OnScreen)) return -1;
    const Win::TPoint At = ScreenToClient(OnScreen);
    for (size_t I = 0; I < FRows.size(); ++I)
        if (At.Y >= FRows[I].Top && At.Y < FRows[I].Top + FRows[I].Height)
            return static_cast<int32_t>(I);
    return -1;
}

Win::TRect TMenuList::RowScreenRect(int32_t Row) const {
    // The row must exist: at() throws for an index past the end, and -1 becomes a huge size_t and
    // throws too.
    const TRow& R = FRows.at(static_cast<size_t>(Row));
    const Win::TPoint Origin = ClientOrigin();
    return Win::Bounds(Origin.X, Origin.Y + R.Top, Width(), R.Height);
}

TMenuItem* TMenuList::RowItem(int32_t Row) const {
    return Row >= 0 && Row < static_cast<int32_t>(FRows.size())
               ? FRows[static_cast<size_t>(Row)].Item
               : nullptr;
}

bool TMenuList::Selectable(int32_t Row) const {
    const TMenuItem* Item = RowItem(Row);
    return Item != nullptr && !Item->IsLine();
}

void TMenuList::Select(int32_t Row) {
    // A separator or an index out of range becomes -1, so moving onto one clears the highlight.
    if (!Selectable(Row)) Row = -1;
    if (Row == FSelected) return;
    FSelected = Row;
    Invalidate();
}

// Tries each row at most once, so a list of separators alone ends the loop with the selection
// unchanged.
void TMenuList::MoveSelection(int32_t Step) {
    const auto Count = static_cast<int32_t>(FRows.size());
    int32_t Row = FSelected;
    for (int32_t Tries = 0; Tries < Count; ++Tries) {
        // With nothing selected, down starts at the first row and up at the last. Count is added
        // because % keeps a negative sign: up from row 0 of 5 is (0 - 1 + 5) % 5 = 4.
        Row = Row < 0 ? (Step > 0 ? 0 : Count - 1) : (Row + Step + Count) % Count;
        if (Selectable(Row)) {
            Select(Row);
            return;
        }
    }
}

// The search starts below the selection and reaches the selected row last, so items sharing a
// letter take turns: with row 2 of 4 selected the order is 3, 0, 1, 2. Disabled items match as
// well.
int32_t TMenuList::AccelRow(char Key) const {
    const auto Count = static_cast<int32_t>(FRows.size());
    for (int32_t Step = 1; Step <= Count; ++Step) {
        const int32_t Row = ((FSelected < 0 ? -1 : FSelected) + Step + Count) % Count;
        if (!FRows[static_cast<size_t>(Row)].Item->IsLine() &&
            IsAccel(Key, FRows[static_cast<size_t>(Row)].Item->Caption()))
            return Row;
    }
    return -1;
}

void TMenuList::WndProc(TMessage& Message) {
    // Mouse messages stop here and do not reach the base class. While this window holds the
    // capture they also arrive for points outside it, hence the signed coordinate macros and the
    // conversion to screen coordinates, which the loop compares with every open list.
    if (Message.Msg >= Win::WM_MOUSEMOVE && Message.Msg <= Win::WM_MBUTTONDBLCLK) {
        Win::TPoint At =
            Win::Point(Win::GET_X_LPARAM(Message.LParam), Win::GET_Y_LPARAM(Message.LParam));
        Win::ClientToScreen(Handle(), &At);
        TMenuLoop::Mouse(Message.Msg, At);
        return;
    }
    // LParam is the window gaining the capture, which tells the loop whether it stayed within the
    // menu.
    if (Message.Msg == Win::WM_CAPTURECHANGED) {
        TMenuLoop::CaptureChanged(reinterpret_cast<Win::HWND>(Message.LParam));
        return;
    }
    TPopupWindow::WndProc(Message);
}

void TMenuList::Paint() {
    TCanvas* C = Canvas();
    Win::TRect R = ClientRect();
    DrawEdge(C, R, TEdgeKind::Raised);
    C->Brush()->SetColor(clMenu);
    C->FillRect(R);
    for (size_t I = 0; I < FRows.size(); ++I)
        PaintRow(FRows[I], static_cast<int32_t>(I) == FSelected);
}

// A separator is etched: a shadow line with a highlight line under it, across the middle.
void TMenuList::PaintRow(const TRow& Row, bool Selected) {
    TCanvas* C = Canvas();
    const int32_t Right = Width() - Border;
    if (Row.Item->IsLine()) {
        // For a separator at 19, Middle is 22: the shadow fills y = 21 and the highlight y = 22,
        // as the bottom of a filled rectangle is exclusive.
        const int32_t Middle = Row.Top + SeparatorHeight / 2;
        C->Brush()->SetColor(clBtnShadow);
        C->FillRect(Win::Rect(Border + 1, Middle - 1, Right - 1, Middle));
        C->Brush()->SetColor(clBtnHighlight);
        C->FillRect(Win::Rect(Border + 1, Middle, Right - 1, Middle + 1));
        return;
    }
    C->Brush()->SetColor(Selected ? clHighlight : clMenu);
    C->FillRect(Win::Rect(Border, Row.Top, Right, Row.Top + Row.Height));
    const bool Enabled = Row.Item->Enabled();
    const TColor Text = Selected ? clHighlightText : clMenuText;
    C->Font()->SetColor(Text);
    const Win::TRect TextRect = Win::Rect(Border + CheckWidth + TextMargin, Row.Top,
                                          Right - ArrowWidth, Row.Top + Row.Height);
    // A disabled item is engraved, except under the selection where it is plain grey.
    if (!Enabled && Selected) C->Font()->SetColor(clGrayText);
    // DrawCaption's last argument is false only for an engraved caption, so a disabled selected
    // row is drawn as a normal one in the grey set above.
    const bool Engraved = !Enabled && !Selected;
    DrawCaption(C, Row.Item->Caption(), TextRect, Win::DT_SINGLELINE | Win::DT_VCENTER, !Engraved);
    if (Row.Item->ShortCut() != 0)
        DrawCaption(C, ShortCutToText(Row.Item->ShortCut()), TextRect,
                    Win::DT_SINGLELINE | Win::DT_VCENTER | Win::DT_RIGHT | Win::DT_NOPREFIX,
                    !Engraved);
    const TColor Mark = Engraved ? clGrayText : Text;
    const int32_t Middle = Row.Top + Row.Height / 2;
    C->Brush()->SetColor(Mark);
    if (Row.Item->Checked() && Row.Item->RadioItem()) {
        // A dot: 5 x 5 with its corners cut.
        C->FillRect(Win::Rect(Border + 5, Middle - 2, Border + 8, Middle + 3));
        C->FillRect(Win::Rect(Border + 4, Middle - 1, Border + 9, Middle + 2));
    } else if (Row.Item->Checked()) {
        // A tick, two pixels thick: down from (3, -1) to (5, 1), up to (9, -3).
        for (int32_t X = 0; X < 7; ++X) {
            // Over the seven columns Y runs -1, 0, 1, 0, -1, -2, -3.
            const int32_t Y = X < 3 ? X - 1 : 4 - X + 1 - 2;
            C->FillRect(Win::Rect(Border + 3 + X, Middle + Y, Border + 4 + X, Middle + Y + 2));
        }
    }
    // The columns are 7, 5, 3 and 1 pixels high, from Right - 8 to Right - 5, inside the width
    // kept free for the arrow.
    if (Row.Item->Count() > 0) {
        // The arrow of a sub-menu: a triangle pointing right, 4 columns wide.
        for (int32_t X = 0; X < 4; ++X)
            C->FillRect(Win::Rect(Right - 8 + X, Middle - 3 + X, Right - 7 + X, Middle + 4 - X));
    }
}

} // namespace Vcl
