/*
 * Creates pens and brushes and draws lines, rectangles and filled areas with them. The drawing
 * calls look up the DC, build a TPainter on it and stop if it is not ready; coordinates stay
 * logical and the painter does the clipping. Lines depend on the DC's current position, which
 * MoveToEx sets and LineTo moves on. DrawLine takes its place in the dash pattern from a Phase
 * that the caller owns, which is how several segments can share one unbroken pattern.
 */
#include <flipbook/platform/windows/GdiDraw.h>

#include <flipbook/platform/windows/GdiBrushFill.h>
#include <flipbook/platform/windows/GdiLine.h>
#include <flipbook/platform/windows/GdiObjects.h>
#include <flipbook/platform/windows/GdiPainter.h>
#include <flipbook/platform/windows/GdiSmooth.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Win {

using namespace Gdi;

namespace {

__extension__ using TWide = __int128; // products of two 33-bit distances

// Start + I * Delta / Steps rounded to the nearest integer (halves upward): the coordinate of
// step I of a line.
int64_t Along(int64_t Start, int64_t Delta, int64_t I, int64_t Steps) {
    // Adding Steps before dividing by 2 * Steps adds one half. Division truncates toward zero, so
    // a negative inexact result is lowered by one to get the floor. With Delta -5, Steps 6 and I
    // 2, the numerator is -20 + 6 = -14; -14 / 12 gives -1, lowered to -2, the nearest integer to
    // -1.67.
    const TWide Numerator = TWide(2) * I * Delta + Steps, Denominator = TWide(2) * Steps;
    TWide Quotient = Numerator / Denominator;
    if (Numerator % Denominator != 0 && Numerator < 0) --Quotient; // floor
    return Start + int64_t(Quotient);
}

} // namespace

namespace Gdi {

// Answers nullptr for a pen that draws unbroken, which includes any pen wider than one pixel. The
// lengths alternate between dash and gap, starting with a dash, and their even count makes each
// period end in a gap.
const TDashPattern* DashPattern(const TPenObject& Pen) {
    static const TDashPattern Dash{{18, 6}, 2}, Dot{{3, 3}, 2}, DashDot{{9, 6, 3, 6}, 4},
        DashDotDot{{9, 3, 3, 3, 3, 3}, 6};
    if (Pen.Width > 1) return nullptr;
    switch (Pen.Style) {
    case PS_DASH:
        return &Dash;
    case PS_DOT:
        return &Dot;
    case PS_DASHDOT:
        return &DashDot;
    case PS_DASHDOTDOT:
        return &DashDotDot;
    default:
        return nullptr;
    }
}

bool DashOn(const TDashPattern& Pattern, int64_t I) {
    int64_t Period = 0;
    for (int32_t K = 0; K < Pattern.Count; ++K)
        Period += Pattern.Lengths[K];
    int64_t Position = I % Period;
    for (int32_t K = 0;; ++K) {
        if (Position < Pattern.Lengths[K]) return K % 2 == 0;
        Position -= Pattern.Lengths[K];
    }
}

// One pixel per step of the longer axis, and only the steps that can reach the clip are walked.
void DrawLine(TDCObject& DC, TPainter& Painter, TPoint From, TPoint To, int64_t& Phase) {
    const auto* Pen = Find<TPenObject>(AsObject(DC.Pen));
    if (!Pen || Pen->Style == PS_NULL) return;
    const int64_t DX = int64_t(To.X) - From.X, DY = int64_t(To.Y) - From.Y;
    const bool XMajor = std::abs(DX) >= std::abs(DY);
    const int64_t Steps = XMajor ? std::abs(DX) : std::abs(DY);
    if (Steps == 0) return;
    const int64_t Start = Phase;
    // Advanced by the full length before any clipping, so the next segment continues the pattern
    // correctly even if this one is partly or wholly out of view.
    Phase += Steps;
    const uint32_t Ink = Painter.Value(Pen->Color);
    const uint32_t Paper = Painter.Value(DC.BkColor);
    const TDashPattern* Pattern = DashPattern(*Pen);
    // Offset from the line to the left and top edge of the pen's square. Width 3 gives 1 and
    // covers X - 1 to X + 1; width 4 also gives 1 and covers X - 1 to X + 2.
    const int64_t Half = (Pen->Width - 1) / 2;

    const auto Clip = Painter.LogicalClip();
    // The clip is widened by the pen width, since a thick pen can touch visible pixels while its
    // centre lies outside.
    const int64_t Low = (XMajor ? Clip.Left : Clip.Top) - int64_t(Pen->Width);
    const int64_t High = (XMajor ? Clip.Right : Clip.Bottom) + int64_t(Pen->Width);
    const int64_t Begin = XMajor ? From.X : From.Y;
    const bool Forward = (XMajor ? DX : DY) > 0;
    // Solves for the steps whose main coordinate lies in [Low, High). Going backward from 100 with
    // High 11, the first is 100 - 11 + 1 = 90, which is coordinate 10. Last is at most Steps, so
    // the end point To is never drawn.
    const int64_t First = std::max<int64_t>(0, Forward ? Low - Begin : Begin - High + 1);
    const int64_t Last = std::min<int64_t>(Steps, Forward ? High - Begin : Begin - Low + 1);
    for (int64_t I = First; I < Last; ++I) {
        const int64_t X = Along(From.X, DX, I, Steps), Y = Along(From.Y, DY, I, Steps);
        if (!Pattern || DashOn(*Pattern, Start + I))
            Painter.Fill(X - Half, Y - Half, X - Half + Pen->Width, Y - Half + Pen->Width, Ink);
        else if (DC.BkMode == OPAQUE)
            Painter.Plot(X, Y, Paper);
    }
}

} // namespace Gdi

HPEN CreatePen(int Style, int Width, COLORREF Color) {
    if (Style < int(PS_SOLID) || Style > int(PS_INSIDEFRAME)) return nullptr;
    auto Pen = std::make_unique<TPenObject>();
    Pen->Style = UINT(Style);
    // A width of 0 or less becomes 1, so DrawLine and Rectangle can count on at least one pixel.
    Pen->Width = std::clamp(Width, 1, 1024);
    Pen->Color = Color;
    return AsHandle<HPEN>(AddObject(std::move(Pen)));
}

HPEN CreatePenIndirect(const LOGPEN* Pen) {
    return Pen ? CreatePen(int(Pen->lopnStyle), Pen->lopnWidth.X, Pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF Color) {
    const LOGBRUSH Brush{BS_SOLID, Color, 0};
    return CreateBrushIndirect(&Brush);
}

HBRUSH CreateHatchBrush(int Hatch, COLORREF Color) {
    // A negative Hatch turns into a huge unsigned value and is refused by the range test in
    // CreateBrushIndirect.
    const LOGBRUSH Brush{BS_HATCHED, Color, uintptr_t(Hatch)};
    return CreateBrushIndirect(&Brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* Log) {
    if (!Log || (Log->lbStyle != BS_SOLID && Log->lbStyle != BS_NULL && Log->lbStyle != BS_HATCHED))
        return nullptr;
    if (Log->lbStyle == BS_HATCHED && Log->lbHatch > uintptr_t(HS_DIAGCROSS)) return nullptr;
    auto Brush = std::make_unique<TBrushObject>();
    Brush->Style = Log->lbStyle;
    Brush->Color = Log->lbColor;
    Brush->Hatch = Log->lbStyle == BS_HATCHED ? UINT(Log->lbHatch) : 0;
    return AsHandle<HBRUSH>(AddObject(std::move(Brush)));
}

BOOL MoveToEx(HDC Handle, int X, int Y, POINT* Previous) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return FALSE;
    if (Previous) *Previous = DC->Position;
    DC->Position = TPoint{X, Y};
    return TRUE;
}

BOOL LineTo(HDC Handle, int X, int Y) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    const TPoint Ends[2] = {DC->Position, TPoint{X, Y}};
    // Smooth drawing is tried first; the stepped line is drawn only when that answers false.
    if (!DrawSmoothLines(*DC, Painter, Ends, 2, false)) {
        // Each LineTo starts its pen's pattern afresh.
        int64_t Phase = 0;
        DrawLine(*DC, Painter, DC->Position, TPoint{X, Y}, Phase);
    }
    // The position moves only after the painter proved ready, so a failed call leaves it where it
    // was.
    DC->Position = TPoint{X, Y};
    return TRUE;
}

BOOL Rectangle(HDC Handle, int Left, int Top, int Right, int Bottom) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    // Corners may come in either order. After the swap, Right and Bottom are the exclusive edges.
    if (Left > Right) std::swap(Left, Right);
    if (Top > Bottom) std::swap(Top, Bottom);
    const auto* Pen = Find<TPenObject>(AsObject(DC->Pen));
    const bool HasPen = Pen && Pen->Style != PS_NULL;
    // Without a pen the rectangle is one pixel smaller each way; with one the frame lies inside.
    const int64_t Frame = HasPen ? Pen->Width : 0;
    const TBrushFill Brush(*DC, Painter, PaintingBrush(*DC));
    // For 0, 0, 10, 10 a one-pixel pen leaves [1, 9) each way for the brush, while without a pen
    // the brush covers [0, 9).
    if (HasPen)
        Brush.Fill(int64_t(Left) + Frame, int64_t(Top) + Frame, int64_t(Right) - Frame,
                   int64_t(Bottom) - Frame);
    else
        Brush.Fill(Left, Top, int64_t(Right) - 1, int64_t(Bottom) - 1);
    if (!HasPen || Right - int64_t(Left) < 1 || Bottom - int64_t(Top) < 1) return TRUE;
    if (!DashPattern(*Pen)) {
        const uint32_t Ink = Painter.Value(Pen->Color);
        Painter.Fill(Left, Top, Right, int64_t(Top) + Frame, Ink);
        Painter.Fill(Left, int64_t(Bottom) - Frame, Right, Bottom, Ink);
        Painter.Fill(Left, Top, int64_t(Left) + Frame, Bottom, Ink);
        Painter.Fill(int64_t(Right) - Frame, Top, Right, Bottom, Ink);
    } else {
        // Clockwise from the top left corner, the pattern running on round the corners.
        const TPoint Corners[5] = {{Left, Top},
                                   {Right - 1, Top},
                                   {Right - 1, Bottom - 1},
                                   {Left, Bottom - 1},
                                   {Left, Top}};
        int64_t Phase = 0;
        // DrawLine leaves out its end point, and the next side starts there, so a corner is not
        // drawn twice. In a 10 by 10 rectangle each side takes 9 steps, and Phase starts the sides
        // at 0, 9, 18 and 27.
        for (int I = 0; I < 4; ++I)
            DrawLine(*DC, Painter, Corners[I], Corners[I + 1], Phase);
    }
    return TRUE;
}

int FillRect(HDC Handle, const RECT* Rect, HBRUSH BrushHandle) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    const auto* Brush = Find<TBrushObject>(AsObject(BrushHandle));
    if (!DC || !Rect || !Brush) return 0;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return 0;
    // Uses the brush passed in, not the one selected in the DC. The edges are not swapped when
    // reversed, and a hollow brush paints nothing yet still counts as success.
    TBrushFill(*DC, Painter, Brush).Fill(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom);
    return 1;
}

} // namespace Win

namespace Win {

BOOL SetBrushOrgEx(HDC Handle, int X, int Y, POINT* Previous) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return FALSE;
    if (Previous) *Previous = POINT{DC->BrushOrigin.X, DC->BrushOrigin.Y};
    // Moves the hatch pattern for later fills only; pixels already painted stay as they are.
    DC->BrushOrigin = TPoint{X, Y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC Handle, POINT* Origin) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    // Unlike the optional Previous of SetBrushOrgEx, Origin is required here.
    if (!DC || !Origin) return FALSE;
    *Origin = POINT{DC->BrushOrigin.X, DC->BrushOrigin.Y};
    return TRUE;
}

} // namespace Win
