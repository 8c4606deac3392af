// TRadioGroup: its items and their buttons, their layout, and the checked one.
#include <flipbook/platform/vcl/RadioGroup.h>

#include "NotifyingStrings.h"

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

// Published in the VCL's order (not after the group box's own, which it repeats).
const TClassInfo TRadioGroup::ClassInfo = Publish<TRadioGroup>(
    "TRadioGroup", &TCustomControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        P::Caption(),
        P::Color(clWindow),
        Prop::Integer("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns, 1),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ControlFont(),
        Prop::Integer("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex, -1),
        Prop::Object("Items", &TRadioGroup::Items),
        P::ParentColor(true),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        P::TabOrder(),
        P::TabStop(false),
        P::Visible(true),
        P::OnClick(),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnEnter(),
        P::OnExit(),
        P::OnStartDrag(),
    });

// The list gets UpdateButtons as its callback. The lambda holds this, so the list must not outlive
// the group, which owns it.
TRadioGroup::TRadioGroup(TComponent* AOwner)
    : TGroupBox(AOwner), FItems(std::make_unique<TNotifyingStrings>([this] { UpdateButtons(); })) {}

// The buttons are owned by the group and go with it.
TRadioGroup::~TRadioGroup() = default;

TStrings* TRadioGroup::Items() const {
    return FItems.get();
}

TRadioButton* TRadioGroup::Buttons(int32_t Index) const {
    if (Index < 0 || Index >= static_cast<int32_t>(FButtons.size()))
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FButtons[static_cast<size_t>(Index)];
}

// Moves the check to another item, or to none with -1. Out of range values are clamped: with three
// buttons, 7 becomes 2 and -4 becomes -1. A value stored during loading is not clamped;
// UpdateButtons compares it with the item count once Loaded runs.
void TRadioGroup::SetItemIndex(int32_t Value) {
    if (ComponentState().Contains(csLoading)) {
        FItemIndex = Value; // the items may come after it
        return;
    }
    Value = std::clamp(Value, -1, static_cast<int32_t>(FButtons.size()) - 1);
    if (Value == FItemIndex) return;
    // While this is set, ButtonClicked ignores clicks that the SetChecked calls bring about, so
    // the group reports the change once, through Click below.
    FUpdating = true;
    if (FItemIndex >= 0) FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(false);
    FItemIndex = Value;
    if (Value >= 0) FButtons[static_cast<size_t>(Value)]->SetChecked(true);
    FUpdating = false;
    Click();
}

void TRadioGroup::SetColumns(int32_t Value) {
    // At least one column is needed because ArrangeButtons divides by FColumns.
    Value = std::clamp(Value, 1, 16);
    if (Value == FColumns) return;
    FColumns = Value;
    ArrangeButtons();
    Invalidate();
}

// Takes over a click on a button. The radio buttons uncheck each other themselves, so only the
// index has to be recorded.
void TRadioGroup::ButtonClicked(int32_t Index) {
    if (FUpdating) return;
    FItemIndex = Index;
    Click();
}

// Brings the buttons in line with the items: surplus ones go from the end, missing ones are
// appended, then every caption and check is set again. Buttons are matched by position, so after
// an insertion the check stays with the index and not with the text.
void TRadioGroup::UpdateButtons() {
    if (ComponentState().Contains(csLoading)) return;
    const auto Count = static_cast<size_t>(FItems->Count());
    while (FButtons.size() > Count) {
        delete FButtons.back();
        FButtons.pop_back();
    }
    while (FButtons.size() < Count) {
        auto* Button = new TRadioButton(this);
        // The size before push_back is the new button's index. It stays right for the button's
        // life because buttons are removed only from the end.
        const auto Index = static_cast<int32_t>(FButtons.size());
        Button->SetOnClick([this, Index](TObject*) { ButtonClicked(Index); });
        Button->SetEnabled(Enabled());
        Button->SetParent(this);
        FButtons.push_back(Button);
    }
    FUpdating = true;
    // If the checked item's index is gone, nothing is checked, and Click is not called for it.
    if (FItemIndex >= static_cast<int32_t>(Count)) FItemIndex = -1;
    for (size_t I = 0; I < Count; ++I) {
        FButtons[I]->SetCaption(FItems->Strings(static_cast<int32_t>(I)));
        FButtons[I]->SetChecked(static_cast<int32_t>(I) == FItemIndex);
    }
    FUpdating = false;
    ArrangeButtons();
}

// The VCL's layout: the space below the caption's line shared by the rows, what is left over
// split above and below; columns of equal width from eight pixels in.
void TRadioGroup::ArrangeButtons() {
    if (FButtons.empty()) return;
    const auto Count = static_cast<int32_t>(FButtons.size());
    // Rounds up: 7 buttons in 3 columns make (7 + 2) / 3 = 3 rows, filled column by column as 3, 3
    // and 1.
    const int32_t PerColumn = (Count + FColumns - 1) / FColumns;
    const int32_t TextHeight =
        MeasureCaption(Font(), "0", Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE).Bottom;
    const int32_t ButtonWidth = (Width() - 10) / FColumns;
    const int32_t Room = Height() - TextHeight - 5;
    const int32_t ButtonHeight = std::max(Room / PerColumn, 0);
    // With Room 87 and four rows, each button is 21 high and 3 pixels are left; 1 goes above, the
    // rest below. A group too low for its caption gives height 0 and no negative margin.
    const int32_t TopMargin = TextHeight + 1 + std::max(Room % PerColumn, 0) / 2;
    for (int32_t I = 0; I < Count; ++I)
        FButtons[static_cast<size_t>(I)]->SetBounds((I / PerColumn) * ButtonWidth + 8,
                                                    (I % PerColumn) * ButtonHeight + TopMargin,
                                                    ButtonWidth, ButtonHeight);
}

void TRadioGroup::Loaded() {
    // Must come first: the inherited call ends the csLoading state, during which UpdateButtons
    // does nothing.
    TGroupBox::Loaded();
    UpdateButtons();
}

void TRadioGroup::Resize() {
    TGroupBox::Resize();
    ArrangeButtons();
}

void TRadioGroup::EnabledChanged() {
    TGroupBox::EnabledChanged();
    // Buttons made later take the state over in UpdateButtons.
    for (TRadioButton* Button : FButtons)
        Button->SetEnabled(Enabled());
}

} // namespace Vcl
