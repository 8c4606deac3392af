/*
 * Draws through a GDI device context that is obtained on first need, with a font, pen and brush
 * that the canvas owns. A drawing call typically raises OnChanging, has RequireHandle supply the
 * context and select the tools, calls GDI, then raises OnChange. A change to a tool only clears
 * FToolsSelected, so the new GDI object is selected by the next call that needs the handle. The
 * objects found in the context at the first selection are remembered and put back before the
 * canvas leaves that context.
 */
#include <flipbook/platform/vcl/Canvas.h>

#include <flipbook/platform/vcl/Graphic.h>
#include <flipbook/platform/windows/GdiBlit.h>
#include <flipbook/platform/windows/GdiDC.h>
#include <flipbook/platform/windows/GdiDraw.h>
#include <flipbook/platform/windows/GdiShapes.h>
#include <flipbook/platform/windows/GdiText.h>

namespace Vcl {

namespace {
Win::HGDIOBJ AsObject(auto Handle) {
    return reinterpret_cast<Win::HGDIOBJ>(Handle);
}
} // namespace

TCanvas::TCanvas() : FFont(new TFont()), FPen(new TPen()), FBrush(new TBrush()) {
    const TNotifyEvent ToolChange(this, &TCanvas::ToolChanged);
    // All three tools report to one handler, so a change to a tool's properties, not just an
    // assignment through the canvas, causes a new selection.
    FFont->OnChange = ToolChange;
    FPen->OnChange = ToolChange;
    FBrush->OnChange = ToolChange;
}

TCanvas::~TCanvas() {
    // The context must get its own objects back before the tools are deleted, since GDI does not
    // delete a pen or brush that is still selected.
    SetHandle(nullptr);
    delete FFont;
    delete FPen;
    delete FBrush;
}

// Handing out the handle counts as the start of a change, because the caller may draw with it. No
// OnChange follows, as the canvas cannot tell when the caller has finished.
Win::HDC TCanvas::Handle() {
    Changing();
    RequireHandle();
    return FHandle;
}

void TCanvas::SetHandle(Win::HDC Value) {
    if (FHandle == Value) return;
    // DeselectTools works on FHandle, so it has to run while that is still the old context. The
    // old context is only let go here, not released.
    DeselectTools();
    FHandle = Value;
}

void TCanvas::SetFont(TFont* Value) {
    // The value is assigned into the canvas's own font, so the caller keeps its object and the
    // OnChange link made in the constructor stays in place. SetPen and SetBrush work the same way.
    FFont->Assign(Value);
}
void TCanvas::SetPen(TPen* Value) {
    FPen->Assign(Value);
}
void TCanvas::SetBrush(TBrush* Value) {
    FBrush->Assign(Value);
}

void TCanvas::SetAntiAliased(bool Value) {
    FAntiAliased = Value;
    // With no context yet the flag is just stored; SelectTools applies it later.
    if (FHandle != nullptr) Win::SetAntiAliasing(FHandle, Value);
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

void TCanvas::RequireHandle() {
    // CreateHandle gets one chance to supply a context. If FHandle is still null afterwards,
    // drawing is refused with an exception.
    if (FHandle == nullptr) CreateHandle();
    if (FHandle == nullptr) throw EInvalidOperation("Canvas does not allow drawing");
    if (!FToolsSelected) SelectTools();
}

void TCanvas::SelectTools() {
    const Win::HGDIOBJ Pen = Win::SelectObject(FHandle, AsObject(FPen->Handle()));
    const Win::HGDIOBJ Brush = Win::SelectObject(FHandle, AsObject(FBrush->Handle()));
    const Win::HGDIOBJ Font = Win::SelectObject(FHandle, AsObject(FFont->Handle()));
    // Only a solid brush paints the background behind text and the gaps of broken lines; with
    // other styles they stay see-through.
    if (FBrush->Style() == bsSolid) {
        Win::SetBkColor(FHandle, ColorToRGB(FBrush->Color()));
        Win::SetBkMode(FHandle, Win::OPAQUE);
    } else {
        Win::SetBkMode(FHandle, Win::TRANSPARENT);
    }
    Win::SetAntiAliasing(FHandle, FAntiAliased);
    // Only the first selection returns the context's original objects. Later ones return the
    // canvas's own earlier tools, which must not replace the saved originals.
    if (!FPreviousSaved) {
        FPreviousPen = Pen;
        FPreviousBrush = Brush;
        FPreviousFont = Font;
        FPreviousSaved = true;
    }
    FToolsSelected = true;
}

void TCanvas::DeselectTools() {
    if (FHandle != nullptr && FPreviousSaved) {
        if (FPreviousPen != nullptr) Win::SelectObject(FHandle, FPreviousPen);
        if (FPreviousBrush != nullptr) Win::SelectObject(FHandle, FPreviousBrush);
        if (FPreviousFont != nullptr) Win::SelectObject(FHandle, FPreviousFont);
    }
    // Clearing the saved objects and both flags makes the next context start afresh with its own
    // originals.
    FPreviousPen = FPreviousBrush = FPreviousFont = nullptr;
    FPreviousSaved = false;
    FToolsSelected = false;
}

void TCanvas::ToolChanged(TObject*) {
    // The changed tool dropped its GDI object; the new one is selected before the next drawing.
    FToolsSelected = false;
}

void TCanvas::Draw(int32_t X, int32_t Y, TGraphic* Graphic) {
    if (Graphic == nullptr || Graphic->Empty()) return;
    StretchDraw(Win::Bounds(X, Y, Graphic->Width(), Graphic->Height()), Graphic);
}

void TCanvas::StretchDraw(const Win::TRect& Rect, TGraphic* Graphic) {
    if (Graphic == nullptr || Graphic->Empty()) return;
    Changing();
    RequireHandle();
    // GDI colours a monochrome source from the text and background colours of the destination, so
    // both are set before the graphic draws itself.
    Win::SetBkColor(FHandle, ColorToRGB(FBrush->Color()));
    Win::SetTextColor(FHandle, ColorToRGB(FFont->Color()));
    Graphic->Draw(this, Rect);
    Changed();
}

void TCanvas::CopyRect(const Win::TRect& Dest, TCanvas* Canvas, const Win::TRect& Source) {
    Changing();
    RequireHandle();
    // Reading from the source canvas is not a change to it: its OnChanging stays quiet.
    Canvas->RequireHandle();
    // Source and destination sizes may differ, in which case the pixels are scaled; FCopyMode is
    // the raster operation that combines them.
    Win::StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->FHandle,
                    Source.Left, Source.Top, Source.Width(), Source.Height(),
                    static_cast<Win::DWORD>(FCopyMode));
    Changed();
}

// Moving the pen marks nothing, so neither OnChanging nor OnChange is raised. FPenPos mirrors the
// position held by the context.
void TCanvas::MoveTo(int32_t X, int32_t Y) {
    RequireHandle();
    Win::MoveToEx(FHandle, X, Y, nullptr);
    FPenPos = Win::Point(X, Y);
}

void TCanvas::LineTo(int32_t X, int32_t Y) {
    Changing();
    RequireHandle();
    Win::LineTo(FHandle, X, Y);
    FPenPos = Win::Point(X, Y);
    Changed();
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Changing();
    RequireHandle();
    Win::Rectangle(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Changing();
    RequireHandle();
    Win::Ellipse(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3) {
    Changing();
    RequireHandle();
    Win::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3);
    Changed();
}

void TCanvas::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                  int32_t X4, int32_t Y4) {
    Changing();
    RequireHandle();
    Win::Arc(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                  int32_t X4, int32_t Y4) {
    Changing();
    RequireHandle();
    Win::Pie(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Chord(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                    int32_t X4, int32_t Y4) {
    Changing();
    RequireHandle();
    Win::Chord(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Polygon(std::span<const Win::TPoint> Points) {
    Changing();
    RequireHandle();
    Win::Polygon(FHandle, Points.data(), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::Polyline(std::span<const Win::TPoint> Points) {
    Changing();
    RequireHandle();
    Win::Polyline(FHandle, Points.data(), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::FillRect(const Win::TRect& Rect) {
    Changing();
    RequireHandle();
    // FillRect takes the brush as an argument and draws no outline, so the pen plays no part,
    // unlike in Rectangle.
    Win::FillRect(FHandle, &Rect, FBrush->Handle());
    Changed();
}

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
    Changing();
    RequireHandle();
    // The background mode is set on each call because TextRect leaves it transparent and
    // SelectTools runs again only after a tool or handle change. Here every style but bsClear
    // gives an opaque background.
    if (FBrush->Style() == bsClear) {
        Win::SetBkMode(FHandle, Win::TRANSPARENT);
    } else {
        Win::SetBkMode(FHandle, Win::OPAQUE);
        Win::SetBkColor(FHandle, ColorToRGB(FBrush->Color()));
    }
    Win::SetTextColor(FHandle, ColorToRGB(FFont->Color()));
    const auto Length = static_cast<int>(Text.size());
    Win::TextOut(FHandle, X, Y, Text.data(), Length);
    Win::SIZE Extent;
    Win::GetTextExtentPoint32(FHandle, Text.data(), Length, &Extent);
    // The pen ends at the right of the text, on the same Y: text 42 wide drawn at X = 10 leaves it
    // at 52. This must follow the measuring, which supplies the width.
    MoveTo(X + Extent.cx, Y);
    Changed();
}

void TCanvas::TextRect(const Win::TRect& Rect, int32_t X, int32_t Y, const std::string& Text) {
    Changing();
    RequireHandle();
    Win::UINT Options = Win::ETO_CLIPPED;
    if (FBrush->Style() != bsClear) {
        // ETO_OPAQUE fills the whole rectangle with the background colour, not just the cells
        // behind the characters. That is why the text itself can then be drawn in transparent
        // mode.
        Options |= Win::ETO_OPAQUE;
        Win::SetBkColor(FHandle, ColorToRGB(FBrush->Color()));
    }
    Win::SetBkMode(FHandle, Win::TRANSPARENT);
    Win::SetTextColor(FHandle, ColorToRGB(FFont->Color()));
    Win::ExtTextOut(FHandle, X, Y, Options, &Rect, Text.data(), static_cast<Win::UINT>(Text.size()),
                    nullptr);
    Changed();
}

// Measuring needs the context with the current font selected, but it draws nothing and so raises
// no events. The result holds the width in X and the height in Y.
Win::TPoint TCanvas::TextExtent(const std::string& Text) {
    RequireHandle();
    Win::SIZE Extent;
    Win::GetTextExtentPoint32(FHandle, Text.data(), static_cast<int>(Text.size()), &Extent);
    return Win::Point(Extent.cx, Extent.cy);
}

} // namespace Vcl
