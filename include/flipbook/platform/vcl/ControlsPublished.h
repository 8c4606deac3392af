// The control properties and events that a class publishes for forms when it wants them: a
// control class lists the ones it shows in its table, as a published section names inherited
// properties. Each comes with the default that forms leave unwritten.
//
//     const Vcl::TClassInfo TMyControl::ClassInfo = Vcl::Publish<TMyControl>("TMyControl",
//         &Vcl::TCustomControl::ClassInfo, {Vcl::Published::Align(), Vcl::Published::OnClick()});
#pragma once

#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/platform/vcl/TypeInfo.h>

namespace Vcl::Published {

TPropInfo Align();
TPropInfo Anchors();
TPropInfo Caption();
TPropInfo Color(int32_t Default);
TPropInfo DragCursor();
TPropInfo DragMode();
TPropInfo Enabled();
TPropInfo Font();
// A control's font: written only while it is the control's own (ParentFont False).
TPropInfo ControlFont();
TPropInfo ParentColor(bool Default);
TPropInfo ParentFont();
TPropInfo ParentShowHint();
TPropInfo PopupMenu();
TPropInfo ShowHint();
TPropInfo TabOrder();
TPropInfo TabStop(bool Default = false);
TPropInfo Visible(bool Default);

TPropInfo OnClick();
TPropInfo OnDblClick();
TPropInfo OnDragDrop();
TPropInfo OnDragOver();
TPropInfo OnEndDrag();
TPropInfo OnEnter();
TPropInfo OnExit();
TPropInfo OnKeyDown();
TPropInfo OnKeyPress();
TPropInfo OnKeyUp();
TPropInfo OnMouseDown();
TPropInfo OnMouseMove();
TPropInfo OnMouseUp();
TPropInfo OnStartDrag();

} // namespace Vcl::Published
