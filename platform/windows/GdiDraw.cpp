/*
 * Creates pens, brushes and fonts as handle objects, and draws lines, rectangles and text into a
 * device context with them. A drawing call looks up the DC behind its handle, builds a TPainter on
 * the stack and fails if the painter finds no target. Colours turn into pixel values through
 * TPainter::Value, and all shapes end in TPainter::Fill, which shifts logical coordinates by the
 * origin, clips them and writes the pixels. The painter collects the touched area and reports it
 * when it goes out of scope, so one call gives at most one notification.
 */
#include <flipbook/platform/windows/GdiDraw.h>

#include <flipbook/platform/windows/GdiFont.h>
#include <flipbook/platform/windows/GdiObjects.h>
#include <flipbook/platform/windows/GdiPixels.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Win {

using namespace Gdi;

namespace {

// Paints rectangles and pixels in logical coordinates into one DC, clipped, and tells the DC's
// listener about the area it touched when done.
class TPainter {
public:
    // ResolveTarget fills FTarget as a side effect of initialising FReady, and FCodec then reads
    // FTarget.Buffer. Members initialise in declaration order, so FTarget, FReady and FCodec must
    // stay declared in that order.
    explicit TPainter(TDCObject& DC)
        : FDC(DC), FReady(ResolveTarget(DC, FTarget)), FCodec(FTarget.Buffer) {
        FClip = FTarget.Clip;
    }
    ~TPainter() {
        // Nothing is reported when clipping left no pixel to write.
        if (FTouched) NotifyChanged(FDC, FChanged);
    }
    TPainter(const TPainter&) = delete;
    TPainter& operator=(const TPainter&) = delete;

    bool Ready() const { return FReady; }
    uint32_t Value(COLORREF Color) const { return FCodec.FromRGB(ResolveColor(FDC, Color)); }
    // Narrows the clip to a logical rectangle.
    void ClipTo(const TRect& R) {
        FClip.Left = int32_t(std::max<int64_t>(FClip.Left, int64_t(R.Left) + FTarget.Origin.X));
        FClip.Top = int32_t(std::max<int64_t>(FClip.Top, int64_t(R.Top) + FTarget.Origin.Y));
        FClip.Right = int32_t(std::min<int64_t>(FClip.Right, int64_t(R.Right) + FTarget.Origin.X));
        FClip.Bottom =
            int32_t(std::min<int64_t>(FClip.Bottom, int64_t(R.Bottom) + FTarget.Origin.Y));
    }

    // Fills [Left, Right) x [Top, Bottom).
    void Fill(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, uint32_t Value) {
        // Sums are taken in 64 bits, so coordinates near the 32-bit limits do not wrap before
        // clipping. With origin 10 and a clip of 0 to 100, a fill from -20 to 95 becomes -10 to
        // 105 and is cut to 0 to 100.
        const int64_t L = std::max<int64_t>(Left + FTarget.Origin.X, FClip.Left);
        const int64_t T = std::max<int64_t>(Top + FTarget.Origin.Y, FClip.Top);
        const int64_t R = std::min<int64_t>(Right + FTarget.Origin.X, FClip.Right);
        const int64_t B = std::min<int64_t>(Bottom + FTarget.Origin.Y, FClip.Bottom);
        // Also covers reversed rectangles and an empty clip. Because clipping comes first, the
        // loops cost no more than the visible area, however large the request.
        if (L >= R || T >= B) return;
        for (int64_t Y = T; Y < B; ++Y)
            for (int64_t X = L; X < R; ++X)
                FCodec.Write(int32_t(X), int32_t(Y), Value);
        Touch(TRect{int32_t(L), int32_t(T), int32_t(R), int32_t(B)});
    }
    void Plot(int64_t X, int64_t Y, uint32_t Value) { Fill(X, Y, X + 1, Y + 1, Value); }
    // The clip in logical coordinates, which need not fit 32 bits.
    struct TLogicalRect {
        int64_t Left, Top, Right, Bottom;
    };
    // Undoes the origin shift that Fill applies, so that DrawLine can compare the clip with its
    // own logical coordinates.
    TLogicalRect LogicalClip() const {
        const int64_t X = FTarget.Origin.X, Y = FTarget.Origin.Y;
        return TLogicalRect{FClip.Left - X, FClip.Top - Y, FClip.Right - X, FClip.Bottom - Y};
    }

private:
    // Grows one bounding box in device coordinates. Two distant marks therefore also report the
    // untouched area between them.
    void Touch(const TRect& R) {
        if (!FTouched) {
            FChanged = R;
            FTouched = true;
            return;
        }
        FChanged.Left = std::min(FChanged.Left, R.Left);
        FChanged.Top = std::min(FChanged.Top, R.Top);
        FChanged.Right = std::max(FChanged.Right, R.Right);
        FChanged.Bottom = std::max(FChanged.Bottom, R.Bottom);
    }

    TDCObject& FDC;
    TTarget FTarget;
    bool FReady;
    TPixelCodec FCodec;
    TRect FClip;
    // Meaningful only once FTouched is set.
    TRect FChanged;
    bool FTouched = false;
};

// On and off lengths of the styled pens, starting with a dash.
struct TDashPattern {
    // Even entries are dashes and odd ones gaps. Count has to be even, so that a gap ends the
    // pattern and the next period starts with a dash again.
    int32_t Lengths[6];
    int32_t Count;
};
const TDashPattern* DashPattern(UINT Style) {
    static const TDashPattern Dash{{18, 6}, 2}, Dot{{3, 3}, 2}, DashDot{{9, 6, 3, 6}, 4},
        DashDotDot{{9, 3, 3, 3, 3, 3}, 6};
    switch (Style) {
    case PS_DASH:
        return &Dash;
    case PS_DOT:
        return &Dot;
    case PS_DASHDOT:
        return &DashDot;
    case PS_DASHDOTDOT:
        return &DashDotDot;
    default:
        // Null means an unbroken line; PS_SOLID and PS_INSIDEFRAME both end here.
        return nullptr;
    }
}

// Whether step I of a styled line falls on a dash.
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

__extension__ using TWide = __int128; // products of two 33-bit distances

// Start + I * Delta / Steps rounded to the nearest integer (halves upward): the coordinate of
// step I of a line.
int64_t Along(int64_t Start, int64_t Delta, int64_t I, int64_t Steps) {
    // Computes floor((2 * I * Delta + Steps) / (2 * Steps)), so Steps must be positive. With Delta
    // -3, I 1 and Steps 4 that is -2 / 8: division truncates to 0, and the correction below makes
    // it -1, the nearest integer to -0.75.
    const TWide Numerator = TWide(2) * I * Delta + Steps, Denominator = TWide(2) * Steps;
    TWide Quotient = Numerator / Denominator;
    if (Numerator % Denominator != 0 && Numerator < 0) --Quotient; // floor
    return Start + int64_t(Quotient);
}

// Draws a line with the DC's pen from From up to, not including, To: one pixel per step of the
// longer axis, and only the steps that can reach the clip are walked.
void DrawLine(TDCObject& DC, TPainter& Painter, TPoint From, TPoint To) {
    const auto* Pen = Find<TPenObject>(AsObject(DC.Pen));
    // Drawing nothing is no failure here: LineTo still moves the position and returns TRUE.
    if (!Pen || Pen->Style == PS_NULL) return;
    const int64_t DX = int64_t(To.X) - From.X, DY = int64_t(To.Y) - From.Y;
    const bool XMajor = std::abs(DX) >= std::abs(DY);
    const int64_t Steps = XMajor ? std::abs(DX) : std::abs(DY);
    if (Steps == 0) return;
    const uint32_t Ink = Painter.Value(Pen->Color);
    const uint32_t Paper = Painter.Value(DC.BkColor);
    // Styled pens are dashed only at width 1, as wide pens are always solid.
    const TDashPattern* Pattern = Pen->Width <= 1 ? DashPattern(Pen->Style) : nullptr;
    // An even width puts its extra pixel to the right and below: width 4 gives Half 1 and covers X
    // - 1 to X + 2.
    const int64_t Half = (Pen->Width - 1) / 2;

    const auto Clip = Painter.LogicalClip();
    // The clip is widened by the pen width because a wide pen's square can reach into the clip
    // while its centre is still outside.
    const int64_t Low = (XMajor ? Clip.Left : Clip.Top) - int64_t(Pen->Width);
    const int64_t High = (XMajor ? Clip.Right : Clip.Bottom) + int64_t(Pen->Width);
    const int64_t Start = XMajor ? From.X : From.Y;
    const bool Forward = (XMajor ? DX : DY) > 0;
    const int64_t First = std::max<int64_t>(0, Forward ? Low - Start : Start - High + 1);
    const int64_t Last = std::min<int64_t>(Steps, Forward ? High - Start : Start - Low + 1);
    for (int64_t I = First; I < Last; ++I) {
        const int64_t X = Along(From.X, DX, I, Steps), Y = Along(From.Y, DY, I, Steps);
        if (!Pattern || DashOn(*Pattern, I))
            Painter.Fill(X - Half, Y - Half, X - Half + Pen->Width, Y - Half + Pen->Width, Ink);
        else if (DC.BkMode == OPAQUE)
            Painter.Plot(X, Y, Paper);
    }
}

void DrawText(TDCObject& DC, TPainter& Painter, int64_t X, int64_t Y, const char* Text,
              int Length) {
    const auto* Font = Find<TFontObject>(AsObject(DC.Font));
    // Without a font object the text is drawn at the built-in size.
    const int64_t Scale = Font ? Font->Scale : 1;
    const uint32_t Ink = Painter.Value(DC.TextColor);
    const uint32_t Paper = Painter.Value(DC.BkColor);
    for (int I = 0; I < Length; ++I, X += CellWidth * Scale) {
        // The cell's background goes down first, as the glyph's pixels are painted over it.
        if (DC.BkMode == OPAQUE)
            Painter.Fill(X, Y, X + CellWidth * Scale, Y + CellHeight * Scale, Paper);
        // Bit 4 of a row is the leftmost column. Each set bit becomes a block of Scale x Scale
        // pixels.
        const uint8_t* Rows = GlyphRows(Text[I]);
        for (int32_t Row = 0; Row < GlyphHeight; ++Row)
            for (int32_t Column = 0; Column < GlyphWidth; ++Column)
                if (Rows[Row] & (0x10 >> Column)) {
                    const int64_t PX = X + Column * Scale, PY = Y + Row * Scale;
                    Painter.Fill(PX, PY, PX + Scale, PY + Scale, Ink);
                }
    }
}

} // namespace

HPEN CreatePen(int Style, int Width, COLORREF Color) {
    if (Style < int(PS_SOLID) || Style > int(PS_INSIDEFRAME)) return nullptr;
    auto Pen = std::make_unique<TPenObject>();
    Pen->Style = UINT(Style);
    // Width 0 or less becomes 1, and anything above 1024 is cut to 1024.
    Pen->Width = std::clamp(Width, 1, 1024);
    Pen->Color = Color;
    return AsHandle<HPEN>(AddObject(std::move(Pen)));
}

HPEN CreatePenIndirect(const LOGPEN* Pen) {
    // Only the X part of lopnWidth is the width; Y is ignored.
    return Pen ? CreatePen(int(Pen->lopnStyle), Pen->lopnWidth.X, Pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF Color) {
    const LOGBRUSH Brush{BS_SOLID, Color, 0};
    return CreateBrushIndirect(&Brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* Log) {
    if (!Log || (Log->lbStyle != BS_SOLID && Log->lbStyle != BS_NULL)) return nullptr;
    auto Brush = std::make_unique<TBrushObject>();
    Brush->Style = Log->lbStyle;
    Brush->Color = Log->lbColor;
    return AsHandle<HBRUSH>(AddObject(std::move(Brush)));
}

HFONT CreateFontIndirectA(const LOGFONTA* Log) {
    if (!Log) return nullptr;
    auto Font = std::make_unique<TFontObject>();
    Font->Log = *Log;
    // Widened before abs, since the lowest 32-bit value has no positive counterpart in 32 bits.
    const int64_t Height = std::abs(int64_t(Log->lfHeight));
    // Integer division rounds down: with cells 8 high, height 20 gives scale 2, and height 7 gives
    // 0, which is raised to 1.
    Font->Scale = int32_t(std::clamp<int64_t>(Height / CellHeight, 1, 64));
    return AsHandle<HFONT>(AddObject(std::move(Font)));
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
    // On failure the current position stays where it was.
    if (!Painter.Ready()) return FALSE;
    DrawLine(*DC, Painter, DC->Position, TPoint{X, Y});
    DC->Position = TPoint{X, Y};
    return TRUE;
}

BOOL Rectangle(HDC Handle, int Left, int Top, int Right, int Bottom) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    if (Left > Right) std::swap(Left, Right);
    if (Top > Bottom) std::swap(Top, Bottom);
    const auto* Pen = Find<TPenObject>(AsObject(DC->Pen));
    const auto* Brush = Find<TBrushObject>(AsObject(DC->Brush));
    const bool HasPen = Pen && Pen->Style != PS_NULL;
    // Without a pen the rectangle is one pixel smaller each way; with one the frame lies inside.
    const int64_t Frame = HasPen ? Pen->Width : 0;
    if (Brush && Brush->Style != BS_NULL) {
        const uint32_t Fill = Painter.Value(Brush->Color);
        // For 0 to 10 with a pen of width 2, the inside is 2 to 8 and the frame takes 0 to 2 and 8
        // to 10. Without a pen the fill is 0 to 9.
        if (HasPen)
            Painter.Fill(int64_t(Left) + Frame, int64_t(Top) + Frame, int64_t(Right) - Frame,
                         int64_t(Bottom) - Frame, Fill);
        else
            Painter.Fill(Left, Top, int64_t(Right) - 1, int64_t(Bottom) - 1, Fill);
    }
    if (!HasPen || Right - int64_t(Left) < 1 || Bottom - int64_t(Top) < 1) return TRUE;
    if (Pen->Width > 1 || !DashPattern(Pen->Style)) {
        const uint32_t Ink = Painter.Value(Pen->Color);
        Painter.Fill(Left, Top, Right, int64_t(Top) + Frame, Ink);
        Painter.Fill(Left, int64_t(Bottom) - Frame, Right, Bottom, Ink);
        Painter.Fill(Left, Top, int64_t(Left) + Frame, Bottom, Ink);
        Painter.Fill(int64_t(Right) - Frame, Top, Right, Bottom, Ink);
    } else {
        // The last row and column are Bottom - 1 and Right - 1. DrawLine omits its end point, so a
        // corner is left to the side that starts there. The dash pattern begins anew on each side.
        const TPoint Corners[5] = {{Left, Top},
                                   {Right - 1, Top},
                                   {Right - 1, Bottom - 1},
                                   {Left, Bottom - 1},
                                   {Left, Top}};
        for (int I = 0; I < 4; ++I)
            DrawLine(*DC, Painter, Corners[I], Corners[I + 1]);
    }
    return TRUE;
}

int FillRect(HDC Handle, const RECT* Rect, HBRUSH BrushHandle) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    const auto* Brush = Find<TBrushObject>(AsObject(BrushHandle));
    if (!DC || !Rect || !Brush) return 0;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return 0;
    // A BS_NULL brush paints nothing yet counts as success.
    if (Brush->Style != BS_NULL)
        Painter.Fill(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom, Painter.Value(Brush->Color));
    return 1;
}

BOOL TextOutA(HDC Handle, int X, int Y, const char* Text, int Length) {
    // A negative length turns into UINT_MAX, which ExtTextOutA rejects as above INT32_MAX; it does
    // not mean null-terminated text.
    return ExtTextOutA(Handle, X, Y, 0, nullptr, Text, Length < 0 ? UINT_MAX : UINT(Length),
                       nullptr);
}

BOOL ExtTextOutA(HDC Handle, int X, int Y, UINT Options, const RECT* Rect, const char* Text,
                 UINT Length, const int* Dx) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || Dx || Length > INT32_MAX || (Length > 0 && !Text)) return FALSE;
    if ((Options & (ETO_OPAQUE | ETO_CLIPPED)) && !Rect) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    if (Options & ETO_OPAQUE)
        Painter.Fill(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom, Painter.Value(DC->BkColor));
    // Narrows this painter's clip only, so the DC's own clipping is unchanged for later calls.
    if (Options & ETO_CLIPPED) Painter.ClipTo(*Rect);
    DrawText(*DC, Painter, X, Y, Text, int(Length));
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC Handle, const char* Text, int Length, SIZE* Size) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Size || Length < 0 || (Length > 0 && !Text)) return FALSE;
    const auto* Font = Find<TFontObject>(AsObject(DC->Font));
    const int64_t Scale = Font ? Font->Scale : 1;
    // Uses the same advance per character as DrawText: 5 characters at scale 2 with cells 6 wide
    // measure 60. The result is capped below instead of wrapping.
    const int64_t Width = int64_t(Length) * CellWidth * Scale;
    Size->cx = LONG(std::min<int64_t>(Width, INT32_MAX));
    Size->cy = LONG(CellHeight * Scale);
    return TRUE;
}

} // namespace Win
