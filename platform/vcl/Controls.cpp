// TControl: bounds, parent, colour, font, caption and the WindowProc every message goes through.
#include <flipbook/platform/vcl/Controls.h>

#include <flipbook/platform/vcl/Colors.h>

namespace Vcl {

// Properties published by name, each tied to its getter and setter, so setting one has the same
// effects as calling the setter. Font is listed without a setter: it is changed through the TFont
// object the control owns.
const TClassInfo TControl::ClassInfo = Publish<TControl>(
    "TControl", &TComponent::ClassInfo,
    {
        Prop::Integer("Left", &TControl::Left, &TControl::SetLeft),
        Prop::Integer("Top", &TControl::Top, &TControl::SetTop),
        Prop::Integer("Width", &TControl::Width, &TControl::SetWidth),
        Prop::Integer("Height", &TControl::Height, &TControl::SetHeight),
        Prop::String("Caption", &TControl::Caption, &TControl::SetCaption, std::string()),
        Prop::Integer("Color", &TControl::Color, &TControl::SetColor, {}, &ColorIdents()),
        Prop::Object("Font", &TControl::Font),
        Prop::Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true),
        Prop::Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true),
    });

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    // Perform sends messages through this function object, so replacing it intercepts them before
    // WndProc.
    FWindowProc = [this](TMessage& Message) { WndProc(Message); };
    FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
}

TControl::~TControl() {
    // Leaves the parent, which would otherwise keep a pointer to a destroyed control.
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    // Checked before the old parent is left, so a refused call changes nothing.
    if (AParent == this)
        throw EInvalidOperation(Format("Control '%s' cannot be its own parent", {Name()}));
    if (FParent != nullptr) {
        // Must come before RemoveControl, as it needs FParent to know which window to repaint.
        InvalidateInParent();
        FParent->RemoveControl(this);
    }
    if (AParent != nullptr) {
        AParent->InsertControl(this);
        if (FParentColor) FColor = AParent->Color();
    }
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

void TControl::SetParentComponent(TComponent* Value) {
    // For null or a component that is not a TWinControl the cast gives null, and the present
    // parent stays.
    if (auto* Parent = dynamic_cast<TWinControl*>(Value)) SetParent(Parent);
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    // Called before and after the move, to repaint both the uncovered area and the new one. Moving
    // a control 20 wide from Left 10 to 50 repaints columns 10 to 30 and 50 to 70.
    InvalidateInParent();
    UpdateBounds(ALeft, ATop, AWidth, AHeight);
    InvalidateInParent();
}

void TControl::UpdateBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
}

// Adds up offsets through the chain of parents: a control at (10, 5) whose parent's client origin
// is (100, 50) gets (110, 55).
Win::TPoint TControl::ClientOrigin() const {
    Win::TPoint Origin = FParent != nullptr ? FParent->ClientOrigin() : Win::TPoint{};
    return Win::Point(Origin.X + FLeft, Origin.Y + FTop);
}

Win::TPoint TControl::ClientToScreen(const Win::TPoint& Point) const {
    Win::TPoint Origin = ClientOrigin();
    return Win::Point(Point.X + Origin.X, Point.Y + Origin.Y);
}

// The reverse of ClientToScreen: with an origin of (110, 55), screen point (115, 60) becomes (5,
// 5).
Win::TPoint TControl::ScreenToClient(const Win::TPoint& Point) const {
    Win::TPoint Origin = ClientOrigin();
    return Win::Point(Point.X - Origin.X, Point.Y - Origin.Y);
}

void TControl::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    VisibleChanged();
}

void TControl::SetColor(TColor Value) {
    // Comes before the comparison, so that setting even the present colour stops the control from
    // following its parent.
    FParentColor = false;
    if (Value == FColor) return;
    FColor = Value;
    ColorChanged();
}

void TControl::SetParentColor(bool Value) {
    if (Value == FParentColor) return;
    FParentColor = Value;
    // Turning the setting off keeps the colour as it is; turning it on takes the parent's at once,
    // and reports a change only if the colours differ.
    if (Value && FParent != nullptr && FParent->Color() != FColor) {
        FColor = FParent->Color();
        ColorChanged();
    }
}

void TControl::SetCaption(const std::string& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    CaptionChanged();
}

// Runs on any change the font reports, through the OnChange set in the constructor.
void TControl::FontChanged(TObject*) {
    Invalidate();
}

// Handles the message at once, without a message queue, and returns its Result, which is 0 unless
// a handler sets it.
Win::LRESULT TControl::Perform(Win::UINT Msg, Win::WPARAM WParam, Win::LPARAM LParam) {
    TMessage Message{Msg, WParam, LParam, 0};
    if (FWindowProc) FWindowProc(Message);
    return Message.Result;
}

void TControl::WndProc(TMessage& Message) {
    DefaultHandler(Message);
}

// Without a parent window there is nothing to repaint. Visibility is not checked here but in
// Invalidate, so SetBounds and SetParent invalidate for hidden controls too.
void TControl::InvalidateInParent() {
    if (FParent == nullptr || !FParent->HandleAllocated()) return;
    Win::TRect Area = BoundsRect();
    Win::InvalidateRect(FParent->Handle(), &Area, Win::TRUE);
}

void TControl::Invalidate() {
    if (FVisible) InvalidateInParent();
}

void TControl::Update() {
    // Passed up the chain of parents, as the control is painted as part of its parent's window.
    if (FParent != nullptr) FParent->Update();
}

bool TControl::PaletteChanged(bool) {
    return false;
}

} // namespace Vcl
