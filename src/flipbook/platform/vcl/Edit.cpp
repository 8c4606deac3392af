// TEdit: its text, selection and caret, the changes typed into it, and its look.
#include <flipbook/platform/vcl/Edit.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

namespace {

constexpr int32_t Margin = 1; // between the sunken edge and the text

} // namespace

// Publishes no properties itself; TEdit below picks which of this class's accessors become
// published.
const TClassInfo TCustomEdit::ClassInfo =
    Publish<TCustomEdit>("TCustomEdit", &TCustomControl::ClassInfo, {});

// Color and TabStop carry the same values here as the TCustomEdit constructor sets, so change them
// in both places together.
const TClassInfo TEdit::ClassInfo = Publish<TEdit>(
    "TEdit", &TCustomEdit::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        Prop::Boolean("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true),
        Prop::Enum("BorderStyle", {"bsNone", "bsSingle"}, &TCustomEdit::BorderStyle,
                   &TCustomEdit::SetBorderStyle, bsSingle),
        P::Color(clWindow),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ControlFont(),
        Prop::Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0),
        P::ParentColor(false),
        P::ParentFont(),
        P::ParentShowHint(),
        Prop::String("PasswordChar", &TCustomEdit::StoredPasswordChar,
                     &TCustomEdit::SetStoredPasswordChar, std::string()),
        P::PopupMenu(),
        Prop::Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false),
        P::ShowHint(),
        P::TabOrder(),
        P::TabStop(true),
        Prop::String("Text", &TCustomEdit::Text, &TCustomEdit::SetText, std::string()),
        P::Visible(true),
        Prop::Event("OnChange", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange),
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

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

std::string TCustomEdit::StoredPasswordChar() const {
    return FPasswordChar != '\0' ? std::string(1, FPasswordChar) : std::string();
}

void TCustomEdit::SetStoredPasswordChar(const std::string& Value) {
    // Longer text is refused before anything is stored, so the previous character stays in force.
    if (Value.size() > 1) throw EConvertError(Format("'%s' is not one character", {Value}));
    SetPasswordChar(Value.empty() ? '\0' : Value[0]);
}

void TCustomEdit::SetBorderStyle(TFormBorderStyle Value) {
    // Whatever is not bsNone counts as bsSingle, so this setter stores one of these two.
    Value = Value == bsNone ? bsNone : bsSingle;
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    // The border changes the text inset between 1 and 3 pixels a side, which can push the caret
    // out of view.
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::SetPasswordChar(char Value) {
    if (Value == FPasswordChar) return;
    FPasswordChar = Value;
    Invalidate();
}

// FAnchor is the end of the selection that stays put and FCaret the end that moves; either may be
// the greater. Anchor 5 and caret 2 give start 2 and length 3.
int32_t TCustomEdit::SelStart() const {
    return std::min(FAnchor, FCaret);
}

int32_t TCustomEdit::SelLength() const {
    return std::abs(FCaret - FAnchor);
}

void TCustomEdit::SetSelStart(int32_t Value) {
    MoveCaret(Value, false);
}

// Puts the anchor at the start and the caret at the end. A negative length counts as 0, and the
// end stops at the end of the text: start 3 and length 10 in five characters select 3 to 5.
void TCustomEdit::SetSelLength(int32_t Value) {
    const int32_t Start = SelStart();
    FAnchor = Start;
    FCaret = std::clamp(Start + std::max(Value, 0), 0, static_cast<int32_t>(Text().size()));
    ScrollToCaret();
    Invalidate();
}

std::string TCustomEdit::SelText() const {
    return Text().substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelLength()));
}

void TCustomEdit::SelectAll() {
    FAnchor = 0;
    FCaret = static_cast<int32_t>(Text().size());
    ScrollToCaret();
    Invalidate();
}

// Replaces the selection, or inserts at the caret when there is none. ReadOnly and MaxLength are
// not looked at here; a caller acting for the user has to test them first, as TypeText does.
void TCustomEdit::SetSelText(const std::string& Value) {
    const auto Start = static_cast<size_t>(SelStart());
    std::string NewText = Text();
    NewText.replace(Start, static_cast<size_t>(SelLength()), Value);
    // The caret goes after what came in, before the text changes (OnChange sees it there).
    FAnchor = FCaret = static_cast<int32_t>(Start + Value.size());
    SetText(NewText);
}

// The index is clamped, so callers may pass FCaret - 1 or FCaret + 1 at either end of the text.
// Without Extend the anchor follows and the selection collapses.
void TCustomEdit::MoveCaret(int32_t Index, bool Extend) {
    FCaret = std::clamp(Index, 0, static_cast<int32_t>(Text().size()));
    if (!Extend) FAnchor = FCaret;
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::TypeText(const std::string& Value) {
    if (FReadOnly) return;
    // What remains once the selection is replaced: with MaxLength 5, five characters and two of
    // them selected, 3 remain and one more fits. Input that does not fit is dropped whole.
    const auto Length = static_cast<int32_t>(Text().size()) - SelLength();
    if (FMaxLength > 0 && Length + static_cast<int32_t>(Value.size()) > FMaxLength) return;
    SetSelText(Value);
}

void TCustomEdit::DeleteTyped(bool Forward) {
    if (FReadOnly) return;
    // With nothing selected, the neighbouring character is selected by moving the anchor, then
    // removed like any selection. Backspace at caret 1 puts the anchor at 0 and removes the first
    // character.
    if (SelLength() == 0) {
        const int32_t Next = Forward ? FCaret + 1 : FCaret - 1;
        if (Next < 0 || Next > static_cast<int32_t>(Text().size())) return;
        FAnchor = Next;
    }
    SetSelText(std::string());
}

// Changes by code keep the selection inside the text.
void TCustomEdit::CaptionChanged() {
    TCustomControl::CaptionChanged();
    const auto Length = static_cast<int32_t>(Text().size());
    FAnchor = std::min(FAnchor, Length);
    FCaret = std::min(FCaret, Length);
    ScrollToCaret();
    Invalidate();
    // Comes last, so that an OnChange handler finds the anchor, caret and scroll already fitted to
    // the new text.
    Change();
}

void TCustomEdit::EnabledChanged() {
    TCustomControl::EnabledChanged();
    // Paint uses other colours for a disabled edit.
    Invalidate();
}

void TCustomEdit::Change() {
    FOnChange(this);
}

// The mask has as many characters as Text, so an index into Text is good in this string too, as
// GapX and Paint need.
std::string TCustomEdit::Shown() const {
    return FPasswordChar != '\0' ? std::string(Text().size(), FPasswordChar) : Text();
}

Win::TRect TCustomEdit::TextArea() const {
    // With a border the inset is 3, so a 121 by 21 control has the text area 3, 3, 118, 18.
    const int32_t Inset = (FBorderStyle == bsNone ? 0 : 2) + Margin;
    return Win::Rect(Inset, Inset, Width() - Inset, Height() - Inset);
}

int32_t TCustomEdit::GapX(int32_t Index) {
    // Without a window nothing is measured, and all gaps share the x of the first.
    if (!HandleAllocated()) return TextArea().Left - FScroll;
    Canvas()->SetFont(Font());
    const std::string S = Shown();
    return TextArea().Left - FScroll + Canvas()->TextWidth(S.substr(0, static_cast<size_t>(Index)));
}

// The gaps' x grow with the index: a binary search for the last gap at or left of X, then the
// nearer of it and the next.
int32_t TCustomEdit::GapAt(int32_t X) {
    int32_t Low = 0;
    int32_t High = static_cast<int32_t>(Text().size());
    while (Low < High) {
        // Rounded up so that the search advances: with Low 3 and High 4, rounding down would give
        // 3 again and the loop would not end.
        const int32_t Middle = (Low + High + 1) / 2;
        if (GapX(Middle) <= X)
            Low = Middle;
        else
            High = Middle - 1;
    }
    // On a tie the left gap stays. An X left of the text makes the right-hand side negative, so
    // the answer remains 0; the size test keeps Low + 1 inside the text.
    if (Low < static_cast<int32_t>(Text().size()) && GapX(Low + 1) - X < X - GapX(Low)) ++Low;
    return Low;
}

void TCustomEdit::ScrollToCaret() {
    if (!HandleAllocated()) return;
    const Win::TRect Area = TextArea();
    const int32_t X = GapX(FCaret);
    // Scrolls just far enough to show the caret. With Area.Right at 118 and the caret at 130, the
    // scroll grows by 13 and the caret lands on 117, the last visible column.
    if (X < Area.Left)
        FScroll -= Area.Left - X;
    else if (X >= Area.Right)
        FScroll += X - Area.Right + 1;
    FScroll = std::max(FScroll, 0);
}

void TCustomEdit::Paint() {
    TCanvas* C = Canvas();
    Win::TRect R = ClientRect();
    if (FBorderStyle != bsNone) DrawEdge(C, R, TEdgeKind::Sunken);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    C->FillRect(R);
    C->SetFont(Font());
    const Win::TRect Area = TextArea();
    const std::string S = Shown();
    Win::HDC DC = C->Handle();
    Win::SetBkMode(DC, Win::TRANSPARENT);
    Win::SetTextColor(DC, ColorToRGB(Enabled() ? Font()->Color() : clGrayText));
    const int32_t X = Area.Left - FScroll;
    Win::ExtTextOutA(DC, X, Area.Top, Win::ETO_CLIPPED, &Area, S.data(),
                     static_cast<Win::UINT>(S.size()), nullptr);
    // Without the focus neither the selection nor the caret is drawn.
    if (!Focused()) return;
    const int32_t LineHeight = C->TextHeight("Wg");
    if (SelLength() > 0) {
        const auto First = static_cast<size_t>(SelStart());
        const std::string Selected = S.substr(First, static_cast<size_t>(SelLength()));
        const int32_t Left = GapX(SelStart());
        // The box is cut to the text area, but the text below still starts at the uncut Left, so
        // the selected characters fall exactly over the ones already drawn.
        Win::TRect Box = Win::Rect(std::max(Left, Area.Left), Area.Top,
                                   std::min(GapX(SelStart() + SelLength()), Area.Right),
                                   std::min(Area.Top + LineHeight, Area.Bottom));
        C->Brush()->SetColor(clHighlight);
        C->FillRect(Box);
        // The fill went through the canvas, so the handle is fetched and its text settings are
        // made again before drawing on it directly.
        DC = C->Handle();
        Win::SetBkMode(DC, Win::TRANSPARENT);
        Win::SetTextColor(DC, ColorToRGB(clHighlightText));
        Win::ExtTextOutA(DC, Left, Area.Top, Win::ETO_CLIPPED, &Box, Selected.data(),
                         static_cast<Win::UINT>(Selected.size()), nullptr);
    }
    const int32_t CaretX = GapX(FCaret);
    // A caret scrolled out of the area is left out, so that it does not mark the border.
    if (CaretX >= Area.Left && CaretX < Area.Right) {
        C->Brush()->SetColor(clWindowText);
        C->FillRect(
            Win::Rect(CaretX, Area.Top, CaretX + 1, std::min(Area.Top + LineHeight, Area.Bottom)));
    }
}

} // namespace Vcl
