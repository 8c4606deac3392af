// Painting the display control: at run time a repaint presents the current back surface at
// once; at design time the control draws a placeholder with its class name.
#include <flipbook/directdraw/DXDraw.h>

#include <flipbook/directdraw/Finally.h>
#include <flipbook/platform/vcl/Graphics.h>

namespace DXDraws {

void TCustomDXDraw::Paint() {
    Vcl::TCustomControl::Paint();
    if (ComponentState().Contains(Vcl::csDesigning)) {
        PaintDesignTime();
        return;
    }
    // A repaint must not wait for the vertical blank.
    TDXDrawOptions Previous = FEffectiveOptions;
    TFinally PutBack([this, Previous] { FEffectiveOptions = Previous; });
    FEffectiveOptions.Exclude(doWaitVBlank);
    Flip();
    // The parent is not invalidated after presenting: in this window system a parent's repaint
    // repaints its children, so the control would be painted again and again and the message
    // queue would never run empty.
}

void TCustomDXDraw::PaintDesignTime() {
    Vcl::TCanvas* Canvas = this->Canvas();
    int32_t W = Width();
    int32_t H = Height();

    Canvas->Brush()->SetStyle(Vcl::bsClear);
    Canvas->Pen()->SetStyle(Vcl::psDash);
    Canvas->Pen()->SetColor(Vcl::clBlack);
    Canvas->Rectangle(0, 0, W, H);

    Canvas->Pen()->SetStyle(Vcl::psSolid);
    Canvas->Pen()->SetColor(Vcl::clGray);
    Canvas->MoveTo(0, 0);
    Canvas->LineTo(W, H);
    Canvas->MoveTo(0, H);
    Canvas->LineTo(W, 0);

    std::string Caption = Vcl::Format("(%s)", {ClassName()});
    Canvas->Brush()->SetStyle(Vcl::bsSolid);
    Canvas->Brush()->SetColor(Vcl::clBtnFace);
    Canvas->TextOut(W / 2 - Canvas->TextWidth(Caption) / 2, H / 2 - Canvas->TextHeight(Caption) / 2,
                    Caption);
}

} // namespace DXDraws
