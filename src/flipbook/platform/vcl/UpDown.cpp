// TUpDown: stepping, its associate and its two buttons.
#include <flipbook/platform/vcl/UpDown.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>
#include <array>
#include <string>

namespace Vcl {

namespace P = Published;

const TClassInfo TUpDown::ClassInfo = Publish<TUpDown>(
    "TUpDown", &TCustomControl::ClassInfo,
    {
        Prop::Component("Associate", &TUpDown::Associate, &TUpDown::SetAssociate),
        P::Enabled(),
        Prop::Integer("Min", &TUpDown::Min, &TUpDown::SetMin, 0),
        Prop::Integer("Max", &TUpDown::Max, &TUpDown::SetMax, 100),
        Prop::Integer("Increment", &TUpDown::Increment, &TUpDown::SetIncrement, 1),
        Prop::Enum("Orientation", {"udHorizontal", "udVertical"}, &TUpDown::Orientation,
                   &TUpDown::SetOrientation, udVertical),
        P::ParentShowHint(),
        P::PopupMenu(),
        Prop::Integer("Position", &TUpDown::Position, &TUpDown::SetPosition, 0),
        P::ShowHint(),
        P::TabOrder(),
        P::TabStop(false),
        Prop::Boolean("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands, true),
        P::Visible(true),
        Prop::Boolean("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap, false),
        Prop::Event("OnChanging", &TUpDown::OnChanging, &TUpDown::SetOnChanging),
        Prop::Event("OnClick", &TUpDown::OnClick, &TUpDown::SetOnClick),
        P::OnEnter(),
        P::OnExit(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
    });

TUpDown::TUpDown(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 17, 25);
    SetColor(clBtnFace);
}

// The free notification is what lets Notification clear FAssociate when the associate is destroyed
// first. Setting the same associate again returns early, and null simply detaches the control.
void TUpDown::SetAssociate(TWinControl* Value) {
    if (Value == FAssociate) return;
    if (FAssociate != nullptr) FAssociate->RemoveFreeNotification(this);
    FAssociate = Value;
    if (Value != nullptr) Value->FreeNotification(this);
    UpdateAssociate();
}

// Only the pointer is cleared, without going through SetAssociate, because the associate is on its
// way out and must not be called any more.
void TUpDown::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FAssociate) FAssociate = nullptr;
}

// A form sets Min and Max one after the other: the position follows, the other bound stays.
void TUpDown::SetMin(int32_t Value) {
    FMin = Value;
    // Raising Min above Max drags Max along, so FMin <= FMax holds, as std::clamp needs. With
    // 0..100, SetMin(150) gives 150..150, and SetPosition then moves the position to 150.
    FMax = std::max(FMax, FMin);
    SetPosition(FPosition);
}

void TUpDown::SetMax(int32_t Value) {
    FMax = Value;
    FMin = std::min(FMin, FMax);
    SetPosition(FPosition);
}

// Stores the value within the bounds and rewrites the associate's text, even if nothing changed.
// It fires no event: OnChanging and OnClick come from Step alone.
void TUpDown::SetPosition(int32_t Value) {
    FPosition = std::clamp(Value, FMin, FMax);
    UpdateAssociate();
}

void TUpDown::SetThousands(bool Value) {
    FThousands = Value;
    UpdateAssociate();
}

void TUpDown::SetOrientation(TUDOrientation Value) {
    FOrientation = Value;
    Invalidate();
}

// UpdateAssociate does nothing while csLoading is set, so the text and the placement that the
// setters skipped during loading are made up for here.
void TUpDown::Loaded() {
    TCustomControl::Loaded();
    UpdateAssociate();
}

void TUpDown::UpdateAssociate() {
    if (FAssociate == nullptr || ComponentState().Contains(csLoading)) return;
    // The value is widened before the sign is dropped, since 2147483648, the magnitude of the
    // lowest int32_t, does not fit in 32 bits.
    std::string Digits = std::to_string(FPosition < 0 ? -static_cast<int64_t>(FPosition)
                                                      : static_cast<int64_t>(FPosition));
    // Commas go in from the right, so an insertion never shifts the places still to come: 1234567
    // becomes 1234,567 at 4, then 1,234,567 at 1. At > 0 keeps 123 from getting a leading comma,
    // and the minus sign is added later so that it is not counted as a digit.
    if (FThousands)
        for (int64_t At = static_cast<int64_t>(Digits.size()) - 3; At > 0; At -= 3)
            Digits.insert(static_cast<size_t>(At), 1, ',');
    FAssociate->SetCaption((FPosition < 0 ? "-" : "") + Digits);
    // Left and Top are relative to the parent, so the control docks at the associate's right edge
    // only when both share one. It keeps its own width and takes the associate's height.
    if (FAssociate->Parent() == Parent())
        SetBounds(FAssociate->Left() + FAssociate->Width(), FAssociate->Top(), Width(),
                  FAssociate->Height());
}

void TUpDown::Step(TUDBtnType Button) {
    // Computed in 64 bits, so a step beyond either end of int32_t cannot overflow before it is
    // clamped.
    const int64_t Wanted = static_cast<int64_t>(FPosition) +
                           (Button == btNext ? FIncrement : -static_cast<int64_t>(FIncrement));
    int64_t Next = std::clamp<int64_t>(Wanted, FMin, FMax);
    // Wrapping lands on the opposite bound and does not carry the overshoot. In 0..100, a step of
    // 5 from 98 wants 103, which gives 0 with Wrap and 100 without.
    if (FWrap && Wanted > FMax) Next = FMin;
    if (FWrap && Wanted < FMin) Next = FMax;
    // At a bound without Wrap nothing moves, so neither event fires.
    if (Next == FPosition) return;
    bool Allow = true;
    // The handler can veto the step while the position is still the old one. If it changes the
    // bounds instead, SetPosition clamps Next to the new ones. OnClick follows once the new
    // position is in place.
    FOnChanging(this, Allow);
    if (!Allow) return;
    SetPosition(static_cast<int32_t>(Next));
    FOnClick(this, Button);
}

// Splits the control where Paint does. At height 25 the middle is 25 / 2 = 12, so rows 0 to 11 are
// Next and row 12 onwards is Prev.
TUDBtnType TUpDown::ButtonAt(int32_t X, int32_t Y) const {
    if (FOrientation == udVertical) return Y < Height() / 2 ? btNext : btPrev;
    return X >= Width() / 2 ? btNext : btPrev;
}

void TUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    FHeld = true;
    // The button is fixed at the press, and Step runs last, so its event handlers already find the
    // held state set.
    FHeldButton = ButtonAt(X, Y);
    Invalidate();
    Step(FHeldButton);
}

void TUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft && FHeld) {
        FHeld = false;
        Invalidate();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TUpDown::KeyDown(uint16_t& Key, TShiftState Shift) {
    // The inherited call comes first, so a handler that sets Key to 0 there also stops the step.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == Win::VK_UP || Key == Win::VK_RIGHT) {
        Step(btNext);
        // Zero marks the key as taken: DoKeyDown then returns true and KeyMessage does not pass
        // the key to the default handler. This holds even when Step changed nothing.
        Key = 0;
    } else if (Key == Win::VK_DOWN || Key == Win::VK_LEFT) {
        Step(btPrev);
        Key = 0;
    }
}

void TUpDown::Paint() {
    TCanvas* C = Canvas();
    const bool Vertical = FOrientation == udVertical;
    const int32_t W = Width();
    const int32_t H = Height();
    // Next is the upper (or right) half.
    const Win::TRect Halves[] = {Vertical ? Win::Rect(0, 0, W, H / 2) : Win::Rect(W / 2, 0, W, H),
                                 Vertical ? Win::Rect(0, H / 2, W, H) : Win::Rect(0, 0, W / 2, H)};
    for (int B = 0; B < 2; ++B) {
        Win::TRect R = Halves[B];
        // The loop index doubles as the TUDBtnType value, so the order of Halves must match that
        // enum.
        const bool Down = FHeld && FHeldButton == static_cast<TUDBtnType>(B);
        DrawEdge(C, R, Down ? TEdgeKind::Pressed : TEdgeKind::Raised);
        // A triangle pointing away from the middle, centred in what is inside the edge.
        const int32_t CX = (R.Left + R.Right) / 2 + (Down ? 1 : 0);
        const int32_t CY = (R.Top + R.Bottom) / 2 + (Down ? 1 : 0);
        // A third of the shorter side, and at least 1 so that a tiny button keeps a mark. An
        // inside of 13 by 8 gives 8 / 3 = 2.
        const int32_t S = std::max<int32_t>(1, std::min(R.Width(), R.Height()) / 3);
        // With S = 2, a vertical Next has its base at CY + 1 and its tip at CY - 1. The horizontal
        // case uses the opposite signs, because up is towards smaller Y but right is towards
        // larger X.
        const int32_t Sign = B == 0 ? -1 : 1; // Next points up (or right)
        std::array<Win::TPoint, 3> T;
        if (Vertical)
            T = {Win::Point(CX - S, CY - Sign * S / 2), Win::Point(CX + S, CY - Sign * S / 2),
                 Win::Point(CX, CY + Sign * S / 2)};
        else
            T = {Win::Point(CX + Sign * S / 2, CY - S), Win::Point(CX + Sign * S / 2, CY + S),
                 Win::Point(CX - Sign * S / 2, CY)};
        C->Pen()->SetColor(Enabled() ? clBtnText : clBtnShadow);
        C->Brush()->SetColor(Enabled() ? clBtnText : clBtnShadow);
        C->Polygon(T);
    }
}

} // namespace Vcl
