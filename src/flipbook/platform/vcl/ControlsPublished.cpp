// The publishable control properties and events.
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/Menus.h>

namespace Vcl::Published {

// Each function here describes one property or event for a class to put in its own Publish list,
// so a class exposes only those it names. A description joins the published name to a getter, a
// setter and, for plain values, a default. Values set through it go through the normal setters,
// with their side effects on parent following, alignment and repainting. Descriptions built on
// TWinControl members fit only classes derived from it.
TPropInfo Align() {
    return Prop::Enum("Align", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"},
                      &TControl::Align, &TControl::SetAlign, alNone);
}

// The names stand for the anchors by position, so they must keep the order of the enumerators. The
// default pair is also the one AlignControls leaves out when it moves anchored controls.
TPropInfo Anchors() {
    return Prop::Set("Anchors", {"akLeft", "akTop", "akRight", "akBottom"}, &TControl::Anchors,
                     &TControl::SetAnchors, TAnchors{akLeft, akTop});
}

TPropInfo Caption() {
    return Prop::String("Caption", &TControl::Caption, &TControl::SetCaption, std::string());
}

// Not written while the control takes its parent's colour.
TPropInfo Color(int32_t Default) {
    return Prop::Integer("Color", &TControl::StoredColor, &TControl::SetColor, Default,
                         &ColorIdents());
}

TPropInfo DragCursor() {
    return Prop::Integer("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag,
                         &CursorIdents());
}

TPropInfo DragMode() {
    return Prop::Enum("DragMode", {"dmManual", "dmAutomatic"}, &TControl::DragMode,
                      &TControl::SetDragMode, dmManual);
}

TPropInfo Enabled() {
    return Prop::Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true);
}

// Has no setter: the font object itself is edited in place, which keeps the control's OnChange
// hook on it.
TPropInfo Font() {
    return Prop::Object("Font", &TControl::Font);
}

// Font with a condition added: IsFontStored decides whether it is written.
TPropInfo ControlFont() {
    return Prop::StoredWhen(Font(), &TControl::IsFontStored);
}

// Setting true replaces the control's colour with the parent's, while setting Color clears this
// flag, so the order in which the two are set matters.
TPropInfo ParentColor(bool Default) {
    return Prop::Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, Default);
}

// Without a parent, setting true only records the wish; SetParent takes the font later.
TPropInfo ParentFont() {
    return Prop::Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true);
}

TPropInfo ParentShowHint() {
    return Prop::Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint,
                         true);
}

TPropInfo PopupMenu() {
    return Prop::Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
}

// Not written while the control follows its parent's.
TPropInfo ShowHint() {
    return Prop::Boolean("ShowHint", &TControl::StoredShowHint, &TControl::SetShowHint, false);
}

TPropInfo TabOrder() {
    return Prop::Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1);
}

// Also decides whether a mouse press gives the control the focus, see ButtonDown.
TPropInfo TabStop(bool Default) {
    return Prop::Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, Default);
}

TPropInfo Visible(bool Default) {
    return Prop::Boolean("Visible", &TControl::Visible, &TControl::SetVisible, Default);
}

// Fires for a left press and release on the control, just before OnMouseUp.
TPropInfo OnClick() {
    return Prop::Event("OnClick", &TControl::OnClick, &TControl::SetOnClick);
}

// Fires before the OnMouseDown of the same press.
TPropInfo OnDblClick() {
    return Prop::Event("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick);
}

TPropInfo OnDragDrop() {
    return Prop::Event("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop);
}

// Assigning a handler changes the answer by itself: Accept then starts as true, so a handler must
// clear it to refuse.
TPropInfo OnDragOver() {
    return Prop::Event("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver);
}

TPropInfo OnEndDrag() {
    return Prop::Event("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag);
}

TPropInfo OnEnter() {
    return Prop::Event("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter);
}

TPropInfo OnExit() {
    return Prop::Event("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit);
}

TPropInfo OnKeyDown() {
    return Prop::Event("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown);
}

TPropInfo OnKeyPress() {
    return Prop::Event("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
}

TPropInfo OnKeyUp() {
    return Prop::Event("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp);
}

TPropInfo OnMouseDown() {
    return Prop::Event("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown);
}

// While the mouse is captured the point can lie outside the control, with negative coordinates.
TPropInfo OnMouseMove() {
    return Prop::Event("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove);
}

TPropInfo OnMouseUp() {
    return Prop::Event("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp);
}

// The handler gets the drag object by reference and can put its own in place.
TPropInfo OnStartDrag() {
    return Prop::Event("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag);
}

} // namespace Vcl::Published
