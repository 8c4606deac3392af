// TShape: its figure, pen and brush.
#include <flipbook/platform/vcl/Shape.h>

#include <flipbook/platform/vcl/Canvas.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

// Brush and Pen are listed with a getter alone, since the two objects belong to the shape for its
// whole life and are changed in place. Their OnChange handlers, set in the constructor, do the
// repainting that SetShape does for the figure.
const TClassInfo TShape::ClassInfo =
    Publish<TShape>("TShape", &TCustomControl::ClassInfo,
                    {
                        P::Align(),
                        P::Anchors(),
                        Prop::Object("Brush", &TShape::Brush),
                        P::DragCursor(),
                        P::DragMode(),
                        P::Enabled(),
                        P::ParentShowHint(),
                        Prop::Object("Pen", &TShape::Pen),
                        Prop::Enum("Shape",
                                   {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare",
                                    "stEllipse", "stCircle"},
                                   &TShape::Shape, &TShape::SetShape, stRectangle),
                        P::ShowHint(),
                        P::Visible(true),
                        P::OnDragDrop(),
                        P::OnDragOver(),
                        P::OnEndDrag(),
                        P::OnMouseDown(),
                        P::OnMouseMove(),
                        P::OnMouseUp(),
                        P::OnStartDrag(),
                    });

TShape::TShape(TComponent* AOwner)
    : TCustomControl(AOwner), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    SetBounds(0, 0, 65, 65);
    LeaveTabOrder(); // drawn only, as a graphic control is
    SetParentColor(true);
    FPen->OnChange = [this](TObject*) { Invalidate(); };
    FBrush->OnChange = [this](TObject*) { Invalidate(); };
}

TShape::~TShape() {
    // The handlers hold a pointer to this control, so they are taken off first; nothing the pen or
    // brush reports while the members are torn down can then call Invalidate on it.
    FPen->OnChange = nullptr;
    FBrush->OnChange = nullptr;
}

void TShape::SetShape(TShapeType Value) {
    if (Value == FShape) return;
    FShape = Value;
    Invalidate();
}

// A pen of width 1 outlines the bounds themselves; a wider one is centred on a line half its
// width inside them.
Win::TRect TShape::FigureRect() const {
    // In a 65 by 65 control a pen of width 1 gives 0 to 65, and a pen of width 3 gives 1 to 64, so
    // the thicker line still stays within the bounds.
    int32_t Left = FPen->Width() / 2;
    int32_t Top = Left;
    int32_t W = Width() - FPen->Width() + 1;
    int32_t H = Height() - FPen->Width() + 1;
    // The equal-sided figures take the shorter side and are centred along the longer one. With a
    // pen of width 1 in a 100 by 60 control, Side is 60 and the figure runs from 20 to 80 across.
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        const int32_t Side = std::min(W, H);
        Left += (W - Side) / 2;
        Top += (H - Side) / 2;
        W = H = Side;
    }
    return Win::Rect(Left, Top, Left + W, Top + H);
}

void TShape::Paint() {
    TCanvas* C = Canvas();
    // The canvas draws with its own pen and brush, so the shape's are assigned to them at each
    // paint, before any figure is drawn.
    C->Pen()->Assign(FPen.get());
    C->Brush()->Assign(FBrush.get());
    const Win::TRect R = FigureRect();
    // The rounding follows the shorter side: a figure 65 pixels square gets 65 / 4 = 16.
    const int32_t Corner = std::min(R.Right - R.Left, R.Bottom - R.Top) / 4; // the diameter
    switch (FShape) {
    case stRectangle:
    case stSquare:
        C->Rectangle(R);
        break;
    case stRoundRect:
    case stRoundSquare:
        C->RoundRect(R.Left, R.Top, R.Right, R.Bottom, Corner, Corner);
        break;
    case stEllipse:
    case stCircle:
        C->Ellipse(R);
        break;
    }
}

} // namespace Vcl
