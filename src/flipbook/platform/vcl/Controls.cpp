// TControl: bounds, parent, colour, font, caption, the WindowProc every message goes through,
// and the properties every control shares (Enabled, Align, Cursor, hints, popup menu, dragging).
#include <flipbook/platform/vcl/Controls.h>

#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/platform/vcl/DragDrop.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/Hints.h>
#include <flipbook/platform/vcl/Menus.h>

namespace Vcl {

// The other control properties are published by the classes that publish them
// (see ControlsPublished.h).
const TClassInfo TControl::ClassInfo =
    Publish<TControl>("TControl", &TComponent::ClassInfo,
                      {
                          Prop::Integer("Left", &TControl::Left, &TControl::SetLeft),
                          Prop::Integer("Top", &TControl::Top, &TControl::SetTop),
                          Prop::Integer("Width", &TControl::Width, &TControl::SetWidth),
                          Prop::Integer("Height", &TControl::Height, &TControl::SetHeight),
                          Prop::Integer("Cursor", &TControl::Cursor, &TControl::SetCursor,
                                        crDefault, &CursorIdents()),
                          Prop::String("Hint", &TControl::Hint, &TControl::SetHint, std::string()),
                      });

// FWindowProc wraps the virtual WndProc and Perform calls through it, so replacing FWindowProc
// intercepts the messages sent with Perform. The font hook is what lets FontChanged clear
// FParentFont and repaint.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    FWindowProc = [this](TMessage& Message) { WndProc(Message); };
    FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
}

// The drag session and the hint tracker are told while the control still has its parent; leaving
// the parent comes last.
TControl::~TControl() {
    TDragSession::ControlGone(this);
    THintTracker::ControlGone(this);
    SetParent(nullptr);
}

// The old parent is left before the new one is entered. The repaint and the form's notice come
// before RemoveControl because both find their way through FParent. FParent is not assigned here,
// so InsertControl has to set it before the font, anchor and alignment steps read it.
void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this)
        throw EInvalidOperation(Format("Control '%s' cannot be its own parent", {Name()}));
    if (FParent != nullptr) {
        InvalidateInParent();
        if (TCustomForm* Form = GetParentForm(this)) Form->ControlGoing(this);
        FParent->RemoveControl(this);
    }
    if (AParent != nullptr) {
        AParent->InsertControl(this);
        if (FParentColor) FColor = AParent->Color();
        if (FParentFont) TakeParentFont();
        TakeAnchorRules();
        RequestAlign();
    }
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

// A value that is not a windowed control, null included, leaves the parent as it is.
void TControl::SetParentComponent(TComponent* Value) {
    if (auto* Parent = dynamic_cast<TWinControl*>(Value)) SetParent(Parent);
}

// Invalidates twice: first the area the control leaves, then, with the new bounds stored, the area
// it now covers.
void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    InvalidateInParent();
    UpdateBounds(ALeft, ATop, AWidth, AHeight);
    InvalidateInParent();
}

// The fields are stored before Resize, so an override sees the new size. The anchor rules are
// retaken only outside the parent's alignment pass, so that moves made by FollowAnchors keep their
// starting point. A control 100 wide, anchored left and right in a parent 200 wide, shrinks to 0
// when the parent goes to 50, and gets its 100 back at 200; rules retaken at 50 would have lost
// that width.
void TControl::UpdateBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    const bool Resized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (Resized) Resize();
    if (FParent != nullptr && !FParent->FAligning) TakeAnchorRules();
    RequestAlign();
}

// While the parent is aligning, its pass is already placing the controls, and a request from
// SetBounds would only start it over.
void TControl::RequestAlign() {
    if (FAlign != alNone && FParent != nullptr && !FParent->FAligning) FParent->AlignControl(this);
}

// Sums the offsets up the parent chain. A control at (10, 20) in a parent with origin (100, 50)
// has origin (110, 70); ClientToScreen then turns (5, 5) into (115, 75), and ScreenToClient turns
// it back.
Win::TPoint TControl::ClientOrigin() const {
    Win::TPoint Origin = FParent != nullptr ? FParent->ClientOrigin() : Win::TPoint{};
    return Win::Point(Origin.X + FLeft, Origin.Y + FTop);
}

Win::TPoint TControl::ClientToScreen(const Win::TPoint& Point) const {
    Win::TPoint Origin = ClientOrigin();
    return Win::Point(Point.X + Origin.X, Point.Y + Origin.Y);
}

Win::TPoint TControl::ScreenToClient(const Win::TPoint& Point) const {
    Win::TPoint Origin = ClientOrigin();
    return Win::Point(Point.X - Origin.X, Point.Y - Origin.Y);
}

// The alignment pass skips hidden controls, so the new request lets aligned siblings take up the
// space or give it back.
void TControl::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    VisibleChanged();
    RequestAlign();
}

void TControl::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    EnabledChanged();
}

// Visibility counts too: a hidden control, or one with a hidden ancestor, is treated as disabled.
bool TControl::EnabledWithParents() const {
    for (const TControl* C = this; C != nullptr; C = C->FParent)
        if (!C->FEnabled || !C->FVisible) return false;
    return true;
}

// Takes the present bounds as the new anchor reference, which FollowAnchors starts from once the
// alignment is alNone.
void TControl::SetAlign(TAlign Value) {
    if (Value == FAlign) return;
    FAlign = Value;
    TakeAnchorRules();
    RequestAlign();
}

void TControl::SetCursor(TCursor Value) {
    FCursor = Value;
}

// The question climbs until a control that does not follow its parent, or has none, answers with
// its own FShowHint.
bool TControl::ShowHint() const {
    if (FParentShowHint && FParent != nullptr) return FParent->ShowHint();
    return FShowHint;
}

void TControl::SetShowHint(bool Value) {
    FParentShowHint = false;
    FShowHint = Value;
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (Value == FPopupMenu) return;
    if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

// SetPopupMenu registers for this notice; clearing the pointer when the menu goes keeps
// ContextPopup from using a destroyed one.
void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::SetColor(TColor Value) {
    // Cleared before the comparison, so setting even the same colour stops the control from
    // following its parent.
    FParentColor = false;
    if (Value == FColor) return;
    FColor = Value;
    ColorChanged();
}

// Copies the parent's colour directly, since SetColor would clear the flag again. Setting false
// keeps the present colour.
void TControl::SetParentColor(bool Value) {
    if (Value == FParentColor) return;
    FParentColor = Value;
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

void TControl::SetParentFont(bool Value) {
    if (Value == FParentFont) return;
    FParentFont = Value;
    if (Value) TakeParentFont();
}

void TControl::TakeParentFont() {
    if (FParent == nullptr) return;
    // Assign can fire the font's OnChange, and the flag tells FontChanged that this change comes
    // from the parent and must not clear FParentFont.
    FTakingParentFont = true;
    FFont->Assign(FParent->Font());
    FTakingParentFont = false;
}

// A child's TakeParentFont changes the child's font and so leads to its own FontChanged: the
// change runs down the tree and stops at controls with a font of their own.
void TControl::FontChanged(TObject*) {
    if (!FTakingParentFont) FParentFont = false;
    Invalidate();
    // The children that take this control's font follow it.
    if (auto* Self = dynamic_cast<TWinControl*>(this))
        for (int32_t I = 0; I < Self->ControlCount(); ++I)
            if (TControl* Child = Self->Controls(I); Child->FParentFont) Child->TakeParentFont();
}

// Runs the handler directly and needs no window handle. The result starts at 0, which is what the
// caller gets when nothing answers.
Win::LRESULT TControl::Perform(Win::UINT Msg, Win::WPARAM WParam, Win::LPARAM LParam) {
    TMessage Message{Msg, WParam, LParam, 0};
    if (FWindowProc) FWindowProc(Message);
    return Message.Result;
}

void TControl::WndProc(TMessage& Message) {
    if (MouseMessage(Message)) return;
    DefaultHandler(Message);
}

// Does nothing until the parent has a window, since there is nothing on screen to repaint.
void TControl::InvalidateInParent() {
    if (FParent == nullptr || !FParent->HandleAllocated()) return;
    Win::TRect Area = BoundsRect();
    Win::InvalidateRect(FParent->Handle(), &Area, Win::TRUE);
}

void TControl::Invalidate() {
    if (FVisible) InvalidateInParent();
}

void TControl::Update() {
    if (FParent != nullptr) FParent->Update();
}

bool TControl::PaletteChanged(bool) {
    return false;
}

void TControl::BeginDrag(bool Immediate, int32_t Threshold) {
    TDragSession::Begin(this, Immediate, Threshold);
}

void TControl::EndDrag(bool Drop) {
    TDragSession::End(this, Drop);
}

bool TControl::Dragging() const {
    return TDragSession::Dragging(this);
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
    FOnStartDrag(this, DragObject);
}

// Without a handler nothing is accepted; with one, the answer starts as yes.
void TControl::DragOver(TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept) {
    Accept = static_cast<bool>(FOnDragOver);
    FOnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int32_t X, int32_t Y) {
    FOnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int32_t X, int32_t Y) {
    FOnEndDrag(this, Target, X, Y);
}

} // namespace Vcl
