// TListBox: its items, selection and scrolling, and its look.
#include <flipbook/platform/vcl/ListBox.h>

#include "NotifyingStrings.h"

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

namespace {

// Keeps a list of strings with a current item, a selection and a scroll position, and paints the
// rows in view. FItemIndex is the current item, FAnchor the fixed end of a range, and FTopIndex
// the first row shown. FSelected holds one flag per item in multiple selection and is empty
// otherwise, where the current item is the selection. Edits to the strings come back through
// ItemsChanged, which brings these fields back into range, while keys and mouse go through MoveTo,
// which reports whether anything changed.
constexpr int32_t Border = 2;     // the sunken edge
constexpr int32_t TextIndent = 2; // from the row's left to its text

} // namespace

const TClassInfo TListBox::ClassInfo = Publish<TListBox>(
    "TListBox", &TCustomControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        P::Color(clWindow),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ControlFont(),
        // The designer writes it always.
        Prop::Integer("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight),
        Prop::Object("Items", &TListBox::Items),
        Prop::Boolean("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect, false),
        P::ParentColor(false),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        Prop::Boolean("Sorted", &TListBox::Sorted, &TListBox::SetSorted, false),
        P::TabOrder(),
        P::TabStop(true),
        P::Visible(true),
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

TListBox::TListBox(TComponent* AOwner)
    : TCustomControl(AOwner),
      FItems(std::make_unique<TNotifyingStrings>([this] { ItemsChanged(); })) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

TListBox::~TListBox() = default;

TStrings* TListBox::Items() const {
    return FItems.get();
}

// An index past the new end becomes -1 rather than moving to a neighbour, but the scroll position
// is clamped. The inner max keeps the upper bound at 0 for an empty list, since clamp needs its
// bounds in order.
void TListBox::ItemsChanged() {
    const int32_t Count = FItems->Count();
    FSelected.resize(FMultiSelect ? static_cast<size_t>(Count) : 0, false);
    if (FItemIndex >= Count) FItemIndex = -1;
    if (FAnchor >= Count) FAnchor = -1;
    FTopIndex = std::clamp(FTopIndex, 0, std::max(Count - 1, 0));
    Invalidate();
}

// -1 is valid and means no current item. The anchor moves along, and in multiple selection every
// other flag is dropped, so this also collapses a range.
void TListBox::SetItemIndex(int32_t Value) {
    if (Value < -1 || Value >= FItems->Count())
        throw EListError(Format("List index out of bounds (%d)", {Value}));
    FItemIndex = FAnchor = Value;
    if (FMultiSelect) {
        std::fill(FSelected.begin(), FSelected.end(), false);
        if (Value >= 0) FSelected[static_cast<size_t>(Value)] = true;
    }
    if (Value >= 0) ScrollIntoView(Value);
    Invalidate();
}

// The flags are rebuilt on each switch. The current item stays selected when multiple selection is
// turned on, and the other direction needs no flags.
void TListBox::SetMultiSelect(bool Value) {
    if (Value == FMultiSelect) return;
    FMultiSelect = Value;
    FSelected.assign(Value ? static_cast<size_t>(FItems->Count()) : 0, false);
    if (Value && FItemIndex >= 0) FSelected[static_cast<size_t>(FItemIndex)] = true;
    Invalidate();
}

void TListBox::SetSorted(bool Value) {
    if (Value == FSorted) return;
    FSorted = Value;
    FItems->SetSorted(Value);
    ItemsChanged();
}

void TListBox::SetItemHeight(int32_t Value) {
    // PageRows and ItemAtPos divide by the height, so it must never reach 0.
    Value = std::max(Value, 1);
    if (Value == FItemHeight) return;
    FItemHeight = Value;
    Invalidate();
}

void TListBox::SetTopIndex(int32_t Value) {
    // The limit is the last item, not the last full page: with 10 items the top can go as far as
    // 9.
    Value = std::clamp(Value, 0, std::max(FItems->Count() - 1, 0));
    if (Value == FTopIndex) return;
    FTopIndex = Value;
    Invalidate();
}

bool TListBox::Selected(int32_t Index) const {
    if (Index < 0 || Index >= FItems->Count())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    // FSelected is empty in single selection and must not be indexed there.
    return FMultiSelect ? FSelected[static_cast<size_t>(Index)] : Index == FItemIndex;
}

void TListBox::SetSelected(int32_t Index, bool Value) {
    if (Index < 0 || Index >= FItems->Count())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    // In single selection, deselecting a row other than the current one does nothing. In multiple
    // selection only the flag below changes; the current item and the anchor stay.
    if (!FMultiSelect) {
        if (Value)
            SetItemIndex(Index);
        else if (Index == FItemIndex)
            SetItemIndex(-1);
        return;
    }
    FSelected[static_cast<size_t>(Index)] = Value;
    Invalidate();
}

int32_t TListBox::SelCount() const {
    if (!FMultiSelect) return FItemIndex >= 0 ? 1 : 0;
    return static_cast<int32_t>(std::count(FSelected.begin(), FSelected.end(), true));
}

// Counts whole rows only: a height of 97 with rows of 16 gives 93 / 16 = 5. At least 1 is
// returned, so a very low box can still scroll an item into view.
int32_t TListBox::PageRows() const {
    return std::max((Height() - 2 * Border) / FItemHeight, 1);
}

int32_t TListBox::ItemAtPos(int32_t X, int32_t Y) const {
    // Y is checked before the division because that rounds toward zero: Y = 1 would otherwise land
    // on the top row.
    if (X < 0 || X >= Width() || Y < Border) return -1;
    const int32_t Index = FTopIndex + (Y - Border) / FItemHeight;
    return Index < FItems->Count() ? Index : -1;
}

// Scrolls no further than needed. With the top at 0 and 5 rows, item 7 moves the top to 3, which
// shows 3 to 7.
void TListBox::ScrollIntoView(int32_t Index) {
    if (Index < FTopIndex)
        SetTopIndex(Index);
    else if (Index >= FTopIndex + PageRows())
        SetTopIndex(Index - PageRows() + 1);
}

bool TListBox::MoveTo(int32_t Index, bool Extend) {
    const int32_t Count = FItems->Count();
    if (Count == 0) return false;
    Index = std::clamp(Index, 0, Count - 1);
    if (!FMultiSelect || !Extend || FAnchor < 0) {
        // Must be worked out before SetItemIndex overwrites the state. The count catches the case
        // where several selected rows collapse onto the item that was already current.
        const bool Changed = Index != FItemIndex || SelCount() != 1;
        SetItemIndex(Index);
        return Changed;
    }
    const std::vector<bool> Before = FSelected;
    std::fill(FSelected.begin(), FSelected.end(), false);
    // The anchor stays while the other end moves: from anchor 4, going to 6 selects 4 to 6, and
    // then going to 2 selects 2 to 4.
    for (int32_t I = std::min(FAnchor, Index); I <= std::max(FAnchor, Index); ++I)
        FSelected[static_cast<size_t>(I)] = true;
    const bool Changed = Index != FItemIndex || Before != FSelected;
    // Set directly, because SetItemIndex would move the anchor and clear the range just made.
    FItemIndex = Index;
    ScrollIntoView(Index);
    Invalidate();
    return Changed;
}

void TListBox::EnabledChanged() {
    TCustomControl::EnabledChanged();
    Invalidate();
}

void TListBox::Paint() {
    TCanvas* C = Canvas();
    Win::TRect R = ClientRect();
    DrawEdge(C, R, TEdgeKind::Sunken);
    C->Brush()->SetColor(Color());
    C->FillRect(R);
    C->SetFont(Font());
    // One row more than the full ones, so that a row cut off by the bottom edge is painted too.
    const int32_t Last = std::min(FItems->Count(), FTopIndex + PageRows() + 1);
    for (int32_t I = FTopIndex; I < Last; ++I) {
        const int32_t Top = R.Top + (I - FTopIndex) * FItemHeight;
        // The last row ends at the inner edge, so neither its highlight nor its clipped text runs
        // over the border.
        const Win::TRect Row =
            Win::Rect(R.Left, Top, R.Right, std::min(Top + FItemHeight, R.Bottom));
        const bool Chosen = Selected(I);
        if (Chosen) {
            C->Brush()->SetColor(clHighlight);
            C->FillRect(Row);
        }
        Win::HDC DC = C->Handle();
        // Lets the row's fill show behind the letters instead of painting a background box around
        // them.
        Win::SetBkMode(DC, Win::TRANSPARENT);
        Win::SetTextColor(DC, ColorToRGB(!Enabled() ? clGrayText
                                         : Chosen   ? clHighlightText
                                                    : Font()->Color()));
        const std::string& Text = FItems->Strings(I);
        Win::ExtTextOutA(DC, Row.Left + TextIndent, Row.Top, Win::ETO_CLIPPED, &Row, Text.data(),
                         static_cast<Win::UINT>(Text.size()), nullptr);
        // The dots mark the current row, which in multiple selection need not be a selected one.
        if (I == FItemIndex && Focused())
            DrawFocusDots(C, Row, Chosen ? clHighlightText : clWindowText);
    }
}

} // namespace Vcl
