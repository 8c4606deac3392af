// A drawing surface over a GDI device context, with a pen, a brush and a font. Every drawing
// operation and every read of Handle first fires OnChanging, so that the owner of the pixels can
// make them its own before they change; OnChange follows each drawing operation.
//
// Usage:
//     Canvas->Draw(0, 0, Graphic);
//     Canvas->CopyRect(Win::Rect(0, 0, 10, 10), Other, Win::Rect(5, 5, 15, 15));
//     Win::HDC Dc = Canvas->Handle();      // raises "Canvas does not allow drawing" when it has
//     none
//
// A canvas without a device context asks CreateHandle for one; the base class makes none, so a
// canvas that nobody gave a handle cannot be drawn on.
#pragma once

#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/GraphicsObjects.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>
#include <span>
#include <string>

namespace Vcl {

class TGraphic;

// Raster operations for CopyRect and for drawing graphics.
using TCopyMode = int32_t;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;
    const char* ClassName() const override { return "TCanvas"; }

    // The device context, made through CreateHandle when there is none yet. Fires OnChanging
    // first. Raises EInvalidOperation "Canvas does not allow drawing" when no handle can be had.
    Win::HDC Handle();
    // Takes a device context (0 for none) without firing any event; the tools selected into the
    // previous one are taken out of it first.
    void SetHandle(Win::HDC Value);
    bool HandleAllocated() const { return FHandle != nullptr; }

    TFont* Font() const { return FFont; }
    void SetFont(TFont* Value);
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* Value);
    TBrush* Brush() const { return FBrush; }
    void SetBrush(TBrush* Value);
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
    Win::TPoint PenPos() const { return FPenPos; }
    // Whether the shapes (but rectangles) and lines drawn with solid pens and brushes are
    // anti-aliased (GdiShapes.h says how). Off by default; canvases over 8-bit pixels ignore it.
    bool AntiAliased() const { return FAntiAliased; }
    void SetAntiAliased(bool Value);

    // Graphics: nothing happens for nil or an empty graphic.
    void Draw(int32_t X, int32_t Y, TGraphic* Graphic);
    void StretchDraw(const Win::TRect& Rect, TGraphic* Graphic);
    // Copies Source of Canvas into Dest of this canvas with CopyMode (stretching when the sizes
    // differ).
    void CopyRect(const Win::TRect& Dest, TCanvas* Canvas, const Win::TRect& Source);

    void MoveTo(int32_t X, int32_t Y);
    void LineTo(int32_t X, int32_t Y);
    // Outline with the pen, inside with the brush; X2 and Y2 lie outside.
    void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void Rectangle(const Win::TRect& Rect) {
        Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    }
    void FillRect(const Win::TRect& Rect);
    // The ellipse inside the box, outlined with the pen and filled with the brush (GdiShapes.h
    // says which pixels each covers).
    void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void Ellipse(const Win::TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    // The box with corners rounded by a X3 x Y3 ellipse.
    void RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3);
    // Parts of the ellipse in the box X1, Y1, X2, Y2 between the radials through (X3, Y3) and
    // (X4, Y4), counterclockwise: the outline only, the sector, or what the chord cuts off.
    void Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
             int32_t Y4);
    void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
             int32_t Y4);
    void Chord(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
               int32_t Y4);
    // The closed outline through the points, filled with the brush (alternate filling).
    void Polygon(std::span<const Win::TPoint> Points);
    // Lines through the points, the last one left out; PenPos stays where it was.
    void Polyline(std::span<const Win::TPoint> Points);
    // Text in the font's colour; the brush gives the background unless its style is bsClear.
    void TextOut(int32_t X, int32_t Y, const std::string& Text);
    // Text at X, Y kept inside Rect; the brush fills Rect first unless its style is bsClear.
    void TextRect(const Win::TRect& Rect, int32_t X, int32_t Y, const std::string& Text);
    Win::TPoint TextExtent(const std::string& Text);
    int32_t TextWidth(const std::string& Text) { return TextExtent(Text).X; }
    int32_t TextHeight(const std::string& Text) { return TextExtent(Text).Y; }

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void Changing();
    virtual void Changed();
    // Called when the handle is wanted and there is none; a subclass gets one here and passes it
    // to SetHandle.
    virtual void CreateHandle() {}

private:
    // Makes sure a handle exists (or raises) and that the current tools are selected into it:
    // selecting the brush sets the background as the brush asks (its colour, opaque, for a
    // solid brush; transparent otherwise, so that hatches and dashed pens leave the gaps
    // alone), which a caller may change through Handle until the next tool changes.
    void RequireHandle();
    void SelectTools();
    void DeselectTools();
    void ToolChanged(TObject* Sender);

    Win::HDC FHandle = nullptr;
    TFont* FFont = nullptr;   // owned
    TPen* FPen = nullptr;     // owned
    TBrush* FBrush = nullptr; // owned
    TCopyMode FCopyMode = cmSrcCopy;
    bool FAntiAliased = false;
    Win::TPoint FPenPos;
    // Whether the current tools are selected into FHandle, and what the DC held before the
    // first of them.
    bool FToolsSelected = false;
    bool FPreviousSaved = false;
    Win::HGDIOBJ FPreviousPen = nullptr;
    Win::HGDIOBJ FPreviousBrush = nullptr;
    Win::HGDIOBJ FPreviousFont = nullptr;
};

} // namespace Vcl
