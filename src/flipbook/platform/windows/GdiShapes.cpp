#include <flipbook/platform/windows/GdiShapes.h>

#include <flipbook/platform/windows/GdiLine.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Win {

using namespace Gdi;

namespace {

bool HasPen(const TDCObject& DC) {
    const auto* Pen = Find<TPenObject>(AsObject(DC.Pen));
    return Pen && Pen->Style != PS_NULL;
}

const TBrushObject* SolidBrush(const TDCObject& DC) {
    const auto* Brush = Find<TBrushObject>(AsObject(DC.Brush));
    return Brush && Brush->Style != BS_NULL ? Brush : nullptr;
}

// The first pixel whose centre lies at or right of X: pixels from First(A) up to First(B) have
// their centres in [A, B).
int64_t First(double X) {
    return static_cast<int64_t>(std::ceil(X - 0.5));
}

// The pixels of row Y whose centres lie inside the ellipse with centre CX, CY and radii RX, RY.
bool EllipseSpan(double CX, double CY, double RX, double RY, int64_t Y, int64_t& Left,
                 int64_t& Right) {
    if (RX <= 0 || RY <= 0) return false;
    const double DY = (Y + 0.5 - CY) / RY;
    if (DY * DY >= 1) return false;
    const double Half = RX * std::sqrt(1 - DY * DY);
    Left = First(CX - Half);
    Right = First(CX + Half);
    return Left < Right;
}

// Crossings of the row through Y + 0.5 with a polygon's edges: where, and which way the edge goes.
struct TCrossing {
    double X;
    int Direction;
    bool operator<(const TCrossing& Other) const { return X < Other.X; }
};

void FillPolygon(TPainter& Painter, const POINT* Points, int Count, bool Winding, uint32_t Value) {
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
            if (Inside)
                Painter.Fill(First(Crossings[I].X), Y, First(Crossings[I + 1].X), Y + 1, Value);
        }
    }
}

} // namespace

BOOL Ellipse(HDC Handle, int Left, int Top, int Right, int Bottom) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    if (Left > Right) std::swap(Left, Right);
    if (Top > Bottom) std::swap(Top, Bottom);
    const bool Outlined = HasPen(*DC);
    const int64_t R = Outlined ? Right : int64_t(Right) - 1,
                  B = Outlined ? Bottom : int64_t(Bottom) - 1;
    const double CX = (Left + R) / 2.0, CY = (Top + B) / 2.0;
    const double RX = (R - Left) / 2.0, RY = (B - Top) / 2.0;
    const double Frame = Outlined ? Find<TPenObject>(AsObject(DC->Pen))->Width : 0;
    const TBrushObject* Brush = SolidBrush(*DC);
    const uint32_t Fill = Brush ? Painter.Value(Brush->Color) : 0;
    const uint32_t Ink = Outlined ? Painter.Value(Find<TPenObject>(AsObject(DC->Pen))->Color) : 0;
    const auto Clip = Painter.LogicalClip();
    for (int64_t Y = std::max<int64_t>(Top, Clip.Top); Y < std::min<int64_t>(B, Clip.Bottom); ++Y) {
        int64_t OuterLeft, OuterRight, InnerLeft, InnerRight;
        if (!EllipseSpan(CX, CY, RX, RY, Y, OuterLeft, OuterRight)) continue;
        const bool HasInside =
            EllipseSpan(CX, CY, RX - Frame, RY - Frame, Y, InnerLeft, InnerRight);
        if (!HasInside) InnerLeft = InnerRight = OuterRight;
        if (Brush && HasInside) Painter.Fill(InnerLeft, Y, InnerRight, Y + 1, Fill);
        if (Outlined) {
            Painter.Fill(OuterLeft, Y, InnerLeft, Y + 1, Ink);
            Painter.Fill(InnerRight, Y, OuterRight, Y + 1, Ink);
        }
    }
    return TRUE;
}

BOOL Polygon(HDC Handle, const POINT* Points, int Count) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Points || Count < 2) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    if (const TBrushObject* Brush = SolidBrush(*DC))
        FillPolygon(Painter, Points, Count, DC->PolyFillMode == WINDING,
                    Painter.Value(Brush->Color));
    if (HasPen(*DC))
        for (int I = 0; I < Count; ++I)
            DrawLine(*DC, Painter, Points[I], Points[(I + 1) % Count]);
    return TRUE;
}

BOOL Polyline(HDC Handle, const POINT* Points, int Count) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Points || Count < 2) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    for (int I = 0; I + 1 < Count; ++I)
        DrawLine(*DC, Painter, Points[I], Points[I + 1]);
    return TRUE;
}

int SetPolyFillMode(HDC Handle, int Mode) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || (Mode != ALTERNATE && Mode != WINDING)) return 0;
    const int Previous = DC->PolyFillMode;
    DC->PolyFillMode = Mode;
    return Previous;
}

int GetPolyFillMode(HDC Handle) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    return DC ? DC->PolyFillMode : 0;
}

} // namespace Win
