// TShape: a rectangle, square, rounded one, ellipse or circle drawn with its Pen and Brush.
//
// Usage:
//     auto* Lamp = new Vcl::TShape(Form);  Lamp->SetParent(Form);  Lamp->SetShape(Vcl::stCircle);
//     Lamp->Brush()->SetColor(Vcl::clLime);
//
// The figure fills the bounds (a pen wider than one pixel is drawn half its width inside them);
// the square and circle kinds use the largest square centred there. The rounded kinds' corners
// have a diameter of a quarter of the smaller side. Changing the pen or
// the brush repaints; nothing is drawn outside the figure (the parent's colour shows).
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/GraphicsObjects.h>

#include <memory>

namespace Vcl {

enum TShapeType : uint8_t {
    stRectangle,
    stSquare,
    stRoundRect,
    stRoundSquare,
    stEllipse,
    stCircle
};

class TShape : public TCustomControl {
public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;
    const char* ClassName() const override { return "TShape"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType Value);
    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }

    // The rectangle the figure is drawn in (client coordinates, right and bottom excluded).
    Win::TRect FigureRect() const;

protected:
    void Paint() override;

private:
    TShapeType FShape = stRectangle;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
};

} // namespace Vcl
