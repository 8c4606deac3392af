// TMemo: its text and lines, the rows they are laid out in, the selection, and its look.
#include <flipbook/platform/vcl/Memo.h>

#include "NotifyingStrings.h"
#include "ScrollBarParts.h"

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

namespace {

constexpr int32_t Margin = 1;   // between the edge and the text
constexpr int32_t BarSize = 17; // a scroll bar's thickness

} // namespace

const TClassInfo TMemo::ClassInfo = Publish<TMemo>(
    "TMemo", &TCustomControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        Prop::Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &TMemo::Alignment,
                   &TMemo::SetAlignment, taLeftJustify),
        Prop::Enum("BorderStyle", {"bsNone", "bsSingle"}, &TMemo::BorderStyle,
                   &TMemo::SetBorderStyle, bsSingle),
        P::Color(clWindow),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ControlFont(),
        Prop::Object("Lines", &TMemo::Lines),
        Prop::Integer("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength, 0),
        P::ParentColor(false),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        Prop::Boolean("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly, false),
        Prop::Enum("ScrollBars", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"},
                   &TMemo::ScrollBars, &TMemo::SetScrollBars, ssNone),
        P::ShowHint(),
        P::TabOrder(),
        P::TabStop(true),
        P::Visible(true),
        Prop::Boolean("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns, true),
        Prop::Boolean("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs, false),
        Prop::Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true),
        Prop::Event("OnChange", &TMemo::OnChange, &TMemo::SetOnChange),
        P::OnClick(),
        P::OnDblClick(),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnEnter(),
        P::OnExit(),
        P::OnKeyDown(),
        P::OnKeyPress(),
        P::OnKeyUp(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
        P::OnStartDrag(),
    });

// The lines call LinesChanged when they are changed, so an edit made through Lines() reaches
// FText. The other direction, from FText to the lines, is TextChanged.
TMemo::TMemo(TComponent* AOwner)
    : TCustomControl(AOwner),
      FLines(std::make_unique<TNotifyingStrings>([this] { LinesChanged(); })) {
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
    SetColor(clWindow);
}

TMemo::~TMemo() = default;

TStrings* TMemo::Lines() const {
    return FLines.get();
}

// A break after the last line (an empty row the lines do not count) stays.
void TMemo::LinesChanged() {
    // TextChanged is copying FText into the lines just now; joining them back would overwrite the
    // text that is being copied.
    if (FSyncingLines) return;
    // Must be read from the old FText, before it is replaced below. With the text "a", break, "b",
    // break, the lines are a and b; changing b to c keeps the final break, which the lines alone
    // could not tell.
    const bool EndsWithBreak = FText.size() >= 2 && FText.compare(FText.size() - 2, 2, "\r\n") == 0;
    std::string Joined;
    for (int32_t I = 0; I < FLines->Count(); ++I) {
        if (I > 0) Joined += "\r\n";
        Joined += FLines->Strings(I);
    }
    if (EndsWithBreak && FLines->Count() > 0) Joined += "\r\n";
    FText = std::move(Joined);
    const auto Length = static_cast<int32_t>(FText.size());
    // The selection ends are indexes into FText and are used to cut it, so they may not point past
    // a text that has become shorter.
    FAnchor = std::min(FAnchor, Length);
    FCaret = std::min(FCaret, Length);
    // Laid out when next needed: many lines added one by one cost one layout.
    FLaidOut = false;
    Invalidate();
    Change();
}

// Turns a lone CR, a lone LF and a CR LF pair each into one CR LF. The layout and the caret steps
// look for the pair only, so other breaks would not start a new row. An LF followed by a CR counts
// as two breaks.
std::string TMemo::CrLfBreaks(const std::string& Value) {
    std::string Text;
    Text.reserve(Value.size());
    for (size_t I = 0; I < Value.size(); ++I) {
        if (Value[I] == '\r' || Value[I] == '\n') {
            Text += "\r\n";
            if (Value[I] == '\r' && I + 1 < Value.size() && Value[I + 1] == '\n') ++I;
        } else {
            Text += Value[I];
        }
    }
    return Text;
}

void TMemo::SetText(const std::string& Value) {
    if (Value == FText) return;
    FText = CrLfBreaks(Value);
    const auto Length = static_cast<int32_t>(FText.size());
    FAnchor = std::min(FAnchor, Length);
    FCaret = std::min(FCaret, Length);
    TextChanged();
}

// Called after FText has changed and the selection ends have been set to fit it. The lines are
// refreshed under the guard, then the old layout is dropped before ScrollToCaret, which asks for
// rows and so lays the new text out at once. Change comes last, when text, lines and scrolling
// agree.
void TMemo::TextChanged() {
    FSyncingLines = true;
    FLines->SetText(FText);
    FSyncingLines = false;
    FLaidOut = false;
    ScrollToCaret();
    Invalidate();
    Change();
}

void TMemo::Change() {
    FOnChange(this);
}

void TMemo::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    FScrollX = 0;
    FLaidOut = false;
    ScrollToCaret();
    Invalidate();
}

void TMemo::SetBorderStyle(TFormBorderStyle Value) {
    // Any value other than bsNone is taken as bsSingle, before the comparison with the current
    // style.
    Value = Value == bsNone ? bsNone : bsSingle;
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    // The text area is measured from the edge, so another border changes its width and with it
    // where lines wrap.
    FLaidOut = false;
    ScrollToCaret();
    Invalidate();
}

void TMemo::SetScrollBars(TScrollStyle Value) {
    if (Value == FScrollBars) return;
    FScrollBars = Value;
    // A bar takes its thickness from the text area, and FWidest is only measured while there is a
    // horizontal bar, so the rows must be laid out again.
    FLaidOut = false;
    ScrollToCaret();
    Invalidate();
}

// The anchor stays where the selection began and the caret is its moving end, so either can be the
// smaller one.
int32_t TMemo::SelStart() const {
    return std::min(FAnchor, FCaret);
}

int32_t TMemo::SelLength() const {
    return std::abs(FCaret - FAnchor);
}

void TMemo::SetSelStart(int32_t Value) {
    MoveCaret(Value, false);
}

// The selection is made to run forwards: the anchor goes to its start and the caret to its end. A
// negative length counts as 0. In "ab", CR LF, "cd", start 0 and length 3 would end on the LF at
// index 3, so the caret goes on to 4 and the whole break is selected.
void TMemo::SetSelLength(int32_t Value) {
    const int32_t Start = SelStart();
    FAnchor = Start;
    FCaret = std::clamp(Start + std::max(Value, 0), 0, static_cast<int32_t>(FText.size()));
    if (FCaret > 0 && FCaret < static_cast<int32_t>(FText.size()) &&
        FText[static_cast<size_t>(FCaret)] == '\n')
        ++FCaret; // not between CR and LF
    ScrollToCaret();
    Invalidate();
}

std::string TMemo::SelText() const {
    return FText.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelLength()));
}

// Typing, deleting, cutting and pasting all end here. The selected part is replaced, the selection
// collapses to a caret behind the new text, and TextChanged does the rest. With nothing selected
// it is a plain insertion.
void TMemo::SetSelText(const std::string& Value) {
    std::string Text = FText;
    const auto Start = static_cast<size_t>(SelStart());
    Text.replace(Start, static_cast<size_t>(SelLength()), Value);
    FAnchor = FCaret = static_cast<int32_t>(Start + Value.size());
    // The x kept for Up and Down belonged to the caret's former place.
    FWantedX = -1;
    // Replacing a selected "a" by "a" moves the caret but changes no text, so Change is not
    // called.
    if (Text == FText) {
        ScrollToCaret();
        Invalidate();
        return;
    }
    FText = std::move(Text);
    TextChanged();
}

void TMemo::SelectAll() {
    FAnchor = 0;
    FCaret = static_cast<int32_t>(FText.size());
    ScrollToCaret();
    Invalidate();
}

// At least 1, because VisibleRows and IndexAt divide by it.
int32_t TMemo::LineHeight() const {
    return std::max(MeasureCaption(Font(), "Wg", Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE).Bottom,
                    1);
}

// Without a window the canvas is not used and the font is measured directly. DT_NOPREFIX makes an
// ampersand count as a character of the text and not as a mark for an underlined letter.
int32_t TMemo::TextWidth(int32_t Start, int32_t Length) const {
    if (Length <= 0) return 0;
    if (!HandleAllocated())
        return MeasureCaption(Font(),
                              FText.substr(static_cast<size_t>(Start), static_cast<size_t>(Length)),
                              Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE | Win::DT_NOPREFIX)
            .Right;
    Canvas()->SetFont(Font());
    return Canvas()->TextWidth(
        FText.substr(static_cast<size_t>(Start), static_cast<size_t>(Length)));
}

// Right and Bottom leave out the bars that are present. With an Edge() of 2 and a width of 185,
// the text runs from x = 3 to 182, or to 165 beside a vertical bar.
Win::TRect TMemo::TextArea() const {
    const int32_t Inset = Edge() + Margin;
    return Win::Rect(Inset, Inset, Width() - Inset - (HasVertical() ? BarSize : 0),
                     Height() - Inset - (HasHorizontal() ? BarSize : 0));
}

Win::TRect TMemo::VerticalBar() const {
    const int32_t E = Edge();
    return Win::Rect(Width() - E - BarSize, E, Width() - E,
                     Height() - E - (HasHorizontal() ? BarSize : 0));
}

Win::TRect TMemo::HorizontalBar() const {
    const int32_t E = Edge();
    return Win::Rect(E, Height() - E - BarSize, Width() - E - (HasVertical() ? BarSize : 0),
                     Height() - E);
}

TScrollBarParts TMemo::VerticalParts() const {
    return TScrollBarParts::Make(VerticalBar(), true, 0, std::max(RowCount() - 1, 0), VisibleRows(),
                                 FTopRow);
}

// The range is the widest row's pixels (at least the field's), a page the field's width.
TScrollBarParts TMemo::HorizontalParts() const {
    const int32_t Page = TextArea().Right - TextArea().Left;
    Rows(); // FWidest laid out
    // FScrollX + Page is taken in so that the present position stays inside the range even when
    // the widest row has become shorter than the place scrolled to.
    return TScrollBarParts::Make(HorizontalBar(), false, 0, std::max(FWidest, FScrollX + Page) - 1,
                                 Page, FScrollX);
}

void TMemo::SetScrollX(int32_t Value) {
    Value = std::max(Value, 0);
    if (Value == FScrollX) return;
    FScrollX = Value;
    Invalidate();
}

int32_t TMemo::VisibleRows() const {
    const Win::TRect Area = TextArea();
    // An area lower than one line still counts as one row, so paging and scrolling have something
    // to step by.
    return std::max((Area.Bottom - Area.Top) / LineHeight(), 1);
}

// One row per line, and with WordWrap more where a line does not fit the field's width.
const std::vector<TMemo::TRow>& TMemo::Rows() const {
    if (!FLaidOut) Layout();
    return FRows;
}

// Fills FRows and FWidest from FText, one line at a time up to each CR LF. A row is a start index
// and a length without the break. An empty text gives one empty row, and "ab" followed by a break
// gives {0, 2} and {4, 0}, so the caret has a row to stand in. It must not call Rows(), which
// would come back here while FLaidOut is still false.
void TMemo::Layout() const {
    FRows.clear();
    FWidest = 0;
    const auto Size = static_cast<int32_t>(FText.size());
    // At least one pixel, also when the control is narrower than its edges and bar.
    const int32_t Room = std::max(TextArea().Right - TextArea().Left, 1);
    int32_t LineStart = 0;
    while (true) {
        size_t Break = FText.find("\r\n", static_cast<size_t>(LineStart));
        const int32_t LineEnd = Break == std::string::npos ? Size : static_cast<int32_t>(Break);
        int32_t Start = LineStart;
        while (FWordWrap && Start < LineEnd && TextWidth(Start, LineEnd - Start) > Room) {
            // The longest part that fits, at least one character.
            int32_t Fits = 1;
            int32_t Low = 1;
            int32_t High = LineEnd - Start;
            // A binary search over the length, relying on a longer part never being narrower. If
            // not even one character fits, Fits stays 1, so Start still moves on and the loop
            // ends.
            while (Low <= High) {
                const int32_t Middle = (Low + High) / 2;
                if (TextWidth(Start, Middle) <= Room) {
                    Fits = Middle;
                    Low = Middle + 1;
                } else {
                    High = Middle - 1;
                }
            }
            // Broken after the last blank that fits, if there is one.
            int32_t Length = Fits;
            // In "hello big world" with room for 11 characters, the part that fits is "hello big
            // w". The last blank is at index 9, so the row is {0, 10} with the blank at its end,
            // and the next one starts at the "w". Without a blank the row is cut after the
            // characters that fit.
            for (int32_t I = Start + Fits; I > Start; --I)
                if (FText[static_cast<size_t>(I - 1)] == ' ') {
                    Length = I - Start;
                    break;
                }
            FRows.push_back({Start, Length});
            Start += Length;
        }
        FRows.push_back({Start, LineEnd - Start});
        // The width is needed for the horizontal bar's range only, so rows are not measured when
        // nothing would use it.
        if (!FWordWrap && HasHorizontal())
            FWidest = std::max(FWidest, TextWidth(Start, LineEnd - Start));
        if (Break == std::string::npos) break;
        // Past the CR and LF. After a final break this equals Size, the next search finds nothing,
        // and one empty row is added.
        LineStart = LineEnd + 2;
    }
    FLaidOut = true;
}

// The row that holds Index: the last one starting at or before it (a wrapped row's end is the
// next row's start).
int32_t TMemo::RowOf(int32_t Index) const {
    const std::vector<TRow>& All = Rows();
    // With rows {0, 10} and {10, 5}, index 9 gives row 0 and index 10 gives row 1, since
    // upper_bound finds the first row starting beyond the index and the one before it is taken.
    const auto It = std::upper_bound(All.begin(), All.end(), Index,
                                     [](int32_t I, const TRow& Row) { return I < Row.Start; });
    return std::max(static_cast<int32_t>(It - All.begin()) - 1, 0);
}

// The result is in the control's coordinates with the scrolling already taken off, so it can lie
// left or right of the text area.
int32_t TMemo::XOf(int32_t Index) {
    const TRow& Row = Rows()[static_cast<size_t>(RowOf(Index))];
    return TextArea().Left - FScrollX + TextWidth(Row.Start, Index - Row.Start);
}

int32_t TMemo::RowEnd(int32_t Row) const {
    const TRow& R = Rows()[static_cast<size_t>(Row)];
    // A wrapped row (not the last of its line) ends where its next row starts: the caret
    // stops a character before, which is the blank the row was broken after.
    const bool Wrapped = static_cast<size_t>(Row + 1) < Rows().size() &&
                         Rows()[static_cast<size_t>(Row + 1)].Start == R.Start + R.Length;
    // A real line break leaves two characters between the rows, so only wrapping makes the next
    // row start exactly at this one's end.
    return Wrapped ? R.Start + std::max(R.Length - 1, 0) : R.Start + R.Length;
}

// Finds the last character edge at or left of X, then takes the next edge if that is nearer. With
// edges at 10 and 18, X = 13 gives the first and X = 15 the second; halfway stays with the left
// one. It does not go beyond RowEnd, so a click behind a wrapped row keeps the caret in that row.
int32_t TMemo::IndexInRow(int32_t Row, int32_t X) {
    Row = std::clamp(Row, 0, RowCount() - 1);
    const TRow& R = Rows()[static_cast<size_t>(Row)];
    const int32_t Left = TextArea().Left - FScrollX;
    const int32_t Last = RowEnd(Row) - R.Start;
    int32_t Low = 0;
    int32_t High = Last;
    while (Low < High) {
        // Rounded up: with High = Low + 1, rounding down would give Low again and the loop would
        // not end.
        const int32_t Middle = (Low + High + 1) / 2;
        if (Left + TextWidth(R.Start, Middle) <= X)
            Low = Middle;
        else
            High = Middle - 1;
    }
    if (Low < Last && Left + TextWidth(R.Start, Low + 1) - X < X - (Left + TextWidth(R.Start, Low)))
        ++Low;
    return R.Start + Low;
}

int32_t TMemo::IndexAt(int32_t X, int32_t Y) {
    // Integer division rounds towards zero, so a point 5 pixels above the text would still count
    // as the first row shown. The extra 1 takes it to the row above, which lets a drag past the
    // top edge scroll up.
    const int32_t Row =
        FTopRow + (Y - TextArea().Top) / LineHeight() - (Y < TextArea().Top ? 1 : 0);
    return IndexInRow(std::clamp(Row, 0, RowCount() - 1), X);
}

// Steps over a CR LF pair as one character, as PreviousIndex does backwards, so the caret never
// stops inside a break.
int32_t TMemo::NextIndex(int32_t Index) const {
    if (Index >= static_cast<int32_t>(FText.size())) return Index;
    return FText.compare(static_cast<size_t>(Index), 2, "\r\n") == 0 ? Index + 2 : Index + 1;
}

int32_t TMemo::PreviousIndex(int32_t Index) const {
    if (Index <= 0) return 0;
    return Index >= 2 && FText.compare(static_cast<size_t>(Index - 2), 2, "\r\n") == 0 ? Index - 2
                                                                                       : Index - 1;
}

// Places the caret and brings it into view. Extend leaves the anchor where it is, so the selection
// grows or shrinks; otherwise the two meet. KeepX is for moves by rows, which need the remembered
// x again for the next one.
void TMemo::MoveCaret(int32_t Index, bool Extend, bool KeepX) {
    FCaret = std::clamp(Index, 0, static_cast<int32_t>(FText.size()));
    // An index between CR and LF goes back to before the break.
    if (FCaret > 0 && FText[static_cast<size_t>(FCaret - 1)] == '\r' &&
        FCaret < static_cast<int32_t>(FText.size()) && FText[static_cast<size_t>(FCaret)] == '\n')
        --FCaret;
    if (!Extend) FAnchor = FCaret;
    if (!KeepX) FWantedX = -1;
    ScrollToCaret();
    Invalidate();
}

void TMemo::SetTopRow(int32_t Value) {
    // The last page stays full: with 30 rows and 10 visible, the first row shown is at most 20.
    Value = std::clamp(Value, 0, std::max(RowCount() - VisibleRows(), 0));
    if (Value == FTopRow) return;
    FTopRow = Value;
    Invalidate();
}

// Scrolls by no more than is needed to show the caret. With 10 rows visible from row 0, a caret in
// row 25 makes row 16 the first, so 25 is the last one shown. It does not repaint; the callers
// invalidate afterwards. The layout must already be marked as outdated if the text or the area has
// changed.
void TMemo::ScrollToCaret() {
    const int32_t Row = RowOf(FCaret);
    if (Row < FTopRow)
        FTopRow = Row;
    else if (Row >= FTopRow + VisibleRows())
        FTopRow = Row - VisibleRows() + 1;
    if (FWordWrap || Rows().empty()) {
        FScrollX = 0;
        return;
    }
    const Win::TRect Area = TextArea();
    const int32_t X = XOf(FCaret);
    // X already includes the present scrolling, so its distance from the edge is the correction
    // itself. The extra pixel on the right makes room for the caret, which is one pixel wide.
    if (X < Area.Left)
        FScrollX -= Area.Left - X;
    else if (X >= Area.Right)
        FScrollX += X - Area.Right + 1;
    FScrollX = std::max(FScrollX, 0);
}

void TMemo::TypeText(std::string Value) {
    if (FReadOnly) return;
    // The selected characters are about to be replaced, so they do not count. Input that would go
    // over the limit is dropped whole: with 9 characters and a MaxLength of 10, a line break needs
    // two and is refused.
    const auto Length = static_cast<int32_t>(FText.size()) - SelLength();
    if (FMaxLength > 0 && Length + static_cast<int32_t>(Value.size()) > FMaxLength) return;
    SetSelText(Value);
}

void TMemo::DeleteTyped(bool Forward) {
    if (FReadOnly) return;
    if (SelLength() == 0) {
        // With nothing selected, the neighbouring character is selected first and then removed
        // like any selection; a CR LF pair goes as a whole. At either end of the text there is no
        // neighbour and nothing happens.
        const int32_t Next = Forward ? NextIndex(FCaret) : PreviousIndex(FCaret);
        if (Next == FCaret) return;
        FAnchor = Next;
    }
    SetSelText(std::string());
}

void TMemo::Resize() {
    TCustomControl::Resize();
    // A new width moves the places where lines wrap, and a new height changes how many rows are
    // visible.
    FLaidOut = false;
    ScrollToCaret();
    Invalidate();
}

void TMemo::EnabledChanged() {
    TCustomControl::EnabledChanged();
    Invalidate();
}

void TMemo::Paint() {
    // Lines removed by code may have left the first row shown past the last.
    FTopRow = std::clamp(FTopRow, 0, std::max(RowCount() - 1, 0));
    TCanvas* C = Canvas();
    Win::TRect R = ClientRect();
    if (FBorderStyle != bsNone) DrawEdge(C, R, TEdgeKind::Sunken);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    C->FillRect(R);
    C->SetFont(Font());
    const Win::TRect Area = TextArea();
    const int32_t H = LineHeight();
    const int32_t First = SelStart();
    const int32_t End = First + SelLength();
    const bool ShowSelection = Focused() && SelLength() > 0;
    // One row more than fits whole, so a partly visible one is drawn too; its clip rectangle ends
    // at the area's bottom.
    const int32_t LastRow = std::min(RowCount(), FTopRow + VisibleRows() + 1);
    for (int32_t I = FTopRow; I < LastRow; ++I) {
        const TRow& Row = Rows()[static_cast<size_t>(I)];
        const int32_t Top = Area.Top + (I - FTopRow) * H;
        Win::TRect Clip = Win::Rect(Area.Left, Top, Area.Right, std::min(Top + H, Area.Bottom));
        const int32_t Left = Area.Left - FScrollX;
        Win::HDC DC = C->Handle();
        Win::SetBkMode(DC, Win::TRANSPARENT);
        Win::SetTextColor(DC, ColorToRGB(Enabled() ? Font()->Color() : clGrayText));
        Win::ExtTextOutA(DC, Left, Top, Win::ETO_CLIPPED, &Clip, FText.data() + Row.Start,
                         static_cast<Win::UINT>(Row.Length), nullptr);
        if (!ShowSelection) continue;
        // In "ab", CR LF, "cd" with indexes 1 to 5 selected, row {0, 2} highlights 1 to 2 plus the
        // break, and row {4, 2} highlights 4 to 5.
        const int32_t From = std::max(First, Row.Start);
        const int32_t To = std::min(End, Row.Start + Row.Length);
        // A selected line break shows as a space's width at the row's end.
        const bool BreakSelected = End > Row.Start + Row.Length &&
                                   First <= Row.Start + Row.Length &&
                                   Row.Start + Row.Length < static_cast<int32_t>(FText.size()) &&
                                   FText[static_cast<size_t>(Row.Start + Row.Length)] == '\r';
        // An empty row inside the selection has From equal to To and is still marked, through its
        // break.
        if (From > To || (From == To && !BreakSelected)) continue;
        const int32_t X1 = Left + TextWidth(Row.Start, From - Row.Start);
        const int32_t X2 =
            Left + TextWidth(Row.Start, To - Row.Start) + (BreakSelected ? C->TextWidth(" ") : 0);
        // Only the box is cut to the visible part. The text below is still drawn from X1, so with
        // FScrollX above 0 its letters fall exactly on the ones already drawn.
        const Win::TRect Box =
            Win::Rect(std::max(X1, Clip.Left), Clip.Top, std::min(X2, Clip.Right), Clip.Bottom);
        if (Box.Right <= Box.Left) continue;
        C->Brush()->SetColor(clHighlight);
        C->FillRect(Box);
        DC = C->Handle();
        Win::SetBkMode(DC, Win::TRANSPARENT);
        Win::SetTextColor(DC, ColorToRGB(clHighlightText));
        Win::ExtTextOutA(DC, X1, Top, Win::ETO_CLIPPED, &Box, FText.data() + From,
                         static_cast<Win::UINT>(To - From), nullptr);
    }
    if (Focused()) {
        const int32_t Row = RowOf(FCaret);
        const int32_t X = XOf(FCaret);
        const int32_t Top = Area.Top + (Row - FTopRow) * H;
        // The caret is painted by hand as a line one pixel wide, and only while its place lies
        // inside the text area; otherwise it could run over the edge or a scroll bar.
        if (Row >= FTopRow && X >= Area.Left && X < Area.Right && Top < Area.Bottom) {
            C->Brush()->SetColor(clWindowText);
            C->FillRect(Win::Rect(X, Top, X + 1, std::min(Top + H, Area.Bottom)));
        }
    }
    if (HasVertical()) DrawScrollBar(C, VerticalParts(), Enabled(), TScrollPart::None);
    if (HasHorizontal()) DrawScrollBar(C, HorizontalParts(), Enabled(), TScrollPart::None);
    // With both bars present, neither covers the square where they would meet.
    if (HasVertical() && HasHorizontal()) {
        C->Brush()->SetColor(clBtnFace);
        C->FillRect(Win::Rect(VerticalBar().Left, HorizontalBar().Top, VerticalBar().Right,
                              HorizontalBar().Bottom));
    }
}

} // namespace Vcl
