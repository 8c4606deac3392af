#include <flipbook/platform/windows/GdiShapes.h>

#include <flipbook/platform/windows/GdiBrushFill.h>
#include <flipbook/platform/windows/GdiLine.h>
#include <flipbook/platform/windows/GdiSmooth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace Win {

using namespace Gdi;

namespace {

bool HasPen(const TDCObject& DC) {
    const auto* Pen = Find<TPenObject>(AsObject(DC.Pen));
    return Pen && Pen->Style != PS_NULL;
}

// The first pixel whose centre lies at or right of X: pixels from First(A) up to First(B) have
// their centres in [A, B).
int64_t First(double X) {
    return static_cast<int64_t>(std::ceil(X - 0.5));
}

// A rounded rectangle: the box [L, R) x [T, B) with corners cut by quarter ellipses of radii RX and
// RY (an ellipse when they are half the box, a rectangle when they are 0).
struct TRoundBox {
    double L, T, R, B, RX, RY;

    // The same shape Inset pixels inside this one.
    TRoundBox Inside(double Inset) const {
        return {L + Inset,
                T + Inset,
                R - Inset,
                B - Inset,
                std::max(RX - Inset, 0.0),
                std::max(RY - Inset, 0.0)};
    }
    // The pixels of row Y whose centres lie inside, as [Left, Right).
    bool Span(int64_t Y, int64_t& Left, int64_t& Right) const {
        const double SY = Y + 0.5;
        if (R <= L || SY < T || SY >= B) return false;
        double DY = 0;
        if (SY < T + RY)
            DY = (T + RY - SY) / RY;
        else if (SY > B - RY)
            DY = (SY - (B - RY)) / RY;
        if (DY >= 1) return false;
        const double Half = RX * std::sqrt(1 - DY * DY);
        Left = First(L + RX - Half);
        Right = First(R - RX + Half);
        return Left < Right;
    }
};

// The box of a shape drawn with the DC's pen, as Rectangle takes it: one pixel smaller each way
// without a pen.
TRoundBox BoxOf(bool Outlined, int Left, int Top, int Right, int Bottom, double RX, double RY) {
    if (Left > Right) std::swap(Left, Right);
    if (Top > Bottom) std::swap(Top, Bottom);
    const double R = Outlined ? Right : Right - 1.0, B = Outlined ? Bottom : Bottom - 1.0;
    return {double(Left),
            double(Top),
            R,
            B,
            std::clamp(RX, 0.0, std::max((R - Left) / 2, 0.0)),
            std::clamp(RY, 0.0, std::max((B - Top) / 2, 0.0))};
}

// The angle of a point about a centre, counterclockwise as the screen shows it, in [0, 2 pi).
double AngleOf(double X, double Y, double CX, double CY) {
    const double A = std::atan2(CY - Y, X - CX);
    return A < 0 ? A + 2 * std::numbers::pi : A;
}

// The pixels of a styled outline one pixel wide, gathered so that its pattern can run along it:
// in the order of their angles counterclockwise from where the outline starts.
class TStyledOutline {
public:
    TStyledOutline(double CX, double CY, double Start) : FCX(CX), FCY(CY), FStart(Start) {
        Pixels().clear();
    }
    void Add(int64_t X, int64_t Y) {
        double Turn = AngleOf(X + 0.5, Y + 0.5, FCX, FCY) - FStart;
        if (Turn < 0) Turn += 2 * std::numbers::pi;
        Pixels().push_back({Turn, X, Y});
    }
    // Paints the pixels with the pattern from pixel Phase on, and advances Phase past them.
    void Paint(const TDCObject& DC, TPainter& Painter, const TPenObject& Pen, int64_t& Phase) {
        auto& All = Pixels();
        std::sort(All.begin(), All.end());
        const TDashPattern& Pattern = *DashPattern(Pen);
        const uint32_t Ink = Painter.Value(Pen.Color), Paper = Painter.Value(DC.BkColor);
        for (const TPixel& P : All) {
            if (DashOn(Pattern, Phase++))
                Painter.Plot(P.X, P.Y, Ink);
            else if (DC.BkMode == OPAQUE)
                Painter.Plot(P.X, P.Y, Paper);
        }
    }

private:
    struct TPixel {
        double Turn;
        int64_t X, Y;
        bool operator<(const TPixel& O) const {
            return Turn != O.Turn ? Turn < O.Turn : Y != O.Y ? Y < O.Y : X < O.X;
        }
    };
    // Kept between calls: an outline drawn every frame allocates only the first time.
    static std::vector<TPixel>& Pixels() {
        thread_local std::vector<TPixel> Kept;
        return Kept;
    }
    double FCX, FCY, FStart;
};

// The largest width plus height of a box whose styled outline is walked whole.
constexpr double MaxWalkedOutline = 1 << 16;

// Fills a shape row by row: its inside with the brush (when Filled and the DC has one), the band
// of the pen's width along its edge with the pen; only the pixels whose centres Keep keeps. A
// styled pen's pattern starts at the angle Start about the box's centre and runs
// counterclockwise from pixel Phase of the pattern, which comes back advanced past the outline.
template <typename TKeep>
void DrawRoundShape(TDCObject& DC, TPainter& Painter, const TRoundBox& Box, bool Filled, TKeep Keep,
                    double Start, int64_t& Phase) {
    const auto* Pen = Find<TPenObject>(AsObject(DC.Pen));
    const bool Outlined = Pen && Pen->Style != PS_NULL;
    const TBrushFill Brush(DC, Painter, Filled ? PaintingBrush(DC) : nullptr);
    const uint32_t Ink = Outlined ? Painter.Value(Pen->Color) : 0;
    const bool Styled = Outlined && DashPattern(*Pen);
    TStyledOutline Outline((Box.L + Box.R) / 2, (Box.T + Box.B) / 2, Start);
    const TRoundBox Inner = Box.Inside(Outlined ? Pen->Width : 0);
    const auto Clip = Painter.LogicalClip();
    // A styled outline is walked whole, off the canvas too, so that where its pattern falls does
    // not depend on the clip; for a box too large to walk at each draw only the part on the
    // canvas is, and its pattern counts from there.
    const bool Whole = Styled && (Box.R - Box.L) + (Box.B - Box.T) <= MaxWalkedOutline;
    int64_t Top = static_cast<int64_t>(std::floor(Box.T));
    int64_t Bottom = static_cast<int64_t>(std::ceil(Box.B));
    if (!Whole)
        Top = std::max<int64_t>(Top, Clip.Top), Bottom = std::min<int64_t>(Bottom, Clip.Bottom);
    for (int64_t Y = Top; Y < Bottom; ++Y) {
        int64_t OuterLeft, OuterRight, InnerLeft, InnerRight;
        if (!Box.Span(Y, OuterLeft, OuterRight)) continue;
        if (!Inner.Span(Y, InnerLeft, InnerRight)) InnerLeft = InnerRight = OuterRight;
        const bool RowShows = Y >= Clip.Top && Y < Clip.Bottom;
        for (int64_t X = OuterLeft; X < OuterRight;) {
            // Runs of one kind of pixel: before, inside and after the inner span.
            const bool In = X >= InnerLeft && X < InnerRight;
            const int64_t End = std::min(OuterRight, X < InnerLeft ? InnerLeft
                                                     : In          ? InnerRight
                                                                   : OuterRight);
            const bool Walked = !In && Whole;
            const int64_t From = Walked ? X : std::max<int64_t>(X, Clip.Left);
            const int64_t To = Walked ? End : std::min<int64_t>(End, Clip.Right);
            if ((In ? Brush.Paints() : Outlined) && (Walked || RowShows)) {
                const bool All = Keep(0.0, 0.0, true);
                for (int64_t P = From; P < To; ++P) {
                    if (!All && !Keep(P + 0.5, Y + 0.5, false)) continue;
                    if (In)
                        Brush.Fill(P, Y, All ? To : P + 1, Y + 1);
                    else if (Styled)
                        Outline.Add(P, Y);
                    else
                        Painter.Fill(P, Y, All ? To : P + 1, Y + 1, Ink);
                    if (All && (In || !Styled)) break;
                }
            }
            X = End;
        }
    }
    if (Styled) Outline.Paint(DC, Painter, *Pen, Phase);
}

// Keeps every pixel.
constexpr auto Everything = [](double, double, bool All) { return All; };

// Where the line from the ellipse's centre towards (X, Y) meets its edge.
POINT OnEdge(const TRoundBox& Box, int X, int Y) {
    const double CX = (Box.L + Box.R) / 2, CY = (Box.T + Box.B) / 2;
    const double DX = X - CX, DY = Y - CY;
    const double Q = std::hypot(DX / std::max(Box.RX, 0.5), DY / std::max(Box.RY, 0.5));
    if (Q == 0) return POINT{int(std::lround(CX)), int(std::lround(CY))};
    return POINT{int(std::lround(CX + DX / Q)), int(std::lround(CY + DY / Q))};
}

// Crossings of the row through Y + 0.5 with a polygon's edges: where, and which way the edge goes.
struct TCrossing {
    double X;
    int Direction;
    bool operator<(const TCrossing& Other) const { return X < Other.X; }
};

void FillPolygon(TPainter& Painter, const POINT* Points, int Count, bool Winding,
                 const TBrushFill& Brush) {
    int64_t Top = Points[0].Y, Bottom = Points[0].Y;
    for (int I = 1; I < Count; ++I) {
        Top = std::min<int64_t>(Top, Points[I].Y);
        Bottom = std::max<int64_t>(Bottom, Points[I].Y);
    }
    const auto Clip = Painter.LogicalClip();
    Top = std::max<int64_t>(Top, Clip.Top);
    Bottom = std::min<int64_t>(Bottom, Clip.Bottom);
    // Kept between calls: a polygon drawn every frame allocates only the first time.
    thread_local std::vector<TCrossing> Crossings;
    for (int64_t Y = Top; Y < Bottom; ++Y) {
        const double SY = Y + 0.5;
        Crossings.clear();
        for (int I = 0; I < Count; ++I) {
            const POINT& A = Points[I];
            const POINT& B = Points[(I + 1) % Count];
            if ((A.Y <= SY) == (B.Y <= SY)) continue;
            const double X = A.X + (SY - A.Y) * (double(B.X) - A.X) / (double(B.Y) - A.Y);
            Crossings.push_back({X, B.Y > A.Y ? 1 : -1});
        }
        std::sort(Crossings.begin(), Crossings.end());
        int Wind = 0;
        for (size_t I = 0; I + 1 < Crossings.size(); ++I) {
            Wind += Winding ? Crossings[I].Direction : 1;
            const bool Inside = Winding ? Wind != 0 : Wind % 2 != 0;
            if (Inside) Brush.Fill(First(Crossings[I].X), Y, First(Crossings[I + 1].X), Y + 1);
        }
    }
}

} // namespace

namespace {

// A rounded rectangle (Smooth: an ellipse), anti-aliased when the DC asks for it.
BOOL DrawRounded(HDC Handle, int Left, int Top, int Right, int Bottom, double RX, double RY,
                 bool Smooth) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    const TRoundBox Box = BoxOf(HasPen(*DC), Left, Top, Right, Bottom, RX, RY);
    if (Smooth ? DrawSmoothEllipse(*DC, Painter, Box.L, Box.T, Box.R, Box.B, true)
               : DrawSmoothRoundRect(*DC, Painter, Box.L, Box.T, Box.R, Box.B, Box.RX, Box.RY))
        return TRUE;
    // Outlines start on the right, level with the centre.
    int64_t Phase = 0;
    DrawRoundShape(*DC, Painter, Box, true, Everything, 0.0, Phase);
    return TRUE;
}

// The part of an ellipse that the arc from its radial through (X1, Y1) counterclockwise to its
// radial through (X2, Y2) takes: the arc's own band (Arc), the sector with its two radii (Pie), or
// the part cut off by the chord (Chord). Equal radials take the whole ellipse.
BOOL DrawCut(HDC Handle, int Left, int Top, int Right, int Bottom, int X1, int Y1, int X2, int Y2,
             TCut Cut) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    const bool Outlined = HasPen(*DC);
    if (Cut == TCut::Arc && !Outlined) return TRUE;
    const TRoundBox Box =
        BoxOf(Outlined, Left, Top, Right, Bottom, std::abs(double(Right) - Left) / 2,
              std::abs(double(Bottom) - Top) / 2);
    const double CX = (Box.L + Box.R) / 2, CY = (Box.T + Box.B) / 2;
    const double From = AngleOf(X1, Y1, CX, CY), To = AngleOf(X2, Y2, CX, CY);
    const bool Whole = From == To;
    double Sweep = To - From;
    if (Sweep < 0) Sweep += 2 * std::numbers::pi;
    if (Whole ? DrawSmoothEllipse(*DC, Painter, Box.L, Box.T, Box.R, Box.B, Cut != TCut::Arc)
              : DrawSmoothCut(*DC, Painter, Box.L, Box.T, Box.R, Box.B, From, Sweep, Cut))
        return TRUE;
    const POINT Start = OnEdge(Box, X1, Y1), End = OnEdge(Box, X2, Y2);
    const auto InSector = [&](double X, double Y, bool All) {
        if (All) return Whole;
        double A = AngleOf(X, Y, CX, CY) - From;
        if (A < 0) A += 2 * std::numbers::pi;
        return A <= Sweep;
    };
    const auto BeyondChord = [&](double X, double Y, bool All) {
        if (All) return Whole;
        const double DX = double(End.X) - Start.X, DY = double(End.Y) - Start.Y;
        return DX * (Y - Start.Y) - DY * (X - Start.X) > 0;
    };
    // A styled outline's pattern starts at the first radial and runs on from the arc into the
    // radii or the chord.
    int64_t Phase = 0;
    if (Cut == TCut::Chord)
        DrawRoundShape(*DC, Painter, Box, true, BeyondChord, From, Phase);
    else
        DrawRoundShape(*DC, Painter, Box, Cut == TCut::Pie, InSector, From, Phase);
    if (!Outlined || Whole) return TRUE;
    const POINT Centre{int(std::lround(CX)), int(std::lround(CY))};
    if (Cut == TCut::Pie) {
        DrawLine(*DC, Painter, Centre, Start, Phase);
        DrawLine(*DC, Painter, Centre, End, Phase);
    } else if (Cut == TCut::Chord) {
        DrawLine(*DC, Painter, Start, End, Phase);
    }
    return TRUE;
}

} // namespace

BOOL Ellipse(HDC DC, int Left, int Top, int Right, int Bottom) {
    return DrawRounded(DC, Left, Top, Right, Bottom, std::abs(double(Right) - Left) / 2,
                       std::abs(double(Bottom) - Top) / 2, true);
}
BOOL RoundRect(HDC DC, int Left, int Top, int Right, int Bottom, int Width, int Height) {
    return DrawRounded(DC, Left, Top, Right, Bottom, std::abs(double(Width)) / 2,
                       std::abs(double(Height)) / 2, false);
}
BOOL Arc(HDC DC, int Left, int Top, int Right, int Bottom, int X1, int Y1, int X2, int Y2) {
    return DrawCut(DC, Left, Top, Right, Bottom, X1, Y1, X2, Y2, TCut::Arc);
}
BOOL Pie(HDC DC, int Left, int Top, int Right, int Bottom, int X1, int Y1, int X2, int Y2) {
    return DrawCut(DC, Left, Top, Right, Bottom, X1, Y1, X2, Y2, TCut::Pie);
}
BOOL Chord(HDC DC, int Left, int Top, int Right, int Bottom, int X1, int Y1, int X2, int Y2) {
    return DrawCut(DC, Left, Top, Right, Bottom, X1, Y1, X2, Y2, TCut::Chord);
}

BOOL Polygon(HDC Handle, const POINT* Points, int Count) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Points || Count < 2) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    if (!FillSmoothPolygon(*DC, Painter, Points, Count))
        FillPolygon(Painter, Points, Count, DC->PolyFillMode == WINDING,
                    TBrushFill(*DC, Painter, PaintingBrush(*DC)));
    if (HasPen(*DC) && !DrawSmoothLines(*DC, Painter, Points, Count, true)) {
        int64_t Phase = 0;
        for (int I = 0; I < Count; ++I)
            DrawLine(*DC, Painter, Points[I], Points[(I + 1) % Count], Phase);
    }
    return TRUE;
}

BOOL Polyline(HDC Handle, const POINT* Points, int Count) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Points || Count < 2) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    if (DrawSmoothLines(*DC, Painter, Points, Count, false)) return TRUE;
    int64_t Phase = 0;
    for (int I = 0; I + 1 < Count; ++I)
        DrawLine(*DC, Painter, Points[I], Points[I + 1], Phase);
    return TRUE;
}

int SetPolyFillMode(HDC Handle, int Mode) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || (Mode != ALTERNATE && Mode != WINDING)) return 0;
    const int Previous = DC->PolyFillMode;
    DC->PolyFillMode = Mode;
    return Previous;
}

BOOL SetAntiAliasing(HDC Handle, BOOL Enable) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return FALSE;
    DC->AntiAlias = Enable != FALSE;
    return TRUE;
}

BOOL GetAntiAliasing(HDC Handle) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    return DC && DC->AntiAlias ? TRUE : FALSE;
}

int GetPolyFillMode(HDC Handle) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    return DC ? DC->PolyFillMode : 0;
}

} // namespace Win
