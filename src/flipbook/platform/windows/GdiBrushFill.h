// How a brush paints an area: one colour, or an 8 x 8 hatch. Internal to the GDI stand-in.
#pragma once

#include <flipbook/platform/windows/GdiObjects.h>
#include <flipbook/platform/windows/GdiPainter.h>

#include <cstdint>

namespace Win::Gdi {

// Whether pixel X, Y of the pattern lies on a line of hatch style Hatch (HS_HORIZONTAL ...). The
// pattern repeats every 8 pixels from its 0, 0, which lies at the DC's brush origin (counted from
// its logical 0, 0: the corner of a window's client area, of a bitmap, of a surface), so that
// neighbouring shapes hatched alike join without a seam: rows 0, 8, 16 ... for horizontal lines,
// columns 0, 8 ... for vertical ones, X - Y a multiple of 8 for the forward diagonal and X + Y + 1
// for the backward one.
bool OnHatch(UINT Hatch, int64_t X, int64_t Y);

// Paints with a brush: a solid brush in its colour, a hatched one its lines in its colour and the
// pixels between them in the DC's background colour, or untouched when the background mode is
// TRANSPARENT. A hollow brush (or none) paints nothing.
class TBrushFill {
public:
    TBrushFill(const TDCObject& DC, TPainter& Painter, const TBrushObject* Brush);

    bool Paints() const { return FBrush != nullptr; }
    bool Solid() const { return FBrush != nullptr && FBrush->Style == BS_SOLID; }
    // Paints [Left, Right) x [Top, Bottom), clipped.
    void Fill(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom) const;

private:
    TPainter& FPainter;
    const TBrushObject* FBrush;
    uint32_t FInk = 0, FPaper = 0;
    bool FOpaque = false;
    TPoint FOrigin;
};

// The DC's selected brush when it paints anything, else nullptr.
const TBrushObject* PaintingBrush(const TDCObject& DC);

} // namespace Win::Gdi
