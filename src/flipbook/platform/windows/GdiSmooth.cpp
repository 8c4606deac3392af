#include <flipbook/platform/windows/GdiSmooth.h>

#include <flipbook/platform/windows/GdiBrushFill.h>
#include <flipbook/platform/windows/GdiLine.h>

#include <algorithm>
#include <cmath>
#include <numbers>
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
    // Takes away another row's shares, cell by cell (over the same pixels).
    void Subtract(const TCoverageRow& Other) {
        for (size_t I = 0; I < FCells.size(); ++I)
            FCells[I] = std::max(FCells[I] - Other.FCells[I], 0.0F);
    }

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

// Closed contours: Starts[i] the index of contour i's first point in Spots.
struct TContours {
    std::vector<TSpot> Spots;
    std::vector<size_t> Starts;

    void Clear() { Spots.clear(), Starts.clear(); }
    bool Empty() const { return Spots.empty(); }
    void Begin() { Starts.push_back(Spots.size()); }
    void Add(double X, double Y) { Spots.push_back({X, Y}); }
    // Ends the contour begun last, turned counterclockwise on the screen (Positive) or clockwise,
    // so that the nonzero rule adds the first kind and takes away the second.
    void End(bool Positive) {
        const auto First = Spots.begin() + std::ptrdiff_t(Starts.back());
        double Twice = 0;
        for (auto A = First; A != Spots.end(); ++A) {
            const auto B = A + 1 == Spots.end() ? First : A + 1;
            Twice += A->X * B->Y - B->X * A->Y;
        }
        // Y grows downwards: a turn counterclockwise on the screen has a negative area here.
        if ((Twice < 0) != Positive) std::reverse(First, Spots.end());
    }
    void Bounds(double& Left, double& Top, double& Right, double& Bottom) const {
        Left = Right = Spots[0].X, Top = Bottom = Spots[0].Y;
        for (const TSpot& S : Spots) {
            Left = std::min(Left, S.X), Right = std::max(Right, S.X);
            Top = std::min(Top, S.Y), Bottom = std::max(Bottom, S.Y);
        }
    }
};

// The shares of the pixels of row Y that the contours cover by the even-odd or the nonzero
// rule, added to Row.
void CoverRow(TCoverageRow& Row, int64_t Y, const TContours& Shape, bool Winding) {
    struct TCrossing {
        double X;
        int Direction;
        bool operator<(const TCrossing& Other) const { return X < Other.X; }
    };
    thread_local std::vector<TCrossing> Crossings;
    const auto& Spots = Shape.Spots;
    const auto& Starts = Shape.Starts;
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
            if (Winding ? Wind != 0 : Wind % 2 != 0) Row.Add(Crossings[I].X, Crossings[I + 1].X);
        }
    }
}

// Fills contours by the even-odd or the nonzero rule, in one colour.
void FillContours(TPainter& Painter, const TContours& Shape, bool Winding, TRGB Color) {
    double Left, Top, Right, Bottom;
    Shape.Bounds(Left, Top, Right, Bottom);
    TReach Reach;
    if (!ReachOf(Painter, Left, Top, Right, Bottom, Reach)) return;
    thread_local TCoverageRow Row;
    for (int64_t Y = Reach.Top; Y < Reach.Bottom; ++Y) {
        Row.Start(Reach.Left, Reach.Right);
        CoverRow(Row, Y, Shape, Winding);
        BlendLayers(Painter, Reach.Left, Y, &Row, Color, nullptr, Color);
    }
}

// A shape of two layers by the nonzero rule: Whole all it covers, Edge the part of it the pen
// paints (empty without a pen); the rest of Whole takes the brush (none without one).
void FillLayers(TPainter& Painter, const TContours& Whole, const TContours& Edge, const TRGB* Fill,
                const TRGB* Ink) {
    double Left, Top, Right, Bottom;
    Whole.Bounds(Left, Top, Right, Bottom);
    TReach Reach;
    if (!ReachOf(Painter, Left, Top, Right, Bottom, Reach)) return;
    const bool Outlined = Ink && !Edge.Empty();
    thread_local TCoverageRow Inside, Band;
    for (int64_t Y = Reach.Top; Y < Reach.Bottom; ++Y) {
        Inside.Start(Reach.Left, Reach.Right);
        Band.Start(Reach.Left, Reach.Right);
        if (Outlined) CoverRow(Band, Y, Edge, true);
        if (Fill) {
            CoverRow(Inside, Y, Whole, true);
            if (Outlined) Inside.Subtract(Band);
        }
        BlendLayers(Painter, Reach.Left, Y, Fill ? &Inside : nullptr, Fill ? *Fill : TRGB{},
                    Outlined ? &Band : nullptr, Ink ? *Ink : TRGB{});
    }
}

// How many straight pieces stand for a whole turn of an ellipse whose larger radius is Radius:
// enough that no piece strays more than 1/500 of a pixel from the curve, up to radii of about
// 6,800 pixels; larger ones keep 4,096 pieces, so that a huge shape costs no more than that per
// row (a radius of 100,000 then strays by 0.03 of a pixel).
int PiecesPerTurn(double Radius) {
    constexpr double Stray = 0.002;
    const double Pieces = std::numbers::pi * std::sqrt(std::max(Radius, 1.0) / (2 * Stray));
    return int(std::clamp(std::ceil(Pieces), 32.0, 4096.0));
}

// The point of the ellipse of centre CX, CY and radii RX, RY at parameter T (counterclockwise on
// the screen from the right), and the parameter of the point whose angle about the centre is A.
TSpot OnEllipse(double CX, double CY, double RX, double RY, double T) {
    return {CX + RX * std::cos(T), CY - RY * std::sin(T)};
}
double ParameterOf(double RX, double RY, double A) {
    return std::atan2(RX * std::sin(A), RY * std::cos(A));
}

// Adds the points of the ellipse's curve from angle From (about its centre) counterclockwise
// through Sweep, both ends included.
void AddCurve(TContours& Shape, double CX, double CY, double RX, double RY, double From,
              double Sweep) {
    if (RX <= 0 || RY <= 0) { // a point
        Shape.Add(CX, CY);
        return;
    }
    const double T0 = ParameterOf(RX, RY, From);
    double Turn = ParameterOf(RX, RY, From + Sweep) - T0;
    while (Turn <= 0)
        Turn += 2 * std::numbers::pi;
    if (Sweep >= 2 * std::numbers::pi) Turn = 2 * std::numbers::pi;
    const int Pieces = std::max(
        2, int(std::ceil(PiecesPerTurn(std::max(RX, RY)) * Turn / (2 * std::numbers::pi))));
    for (int I = 0; I <= Pieces; ++I) {
        const TSpot P = OnEllipse(CX, CY, RX, RY, T0 + Turn * I / Pieces);
        Shape.Add(P.X, P.Y);
    }
}

// Adds the band of width Width along the line from A to B as a contour.
void AddBand(TContours& Shape, TSpot A, TSpot B, double Width) {
    const double DX = B.X - A.X, DY = B.Y - A.Y, Length = std::hypot(DX, DY);
    if (Length == 0) return;
    const double NX = -DY / Length * Width / 2, NY = DX / Length * Width / 2;
    Shape.Begin();
    Shape.Add(A.X + NX, A.Y + NY), Shape.Add(B.X + NX, B.Y + NY);
    Shape.Add(B.X - NX, B.Y - NY), Shape.Add(A.X - NX, A.Y - NY);
    Shape.End(true);
}

// Adds the part of contour Source on the side of the line through A and B where Keep lies, as
// a contour of its own (Sutherland and Hodgman's clip by one line).
void AddClipped(TContours& Shape, const std::vector<TSpot>& Source, TSpot A, TSpot B, TSpot Keep,
                bool Positive) {
    const auto Side = [&](TSpot P) {
        return (B.X - A.X) * (P.Y - A.Y) - (B.Y - A.Y) * (P.X - A.X);
    };
    const double Sign = Side(Keep) < 0 ? -1 : 1;
    Shape.Begin();
    const size_t First = Shape.Spots.size();
    for (size_t I = 0; I < Source.size(); ++I) {
        const TSpot P = Source[I], Q = Source[(I + 1) % Source.size()];
        const double SP = Sign * Side(P), SQ = Sign * Side(Q);
        if (SP >= 0) Shape.Add(P.X, P.Y);
        if ((SP >= 0) != (SQ >= 0)) {
            const double T = SP / (SP - SQ);
            Shape.Add(P.X + T * (Q.X - P.X), P.Y + T * (Q.Y - P.Y));
        }
    }
    if (Shape.Spots.size() - First < 3) {
        Shape.Spots.resize(First), Shape.Starts.pop_back();
        return;
    }
    Shape.End(Positive);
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
    thread_local TContours Bands;
    Bands.Clear();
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
        Bands.Begin();
        Bands.Add(From.X + NX, From.Y + NY);
        Bands.Add(To.X + NX, To.Y + NY);
        Bands.Add(To.X - NX, To.Y - NY);
        Bands.Add(From.X - NX, From.Y - NY);
    }
    if (!Bands.Empty()) FillContours(Painter, Bands, true, Painter.Color(Pen->Color));
    return true;
}

bool FillSmoothPolygon(const TDCObject& DC, TPainter& Painter, const TPoint* Points, int Count) {
    if (!Smooths(DC, Painter)) return false;
    const TBrushObject* Brush = PaintingBrush(DC);
    if (!Brush) return true;
    if (Brush->Style != BS_SOLID) return false;
    thread_local TContours Outline;
    Outline.Clear();
    Outline.Begin();
    for (int I = 0; I < Count; ++I)
        Outline.Add(double(Points[I].X), double(Points[I].Y));
    FillContours(Painter, Outline, DC.PolyFillMode == WINDING, Painter.Color(Brush->Color));
    return true;
}

bool DrawSmoothEllipse(const TDCObject& DC, TPainter& Painter, double Left, double Top,
                       double Right, double Bottom, bool Filled) {
    if (!Smooths(DC, Painter)) return false;
    const auto* Pen = Find<TPenObject>(AsObject(DC.Pen));
    const bool Outlined = Pen && Pen->Style != PS_NULL;
    const TBrushObject* Brush = Filled ? PaintingBrush(DC) : nullptr;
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

namespace {

// The pen and brush of a smooth shape: false when the DC does not smooth it (see the header);
// Ink and Fill are null for a hollow pen or brush.
bool SmoothTools(const TDCObject& DC, TPainter& Painter, bool Filled, const TPenObject*& Pen,
                 TRGB& Ink, TRGB& Fill, bool& HasFill) {
    if (!Smooths(DC, Painter)) return false;
    const auto* Selected = Find<TPenObject>(AsObject(DC.Pen));
    const bool Outlined = Selected && Selected->Style != PS_NULL;
    const TBrushObject* Brush = Filled ? PaintingBrush(DC) : nullptr;
    if ((Outlined && !SmoothPen(DC)) || (Brush && Brush->Style != BS_SOLID)) return false;
    Pen = Outlined ? Selected : nullptr;
    if (Pen) Ink = Painter.Color(Pen->Color);
    HasFill = Brush != nullptr;
    if (Brush) Fill = Painter.Color(Brush->Color);
    return true;
}

// Adds the rounded box [L, R) x [T, B) with corners of radii RX, RY as a contour.
void AddRoundBox(TContours& Shape, double L, double T, double R, double B, double RX, double RY,
                 bool Positive) {
    // Corners flat in either direction leave the box's own.
    if (RX <= 0 || RY <= 0) RX = RY = 0;
    Shape.Begin();
    const double Quarter = std::numbers::pi / 2;
    const TSpot Corners[] = {
        {R - RX, T + RY}, {L + RX, T + RY}, {L + RX, B - RY}, {R - RX, B - RY}};
    for (int I = 0; I < 4; ++I)
        AddCurve(Shape, Corners[I].X, Corners[I].Y, RX, RY, I * Quarter, Quarter);
    Shape.End(Positive);
}

} // namespace

bool DrawSmoothRoundRect(const TDCObject& DC, TPainter& Painter, double Left, double Top,
                         double Right, double Bottom, double RX, double RY) {
    const TPenObject* Pen = nullptr;
    TRGB Ink{}, Fill{};
    bool HasFill = false;
    if (!SmoothTools(DC, Painter, true, Pen, Ink, Fill, HasFill)) return false;
    if ((!Pen && !HasFill) || !(Left < Right) || !(Top < Bottom)) return true;
    thread_local TContours Whole, Edge;
    Whole.Clear(), Edge.Clear();
    AddRoundBox(Whole, Left, Top, Right, Bottom, RX, RY, true);
    if (Pen) {
        Edge = Whole;
        const double W = Pen->Width;
        if (Left + W < Right - W && Top + W < Bottom - W)
            AddRoundBox(Edge, Left + W, Top + W, Right - W, Bottom - W, std::max(RX - W, 0.0),
                        std::max(RY - W, 0.0), false);
    }
    FillLayers(Painter, Whole, Edge, HasFill ? &Fill : nullptr, Pen ? &Ink : nullptr);
    return true;
}

bool DrawSmoothCut(const TDCObject& DC, TPainter& Painter, double Left, double Top, double Right,
                   double Bottom, double From, double Sweep, TCut Cut) {
    const TPenObject* Pen = nullptr;
    TRGB Ink{}, Fill{};
    bool HasFill = false;
    if (!SmoothTools(DC, Painter, Cut != TCut::Arc, Pen, Ink, Fill, HasFill)) return false;
    if ((!Pen && !HasFill) || !(Left < Right) || !(Top < Bottom)) return true;
    const double CX = (Left + Right) / 2, CY = (Top + Bottom) / 2;
    const double RX = (Right - Left) / 2, RY = (Bottom - Top) / 2;
    const double W = Pen ? Pen->Width : 0.0;
    const bool HasInner = RX - W > 0 && RY - W > 0;
    const TSpot Centre{CX, CY};
    const TSpot Start = OnEllipse(CX, CY, RX, RY, ParameterOf(RX, RY, From));
    const TSpot End = OnEllipse(CX, CY, RX, RY, ParameterOf(RX, RY, From + Sweep));
    thread_local TContours Whole, Edge, Turn;
    Whole.Clear(), Edge.Clear();
    // The part of the ellipse of radii A, B that the cut keeps, as a contour of Shape.
    const auto AddPart = [&](TContours& Shape, double A, double B, bool Positive) {
        if (Cut == TCut::Chord) {
            // The side of the chord where the middle of the arc lies.
            Turn.Clear();
            AddCurve(Turn, CX, CY, A, B, 0, 2 * std::numbers::pi);
            Turn.Spots.pop_back(); // the first point again
            const TSpot Middle = OnEllipse(CX, CY, RX, RY, ParameterOf(RX, RY, From + Sweep / 2));
            AddClipped(Shape, Turn.Spots, Start, End, Middle, Positive);
            return;
        }
        Shape.Begin();
        Shape.Add(CX, CY);
        AddCurve(Shape, CX, CY, A, B, From, Sweep);
        Shape.End(Positive);
    };
    AddPart(Whole, RX, RY, true);
    if (Pen) {
        AddPart(Edge, RX, RY, true);
        if (HasInner) AddPart(Edge, RX - W, RY - W, false);
        // The pen's lines: the two radii of a pie, the chord of a chord.
        if (Cut == TCut::Pie) {
            AddBand(Edge, Centre, Start, W), AddBand(Edge, Centre, End, W);
            AddBand(Whole, Centre, Start, W), AddBand(Whole, Centre, End, W);
        } else if (Cut == TCut::Chord) {
            AddBand(Edge, Start, End, W), AddBand(Whole, Start, End, W);
        }
    }
    FillLayers(Painter, Whole, Edge, HasFill ? &Fill : nullptr, Pen ? &Ink : nullptr);
    return true;
}

} // namespace Win::Gdi
