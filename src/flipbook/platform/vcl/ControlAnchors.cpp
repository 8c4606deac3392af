// Anchors: the place a control without alignment keeps in its parent's client area when that
// area changes size, worked out from the bounds and the parent's size it was last placed with.
#include <flipbook/platform/vcl/Controls.h>

#include <algorithm>
#include <cmath>

namespace Vcl {

namespace {

// Along one axis: the control's start and extent in a parent of extent Parent, from Start and
// Extent in a parent of extent OldParent. Near and Far are the anchors to the two edges.
void FollowAxis(int32_t Start, int32_t Extent, int32_t OldParent, int32_t Parent, bool Near,
                bool Far, int32_t& NewStart, int32_t& NewExtent) {
    const int32_t Grown = Parent - OldParent;
    NewStart = Start;
    NewExtent = Extent;
    if (Near && Far) {
        NewExtent = std::max(0, Extent + Grown);
    } else if (Far) {
        NewStart = Start + Grown;
    } else if (!Near) {
        const double Centre = Start + Extent / 2;
        const auto NewCentre = static_cast<int32_t>(std::lround(Centre * Parent / OldParent));
        NewStart = NewCentre - Extent / 2;
    }
}

} // namespace

void TControl::SetAnchors(TAnchors Value) {
    if (Value == FAnchors) return;
    FAnchors = Value;
    TakeAnchorRules();
}

void TControl::TakeAnchorRules() {
    FAnchorBounds = BoundsRect();
    FAnchorParentSize = FParent != nullptr
                            ? Win::Point(FParent->ClientWidth(), FParent->ClientHeight())
                            : Win::TPoint{};
}

void TControl::FollowAnchors(int32_t ParentWidth, int32_t ParentHeight) {
    // Taken while the parent had no size yet: they start from its first.
    if (FAnchorParentSize.X <= 0 || FAnchorParentSize.Y <= 0) {
        TakeAnchorRules();
        return;
    }
    const Win::TRect& From = FAnchorBounds;
    int32_t NewLeft, NewWidth, NewTop, NewHeight;
    FollowAxis(From.Left, From.Right - From.Left, FAnchorParentSize.X, ParentWidth,
               FAnchors.Contains(akLeft), FAnchors.Contains(akRight), NewLeft, NewWidth);
    FollowAxis(From.Top, From.Bottom - From.Top, FAnchorParentSize.Y, ParentHeight,
               FAnchors.Contains(akTop), FAnchors.Contains(akBottom), NewTop, NewHeight);
    SetBounds(NewLeft, NewTop, NewWidth, NewHeight);
}

} // namespace Vcl
