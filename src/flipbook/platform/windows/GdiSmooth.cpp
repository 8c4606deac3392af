#include <flipbook/platform/windows/GdiSmooth.h>

#include <flipbook/platform/windows/GdiBrushFill.h>
#include <flipbook/platform/windows/GdiLine.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Win::Gdi {

namespace {

constexpr int SubRows = 16;

struct TSpot {
    double X, Y;
};

// The covered share of each pixel of one row, summed over its sub-rows. Kept between calls: a
// shape drawn every frame allocates only the first time.
class TCoverageRow {
public:
    void Start(int64_t Left, int64_t Right) {
        FLeft = Left;
        FCells.assign(size_t(Right - Left), 0.0F);
    }
    // Adds [A, B) of one sub-row.
    void Add(double A, double B) {
        const double Right = double(FLeft) + double(FCells.size());
        A = std::max(A, double(FLeft)), B = std::min(B, Right);
        if (!(A < B)) return;
        constexpr float Weight = 1.0F / SubRows;
        const auto First = int64_t(std::floor(A)), Last = int64_t(std::floor(B));
        if (First == Last) {
            FCells[size_t(First - FLeft)] += float(B - A) * Weight;
            return;
        }
        FCells[size_t(First - FLeft)] += float(double(First + 1) - A) * Weight;
        for (int64_t X = First + 1; X < Last; ++X)
            FCells[size_t(X - FLeft)] += Weight;
        if (Last < int64_t(Right)) FCells[size_t(Last - FLeft)] += float(B - double(Last)) * Weight;
    }
    float operator[](size_t I) const { return FCells[I]; }
    size_t Size() const { return FCells.size(); }

private:
    int64_t FLeft = 0;
    std::vector<float> FCells;
};

uint8_t ToByte(float Share) {
    return uint8_t(std::lround(std::clamp(Share, 0.0F, 1.0F) * 255));
}

// Lays two coverages of one row over the pixels: Inside in its colour, then Edge in its colour
// on top. Where both share a pixel the inside is laid at Inside / (1 - Edge), so that the pixel
// ends up Inside parts inside colour, Edge parts edge colour and the rest what lay under it.
void BlendLayers(TPainter& Painter, int64_t Left, int64_t Y, const TCoverageRow* Inside,
                 TRGB InsideColor, const TCoverageRow* Edge, TRGB EdgeColor) {
    thread_local std::vector<uint8_t> Bytes;
    const size_t Count = Inside ? Inside->Size() : Edge->Size();
    Bytes.resize(Count);
    if (Inside) {
        for (size_t I = 0; I < Count; ++I) {
            const float Over = Edge ? (*Edge)[I] : 0.0F;
            Bytes[I] = Over >= 1 ? 0 : ToByte((*Inside)[I] / (1 - Over));
        }
        Painter.BlendRow(Left, Y, Bytes.data(), int32_t(Count), InsideColor);
    }
    if (Edge) {
        for (size_t I = 0; I < Count; ++I)
            Bytes[I] = ToByte((*Edge)[I]);
        Painter.BlendRow(Left, Y, Bytes.data(), int32_t(Count), EdgeColor);
    }
}

// The rows and columns a shape spanning [Left, Right) x [Top, Bottom) reaches inside the clip;
// false when none.
struct TReach {
    int64_t Left, Top, Right, Bottom;
};
bool ReachOf(const TPainter& Painter, double Left, double Top, double Right, double Bottom,
             TReach& Reach) {
    const auto Clip = Painter.LogicalClip();
    const auto Bound = [](double V, int64_t Low, int64_t High) {
        return std::clamp<double>(V, double(Low), double(High));
    };
    Reach.Left = int64_t(std::floor(Bound(Left, Clip.Left, Clip.Right)));
    Reach.Right = int64_t(std::ceil(Bound(Right, Clip.Left, Clip.Right)));
    Reach.Top = int64_t(std::floor(Bound(Top, Clip.Top, Clip.Bottom)));
    Reach.Bottom = int64_t(std::ceil(Bound(Bottom, Clip.Top, Clip.Bottom)));
    return Reach.Left < Reach.Right && Reach.Top < Reach.Bottom;
}

// Fills contours (each closed, Starts[i] the index of contour i's first point) by the even-odd
// or the nonzero rule, in one colour.
void FillContours(TPainter& Painter, const std::vector<TSpot>& Spots,
                  const std::vector<size_t>& Starts, bool Winding, TRGB Color) {
    double Left = Spots[0].X, Right = Left, Top = Spots[0].Y, Bottom = Top;
    for (const TSpot& S : Spots) {
        Left = std::min(Left, S.X), Right = std::max(Right, S.X);
        Top = std::min(Top, S.Y), Bottom = std::max(Bottom, S.Y);
    }
    TReach Reach;
    if (!ReachOf(Painter, Left, Top, Right, Bottom, Reach)) return;
    struct TCrossing {
        double X;
        int Direction;
        bool operator<(const TCrossing& Other) const { return X < Other.X; }
    };
    thread_local std::vector<TCrossing> Crossings;
    thread_local TCoverageRow Row;
    for (int64_t Y = Reach.Top; Y < Reach.Bottom; ++Y) {
        Row.Start(Reach.Left, Reach.Right);
        for (int Sub = 0; Sub < SubRows; ++Sub) {
            const double SY = double(Y) + (Sub + 0.5) / SubRows;
            Crossings.clear();
            for (size_t C = 0; C < Starts.size(); ++C) {
                const size_t First = Starts[C];
                const size_t End = C + 1 < Starts.size() ? Starts[C + 1] : Spots.size();
                for (size_t I = First; I < End; ++I) {
                    const TSpot& A = Spots[I];
                    const TSpot& B = Spots[I + 1 < End ? I + 1 : First];
                    if ((A.Y <= SY) == (B.Y <= SY)) continue;
                    Crossings.push_back(
                        {A.X + (SY - A.Y) * (B.X - A.X) / (B.Y - A.Y), B.Y > A.Y ? 1 : -1});
                }
            }
            std::sort(Crossings.begin(), Crossings.end());
            int Wind = 0;
            for (size_t I = 0; I + 1 < Crossings.size(); ++I) {
                Wind += Winding ? Crossings[I].Direction : 1;
                if (Winding ? Wind != 0 : Wind % 2 != 0)
                    Row.Add(Crossings[I].X, Crossings[I + 1].X);
            }
        }
        BlendLayers(Painter, Reach.Left, Y, &Row, Color, nullptr, Color);
    }
}

bool Smooths(const TDCObject& DC, const TPainter& Painter) {
    return DC.AntiAlias && Painter.BitCount() >= 16;
}

const TPenObject* SmoothPen(const TDCObject& DC) {
    const auto* Pen = Find<TPenObject>(AsObject(DC.Pen));
    return Pen && Pen->Style != PS_NULL && !DashPattern(*Pen) ? Pen : nullptr;
}

} // namespace

bool DrawSmoothLines(const TDCObject& DC, TPainter& Painter, const TPoint* Points, int Count,
                     bool Closed) {
    if (!Smooths(DC, Painter)) return false;
    const auto* Pen = Find<TPenObject>(AsObject(DC.Pen));
    if (!Pen || Pen->Style == PS_NULL) return true;
    if (DashPattern(*Pen)) return false;
    // Each line is a band of its own, all turning the same way round, so that the nonzero rule
    // paints their union once.
    thread_local std::vector<TSpot> Spots;
    thread_local std::vector<size_t> Starts;
    Spots.clear(), Starts.clear();
    const double Half = Pen->Width / 2.0;
    const int Lines = Closed ? Count : Count - 1;
    for (int I = 0; I < Lines; ++I) {
        const TPoint& A = Points[I];
        const TPoint& B = Points[(I + 1) % Count];
        const double DX = double(B.X) - A.X, DY = double(B.Y) - A.Y;
        const double Length = std::hypot(DX, DY);
        if (Length == 0) continue;
        const double UX = DX / Length, UY = DY / Length;
        const double Past = Closed || I + 1 < Lines ? Half : Half - 1;
        const TSpot From{A.X + 0.5 - Half * UX, A.Y + 0.5 - Half * UY};
        const TSpot To{B.X + 0.5 + Past * UX, B.Y + 0.5 + Past * UY};
        const double NX = -UY * Half, NY = UX * Half;
        Starts.push_back(Spots.size());
        Spots.push_back({From.X + NX, From.Y + NY});
        Spots.push_back({To.X + NX, To.Y + NY});
        Spots.push_back({To.X - NX, To.Y - NY});
        Spots.push_back({From.X - NX, From.Y - NY});
    }
    if (!Spots.empty()) FillContours(Painter, Spots, Starts, true, Painter.Color(Pen->Color));
    return true;
}

bool FillSmoothPolygon(const TDCObject& DC, TPainter& Painter, const TPoint* Points, int Count) {
    if (!Smooths(DC, Painter)) return false;
    const TBrushObject* Brush = PaintingBrush(DC);
    if (!Brush) return true;
    if (Brush->Style != BS_SOLID) return false;
    thread_local std::vector<TSpot> Spots;
    thread_local std::vector<size_t> Starts;
    Spots.clear(), Starts.assign(1, 0);
    for (int I = 0; I < Count; ++I)
        Spots.push_back({double(Points[I].X), double(Points[I].Y)});
    FillContours(Painter, Spots, Starts, DC.PolyFillMode == WINDING, Painter.Color(Brush->Color));
    return true;
}

bool DrawSmoothEllipse(const TDCObject& DC, TPainter& Painter, double Left, double Top,
                       double Right, double Bottom) {
    if (!Smooths(DC, Painter)) return false;
    const auto* Pen = Find<TPenObject>(AsObject(DC.Pen));
    const bool Outlined = Pen && Pen->Style != PS_NULL;
    const TBrushObject* Brush = PaintingBrush(DC);
    if ((Outlined && !SmoothPen(DC)) || (Brush && Brush->Style != BS_SOLID)) return false;
    TReach Reach;
    if (!ReachOf(Painter, Left, Top, Right, Bottom, Reach) || (!Outlined && !Brush)) return true;
    const double CX = (Left + Right) / 2, CY = (Top + Bottom) / 2;
    const double RX = (Right - Left) / 2, RY = (Bottom - Top) / 2;
    const double Band = Outlined ? Pen->Width : 0;
    const double InnerX = RX - Band, InnerY = RY - Band;
    const bool HasInner = InnerX > 0 && InnerY > 0;
    thread_local TCoverageRow Inside, Edge;
    // The half width of an ellipse of radii A, B at height DY from its centre; negative when
    // the row misses it.
    const auto HalfWidth = [](double A, double B, double DY) {
        const double Q = DY / B;
        return Q * Q < 1 ? A * std::sqrt(1 - Q * Q) : -1.0;
    };
    const TRGB Ink = Outlined ? Painter.Color(Pen->Color) : TRGB{};
    const TRGB Fill = Brush ? Painter.Color(Brush->Color) : TRGB{};
    for (int64_t Y = Reach.Top; Y < Reach.Bottom; ++Y) {
        Inside.Start(Reach.Left, Reach.Right);
        Edge.Start(Reach.Left, Reach.Right);
        for (int Sub = 0; Sub < SubRows; ++Sub) {
            const double DY = double(Y) + (Sub + 0.5) / SubRows - CY;
            const double Outer = HalfWidth(RX, RY, DY);
            if (Outer < 0) continue;
            const double Inner = HasInner ? HalfWidth(InnerX, InnerY, DY) : -1.0;
            if (!Outlined) {
                Inside.Add(CX - Outer, CX + Outer);
            } else if (Inner < 0) {
                Edge.Add(CX - Outer, CX + Outer);
            } else {
                Edge.Add(CX - Outer, CX - Inner);
                Edge.Add(CX + Inner, CX + Outer);
                Inside.Add(CX - Inner, CX + Inner);
            }
        }
        BlendLayers(Painter, Reach.Left, Y, Brush ? &Inside : nullptr, Fill,
                    Outlined ? &Edge : nullptr, Ink);
    }
    return true;
}

} // namespace Win::Gdi
