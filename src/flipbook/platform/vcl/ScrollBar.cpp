// TScrollBar: its range, position and page, and its look.
#include <flipbook/platform/vcl/ScrollBar.h>

#include "ScrollBarParts.h"

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

// Holds a scroll bar's range, position and page size and paints it. Min, Max and Position are set
// through SetParams, which puts the values in order and calls Change only when the position moved.
// Scrolling by the user goes through DoScroll, which lets OnScroll alter the position before it is
// stored. Parts computes the geometry afresh from the current state, so painting and mouse
// handling work from the same layout.
const TClassInfo TScrollBar::ClassInfo = Publish<TScrollBar>(
    "TScrollBar", &TCustomControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        Prop::Enum("Kind", {"sbHorizontal", "sbVertical"}, &TScrollBar::Kind, &TScrollBar::SetKind,
                   sbHorizontal),
        Prop::Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1),
        Prop::Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100),
        Prop::Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0),
        Prop::Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize),
        P::ParentShowHint(),
        P::PopupMenu(),
        Prop::Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0),
        P::ShowHint(),
        Prop::Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1),
        P::TabOrder(),
        P::TabStop(true),
        P::Visible(true),
        Prop::Event("OnChange", &TScrollBar::OnChange, &TScrollBar::SetOnChange),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnEnter(),
        P::OnExit(),
        P::OnKeyDown(),
        P::OnKeyPress(),
        P::OnKeyUp(),
        Prop::Event("OnScroll", &TScrollBar::OnScroll, &TScrollBar::SetOnScroll),
        P::OnStartDrag(),
    });

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 121, 17);
    SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (Value == FKind) return;
    FKind = Value;
    // Turning the bar swaps its sides about the same corner: 121 x 17 becomes 17 x 121. During
    // loading the bounds are left as the form gives them.
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TScrollBar::SetParams(int32_t APosition, int32_t AMin, int32_t AMax) {
    FMin = AMin;
    FMax = std::max(AMax, AMin);
    // The page can cover at most every value, 101 for 0..100. The count is taken in 64 bits
    // because a wide range does not fit in 32.
    FPageSize = std::clamp<int64_t>(FPageSize, 0, static_cast<int64_t>(FMax) - FMin + 1);
    Invalidate();
    // Code may set a position up to FMax, whereas DoScroll stops earlier when there is a page.
    APosition = std::clamp(APosition, FMin, FMax);
    if (APosition == FPosition) return;
    // Stored before Change, so a handler reads the new position, and setting the same one again
    // ends at the test above.
    FPosition = APosition;
    Change();
}

void TScrollBar::SetMin(int32_t Value) {
    SetParams(FPosition, Value, std::max(FMax, Value));
}

void TScrollBar::SetMax(int32_t Value) {
    // Min has to be lowered here, because SetParams would otherwise raise a smaller Max back to
    // Min.
    SetParams(FPosition, std::min(FMin, Value), Value);
}

void TScrollBar::SetPosition(int32_t Value) {
    SetParams(Value, FMin, FMax);
}

void TScrollBar::SetPageSize(int32_t Value) {
    Value =
        static_cast<int32_t>(std::clamp<int64_t>(Value, 0, static_cast<int64_t>(FMax) - FMin + 1));
    if (Value == FPageSize) return;
    FPageSize = Value;
    Invalidate();
}

void TScrollBar::Change() {
    FOnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int32_t& ScrollPos) {
    FOnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::DoScroll(TScrollCode Code, int32_t NewPosition) {
    // The user can go no further than the position that shows the last page: 91 for 0..100 with a
    // page of 10.
    int32_t Position =
        std::clamp(NewPosition, FMin, TScrollBarParts::HighestPosition(FMin, FMax, FPageSize));
    // Position goes by reference, and the handler's value is what SetPosition clamps and stores.
    // OnScroll is called even if the position stays the same.
    Scroll(Code, Position);
    SetPosition(Position);
}

TScrollBarParts TScrollBar::Parts() const {
    return TScrollBarParts::Make(ClientRect(), FKind == sbVertical, FMin, FMax, FPageSize,
                                 FPosition);
}

void TScrollBar::EnabledChanged() {
    TCustomControl::EnabledChanged();
    // A disabled bar is drawn without its thumb and with etched arrows.
    Invalidate();
}

void TScrollBar::Paint() {
    const TScrollBarParts P = Parts();
    DrawScrollBar(Canvas(), P, Enabled(), static_cast<TScrollPart>(FPressed));
    if (!Focused() || P.ThumbLength == 0) return;
    Win::TRect Thumb = P.Vertical
                           ? Win::Rect(0, P.ThumbStart, Width(), P.ThumbStart + P.ThumbLength)
                           : Win::Rect(P.ThumbStart, 0, P.ThumbStart + P.ThumbLength, Height());
    // Three pixels in from each side keeps the dots clear of the thumb's raised edge.
    DrawFocusDots(Canvas(),
                  Win::Rect(Thumb.Left + 3, Thumb.Top + 3, Thumb.Right - 3, Thumb.Bottom - 3),
                  clBtnText);
}

} // namespace Vcl
