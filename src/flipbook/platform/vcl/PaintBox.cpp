// TPaintBox: the program's own drawing.
#include <flipbook/platform/vcl/PaintBox.h>

#include <flipbook/platform/vcl/Canvas.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

namespace Vcl {

namespace P = Published;

// Neither TabOrder nor TabStop is published, in keeping with the constructor, which takes the
// control out of the tab order.
const TClassInfo TPaintBox::ClassInfo =
    Publish<TPaintBox>("TPaintBox", &TCustomControl::ClassInfo,
                       {
                           P::Align(),
                           P::Anchors(),
                           P::Color(clWindow), // what a parent's colour is stored as
                           P::DragCursor(),
                           P::DragMode(),
                           P::Enabled(),
                           P::ControlFont(),
                           P::ParentColor(true),
                           P::ParentFont(),
                           P::ParentShowHint(),
                           P::PopupMenu(),
                           P::ShowHint(),
                           P::Visible(true),
                           P::OnClick(),
                           P::OnDblClick(),
                           P::OnDragDrop(),
                           P::OnDragOver(),
                           P::OnEndDrag(),
                           P::OnMouseDown(),
                           P::OnMouseMove(),
                           P::OnMouseUp(),
                           Prop::Event("OnPaint", &TPaintBox::OnPaint, &TPaintBox::SetOnPaint),
                           P::OnStartDrag(),
                       });

TPaintBox::TPaintBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 105, 105);
    LeaveTabOrder(); // drawn only, as a graphic control is
    // Matches the published default for ParentColor, so Color(), which Paint gives the brush,
    // follows the parent.
    SetParentColor(true);
}

// Font and brush colour are set again before each OnPaint, so a handler starts from the control's
// own and what it set for them in the last paint does not carry over. Nothing is filled here: a
// handler that wants a background draws it itself, with the brush already in the control's colour.
void TPaintBox::Paint() {
    Canvas()->SetFont(Font());
    Canvas()->Brush()->SetColor(Color());
    FOnPaint(this);
}

} // namespace Vcl
