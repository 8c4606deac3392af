/*
 * Paints rectangles with a solid or hatched brush and decides which pixels lie on a hatch line. A
 * TBrushFill converts the brush and background colours to pixel values once, when built, and also
 * copies the background mode and brush origin, so later changes to the DC do not reach it. Its
 * Fill then hands whole rectangles or horizontal runs to the painter.
 */
#include <flipbook/platform/windows/GdiBrushFill.h>

#include <algorithm>

namespace Win::Gdi {

bool OnHatch(UINT Hatch, int64_t X, int64_t Y) {
    // Floored remainders, so that the pattern runs on unbroken through negative coordinates.
    const auto Mod8 = [](int64_t V) { return V & 7; };
    // V & 7 gives 7 for -1 and 0 for -8, where V % 8 would give -1 for the first.
    const bool Row = Mod8(Y) == 0, Column = Mod8(X) == 0;
    const bool Forward = Mod8(X - Y) == 0, Backward = Mod8(X + Y + 1) == 0;
    switch (Hatch) {
    case HS_HORIZONTAL:
        return Row;
    case HS_VERTICAL:
        return Column;
    case HS_FDIAGONAL:
        return Forward;
    case HS_BDIAGONAL:
        return Backward;
    case HS_CROSS:
        return Row || Column;
    default: // HS_DIAGCROSS
        return Forward || Backward;
    }
}

const TBrushObject* PaintingBrush(const TDCObject& DC) {
    const auto* Brush = Find<TBrushObject>(AsObject(DC.Brush));
    return Brush && Brush->Style != BS_NULL ? Brush : nullptr;
}

// A hollow brush is stored as nullptr, so the other methods need only test the pointer. The
// painter and the brush are referred to, not copied, and must outlive this object.
TBrushFill::TBrushFill(const TDCObject& DC, TPainter& Painter, const TBrushObject* Brush)
    : FPainter(Painter), FBrush(Brush && Brush->Style != BS_NULL ? Brush : nullptr) {
    if (!FBrush) return;
    FInk = Painter.Value(FBrush->Color);
    FPaper = Painter.Value(DC.BkColor);
    FOpaque = DC.BkMode == OPAQUE;
    FOrigin = DC.BrushOrigin;
}

void TBrushFill::Fill(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom) const {
    if (!FBrush) return;
    if (FBrush->Style == BS_SOLID) {
        FPainter.Fill(Left, Top, Right, Bottom, FInk);
        return;
    }
    // Only the part inside the clip is walked, in runs of line or gap pixels.
    const auto Clip = FPainter.LogicalClip();
    Left = std::max(Left, Clip.Left), Right = std::min(Right, Clip.Right);
    Top = std::max(Top, Clip.Top), Bottom = std::min(Bottom, Clip.Bottom);
    for (int64_t Y = Top; Y < Bottom; ++Y)
        for (int64_t X = Left; X < Right;) {
            const int64_t PY = Y - FOrigin.Y;
            const bool Line = OnHatch(FBrush->Hatch, X - FOrigin.X, PY);
            int64_t End = X + 1;
            // Extends the run while the line state stays the same. Vertical hatching from 0 to 20
            // with origin 0 gives [0, 1), [1, 8), [8, 9), [9, 16), [16, 17) and [17, 20).
            while (End < Right && OnHatch(FBrush->Hatch, End - FOrigin.X, PY) == Line)
                ++End;
            if (Line || FOpaque) FPainter.Fill(X, Y, End, Y + 1, Line ? FInk : FPaper);
            X = End;
        }
}

} // namespace Win::Gdi
