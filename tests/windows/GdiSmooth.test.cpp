// Anti-aliased ellipses, rounded rectangles, arcs, pies, chords, polygons and lines against an
// analytic model of coverage: the share of each pixel's square inside the shape, by clipping
// polygons (the curved ones followed finely) to the square and by integrating the ellipse and the
// rounded box across it, at 16, 24 and 32 bits. Targets of 8 bits, styled pens and hatched
// brushes draw exactly as without anti-aliasing.
#include "common/AllocationCounter.h"
#include "tests/windows/GdiTestSupport.h"
#include "tests/windows/ShapeModels.h"

#include <flipbook/platform/windows/Gdi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Win;
using GdiTest::TFormat;
using GdiTest::TSection;

namespace {

struct TSpot {
    double X, Y;
};

// The area of a polygon inside the pixel square X..X+1 x Y..Y+1 (clipped side by side).
double AreaInPixel(std::vector<TSpot> P, int X, int Y) {
    const auto Clip = [&](const std::function<double(TSpot)>& Inside) {
        std::vector<TSpot> Out;
        for (size_t I = 0; I < P.size(); I++) {
            const TSpot A = P[I], B = P[(I + 1) % P.size()];
            const double DA = Inside(A), DB = Inside(B);
            if (DA >= 0) Out.push_back(A);
            if ((DA >= 0) != (DB >= 0)) {
                const double T = DA / (DA - DB);
                Out.push_back({A.X + T * (B.X - A.X), A.Y + T * (B.Y - A.Y)});
            }
        }
        P = Out;
    };
    Clip([&](TSpot S) { return S.X - X; });
    Clip([&](TSpot S) { return X + 1 - S.X; });
    Clip([&](TSpot S) { return S.Y - Y; });
    Clip([&](TSpot S) { return Y + 1 - S.Y; });
    double Twice = 0;
    for (size_t I = 0; I < P.size(); I++) {
        const TSpot A = P[I], B = P[(I + 1) % P.size()];
        Twice += A.X * B.Y - B.X * A.Y;
    }
    return std::fabs(Twice) / 2;
}

// The area of the ellipse with centre CX, CY and radii RX, RY inside the pixel square: the
// height it covers integrated across the pixel's width.
double EllipseInPixel(double CX, double CY, double RX, double RY, int X, int Y) {
    if (RX <= 0 || RY <= 0) return 0;
    constexpr int Steps = 400;
    double Sum = 0;
    for (int I = 0; I < Steps; I++) {
        const double DX = (X + (I + 0.5) / Steps - CX) / RX;
        if (DX * DX >= 1) continue;
        const double H = RY * std::sqrt(1 - DX * DX);
        Sum += std::max(0.0, std::min(CY + H, Y + 1.0) - std::max(CY - H, double(Y)));
    }
    return Sum / Steps;
}

TFormat Format(int Bits) {
    if (Bits == 16) return TFormat{16, {0xF800, 0x07E0, 0x001F}, {}};
    return TFormat{Bits, {0, 0, 0}, {}};
}

// Red, green and blue of a pixel, widened to 0..255.
std::array<double, 3> ColourAt(const TSection& S, int X, int Y) {
    const uint32_t V = S.Raw(X, Y);
    if (S.Format.BitCount == 16)
        return {((V >> 11) & 31) * 255.0 / 31, ((V >> 5) & 63) * 255.0 / 63, (V & 31) * 255.0 / 31};
    return {double((V >> 16) & 255), double((V >> 8) & 255), double(V & 255)};
}

// How far a colour may lie from the model: the measuring error of the drawing (16 rows a pixel,
// 2.5 at worst in these cases) and an 8-bit rounding, plus a whole step of a 5-bit field at 16
// bits, as narrowing keeps a colour's top bits.
double Tolerance(int Bits) {
    return Bits == 16 ? 11.0 : 4.0;
}

class Smooth : public ::testing::TestWithParam<int> {
protected:
    Smooth() : S(Format(GetParam()), 28, 20, true) {
        S.Fill(0);
        SetAntiAliasing(S.DC, TRUE);
    }
    void Use(HGDIOBJ O) { Tools.Use(O); }
    // A black picture, a red pen Pen pixels wide (none for 0) and a blue brush.
    void StartWith(int Pen) {
        S.Fill(0);
        if (Pen)
            Use(HGDIOBJ(CreatePen(PS_SOLID, Pen, RGB(255, 0, 0))));
        else
            SelectObject(S.DC, GetStockObject(NULL_PEN));
        Use(HGDIOBJ(CreateSolidBrush(RGB(0, 0, 255))));
    }
    // Expects every pixel's red and blue to be 255 times the shares Red and Blue give, and green
    // to stay 0; returns the largest difference seen.
    double Expect(const std::function<double(int, int)>& Red,
                  const std::function<double(int, int)>& Blue, const std::string& What) {
        double Worst = 0;
        int Wrong = 0;
        for (int Y = 0; Y < S.Height; Y++)
            for (int X = 0; X < S.Width; X++) {
                const auto C = ColourAt(S, X, Y);
                const double Want[3] = {255 * Red(X, Y), 0, 255 * Blue(X, Y)};
                for (size_t K = 0; K < 3; K++) {
                    const double Off = std::fabs(C[K] - Want[K]);
                    Worst = std::max(Worst, Off);
                    if (Off > Tolerance(GetParam()) && ++Wrong <= 3)
                        ADD_FAILURE()
                            << What << " at " << GetParam() << " bits: pixel " << X << ", " << Y
                            << " channel " << K << " is " << C[K] << ", model " << Want[K];
                }
            }
        return Worst;
    }
    TSection S;
    GdiTest::TTools Tools{S.DC};
};

const auto Nothing = [](int, int) { return 0.0; };

TEST_P(Smooth, EllipsesCoverTheirShareOfEachPixel) {
    struct Case {
        int L, T, R, B;
    };
    const Case Boxes[] = {{3, 3, 3, 3},   {3, 3, 4, 4},    {3, 3, 5, 4},    {2, 3, 9, 7},
                          {1, 1, 26, 19}, {-6, -3, 12, 9}, {20, 5, 40, 30}, {9, 8, 4, 2}};
    double Worst = 0;
    for (int Pen : {0, 1, 3})
        for (const Case& C : Boxes) {
            StartWith(Pen);
            ASSERT_TRUE(Ellipse(S.DC, C.L, C.T, C.R, C.B));
            // Without a pen the shape is one pixel smaller each way.
            const double L = std::min(C.L, C.R), T = std::min(C.T, C.B);
            const double R = std::max(C.L, C.R) - (Pen ? 0 : 1);
            const double B = std::max(C.T, C.B) - (Pen ? 0 : 1);
            const double CX = (L + R) / 2, CY = (T + B) / 2, RX = (R - L) / 2, RY = (B - T) / 2;
            const auto Inner = [&](int X, int Y) {
                return EllipseInPixel(CX, CY, RX - Pen, RY - Pen, X, Y);
            };
            const auto Band = [&](int X, int Y) {
                return EllipseInPixel(CX, CY, RX, RY, X, Y) - Inner(X, Y);
            };
            Worst =
                std::max(Worst, Expect(Band, Inner,
                                       "ellipse " + std::to_string(C.L) + "," +
                                           std::to_string(C.T) + "-" + std::to_string(C.R) + "," +
                                           std::to_string(C.B) + " pen " + std::to_string(Pen)));
        }
    RecordProperty("WorstDifference", std::to_string(Worst));
}

TEST_P(Smooth, PolygonsCoverTheirShareOfEachPixel) {
    const std::vector<std::vector<POINT>> Polygons = {
        {{2, 1}, {25, 6}, {4, 18}},
        {{3, 3}, {9, 3}, {9, 9}, {3, 9}},
        {{5, 2}, {22, 4}, {14, 9}, {24, 17}, {3, 15}},
        {{6, 6}, {7, 6}, {6, 8}},
        {{-10, -4}, {30, 2}, {10, 40}},
        {{2, 5}, {15, 5}, {8, 5}},
    };
    SelectObject(S.DC, GetStockObject(NULL_PEN));
    Use(HGDIOBJ(CreateSolidBrush(RGB(0, 0, 255))));
    for (const auto& P : Polygons) {
        S.Fill(0);
        ASSERT_TRUE(Polygon(S.DC, P.data(), int(P.size())));
        std::vector<TSpot> Spots;
        for (const POINT& Q : P)
            Spots.push_back({double(Q.X), double(Q.Y)});
        Expect(
            Nothing, [&](int X, int Y) { return AreaInPixel(Spots, X, Y); },
            "polygon from " + std::to_string(P[0].X) + "," + std::to_string(P[0].Y));
    }
    // A star's middle is inside by the winding rule only.
    const POINT Star[] = {{14, 0}, {22, 19}, {3, 7}, {25, 7}, {6, 19}};
    for (int Mode : {ALTERNATE, WINDING}) {
        S.Fill(0);
        SetPolyFillMode(S.DC, Mode);
        ASSERT_TRUE(Polygon(S.DC, Star, 5));
        EXPECT_NEAR(ColourAt(S, 14, 10)[2], Mode == WINDING ? 255 : 0, 1);
        EXPECT_NEAR(ColourAt(S, 13, 4)[2], 255, 1) << "a point of the star";
    }
}

TEST_P(Smooth, LinesCoverTheBandAlongThemFromTheFirstPixelToBeforeTheLast) {
    struct Case {
        POINT From, To;
        int Width;
    };
    const Case Lines[] = {
        {{2, 3}, {20, 3}, 1}, {{2, 3}, {20, 12}, 1}, {{4, 1}, {9, 18}, 1},  {{3, 17}, {25, 2}, 3},
        {{6, 6}, {7, 6}, 1},  {{6, 6}, {6, 6}, 1},   {{-5, 2}, {40, 9}, 2}, {{20, 15}, {3, 4}, 1},
    };
    for (const Case& C : Lines) {
        S.Fill(0);
        Use(HGDIOBJ(CreatePen(PS_SOLID, C.Width, RGB(255, 0, 0))));
        MoveToEx(S.DC, C.From.X, C.From.Y, nullptr);
        ASSERT_TRUE(LineTo(S.DC, C.To.X, C.To.Y));
        const double DX = C.To.X - C.From.X, DY = C.To.Y - C.From.Y;
        const double Length = std::hypot(DX, DY);
        std::vector<TSpot> Band;
        if (Length > 0) {
            // Through the pixel centres, from half a pen before the first to a pixel short of
            // half a pen past the last.
            const double UX = DX / Length, UY = DY / Length, H = C.Width / 2.0;
            const TSpot A{C.From.X + 0.5 - H * UX, C.From.Y + 0.5 - H * UY};
            const TSpot B{C.To.X + 0.5 + (H - 1) * UX, C.To.Y + 0.5 + (H - 1) * UY};
            Band = {{A.X - UY * H, A.Y + UX * H},
                    {B.X - UY * H, B.Y + UX * H},
                    {B.X + UY * H, B.Y - UX * H},
                    {A.X + UY * H, A.Y - UX * H}};
        }
        const auto Share = [&](int X, int Y) {
            return Band.empty() ? 0.0 : AreaInPixel(Band, X, Y);
        };
        Expect(Share, Nothing,
               "line " + std::to_string(C.From.X) + "," + std::to_string(C.From.Y) + " to " +
                   std::to_string(C.To.X) + "," + std::to_string(C.To.Y));
    }
}

TEST_P(Smooth, APolylineAndAPolygonOutlinePaintTheirCornersOnce) {
    // Two lines meeting at a right angle and a triangle's outline, in white on black: no pixel
    // may come out brighter than full coverage would make it, or differ from the union of the
    // bands, which the corner pixels lie wholly inside.
    Use(HGDIOBJ(CreatePen(PS_SOLID, 1, RGB(255, 0, 0))));
    SelectObject(S.DC, GetStockObject(NULL_BRUSH));
    const POINT Corner[] = {{3, 3}, {15, 3}, {15, 12}};
    ASSERT_TRUE(Polyline(S.DC, Corner, 3));
    EXPECT_NEAR(ColourAt(S, 15, 3)[0], 255, 1) << "the corner pixel";
    EXPECT_NEAR(ColourAt(S, 9, 3)[0], 255, 1);
    EXPECT_NEAR(ColourAt(S, 15, 8)[0], 255, 1);
    EXPECT_NEAR(ColourAt(S, 15, 12)[0], 0, 1) << "the last point is left out";
    EXPECT_NEAR(ColourAt(S, 9, 4)[0], 0, 1);
    S.Fill(0);
    const POINT Box[] = {{3, 3}, {15, 3}, {15, 12}, {3, 12}};
    ASSERT_TRUE(Polygon(S.DC, Box, 4));
    for (const POINT P : {POINT{3, 3}, POINT{15, 3}, POINT{15, 12}, POINT{3, 12}, POINT{3, 8}})
        EXPECT_NEAR(ColourAt(S, P.X, P.Y)[0], 255, 1) << P.X << ", " << P.Y;
    EXPECT_NEAR(ColourAt(S, 8, 8)[0], 0, 1) << "inside the outline";
}

// The area of the box [L, R) x [T, B) with corners cut by quarter ellipses of radii RX, RY inside
// the pixel square: the height it covers integrated across the pixel's width.
double RoundBoxInPixel(double L, double T, double R, double B, double RX, double RY, int X, int Y) {
    if (R <= L || B <= T) return 0;
    constexpr int Steps = 400;
    double Sum = 0;
    for (int I = 0; I < Steps; I++) {
        const double SX = X + (I + 0.5) / Steps;
        if (SX < L || SX >= R) continue;
        double Top = T, Bottom = B;
        const double Into = SX < L + RX ? L + RX - SX : SX > R - RX ? SX - (R - RX) : 0;
        if (Into > 0) {
            const double H = RY * std::sqrt(std::max(0.0, 1 - (Into / RX) * (Into / RX)));
            Top = T + RY - H, Bottom = B - RY + H;
        }
        Sum += std::max(0.0, std::min(Bottom, Y + 1.0) - std::max(Top, double(Y)));
    }
    return Sum / Steps;
}

TEST_P(Smooth, RoundRectsCoverTheirShareOfEachPixel) {
    struct Case {
        int L, T, R, B, W, H;
    };
    const Case Boxes[] = {{3, 3, 3, 3, 4, 4},      {3, 3, 4, 4, 1, 1},   {2, 3, 9, 7, 3, 2},
                          {1, 1, 26, 19, 10, 6},   {1, 1, 26, 19, 0, 0}, {-6, -3, 12, 9, 8, 8},
                          {20, 5, 40, 30, 60, 60}, {9, 8, 4, 2, -3, 2},  {2, 2, 25, 18, 9, 0}};
    for (int Pen : {0, 1, 3})
        for (const Case& C : Boxes) {
            StartWith(Pen);
            ASSERT_TRUE(RoundRect(S.DC, C.L, C.T, C.R, C.B, C.W, C.H));
            const double L = std::min(C.L, C.R), T = std::min(C.T, C.B);
            const double R = std::max(C.L, C.R) - (Pen ? 0 : 1);
            const double B = std::max(C.T, C.B) - (Pen ? 0 : 1);
            const double RX = std::clamp(std::abs(C.W) / 2.0, 0.0, std::max(0.0, (R - L) / 2));
            const double RY = std::clamp(std::abs(C.H) / 2.0, 0.0, std::max(0.0, (B - T) / 2));
            const auto Inner = [&](int X, int Y) {
                return RoundBoxInPixel(L + Pen, T + Pen, R - Pen, B - Pen, std::max(RX - Pen, 0.0),
                                       std::max(RY - Pen, 0.0), X, Y);
            };
            const auto Band = [&](int X, int Y) {
                return RoundBoxInPixel(L, T, R, B, RX, RY, X, Y) - Inner(X, Y);
            };
            Expect(Band, Inner,
                   "round rect " + std::to_string(C.L) + "," + std::to_string(C.T) + "-" +
                       std::to_string(C.R) + "," + std::to_string(C.B) + " corners " +
                       std::to_string(C.W) + "x" + std::to_string(C.H) + " pen " +
                       std::to_string(Pen));
        }
}

// The point of the ellipse of centre CX, CY and radii RX, RY seen at angle A (radians,
// counterclockwise on the screen) from its centre.
TSpot Radial(double CX, double CY, double RX, double RY, double A) {
    const double C = std::cos(A) / RX, S = std::sin(A) / RY;
    const double Reach = 1 / std::sqrt(C * C + S * S);
    return {CX + Reach * std::cos(A), CY - Reach * std::sin(A)};
}

// Points of the ellipse's curve seen from its centre from angle From through Sweep, finely.
std::vector<TSpot> Curve(double CX, double CY, double RX, double RY, double From, double Sweep) {
    std::vector<TSpot> Points;
    constexpr int Steps = 720;
    for (int I = 0; I <= Steps; I++)
        Points.push_back(Radial(CX, CY, RX, RY, From + Sweep * I / Steps));
    return Points;
}

TEST_P(Smooth, ArcsPiesAndChordsCoverTheirShareOfEachPixel) {
    struct Case {
        int L, T, R, B, X1, Y1, X2, Y2;
    };
    const Case Cuts[] = {{2, 2, 26, 18, 30, 10, 14, 0}, {2, 2, 26, 18, 14, 0, 30, 10},
                         {1, 3, 20, 19, 0, 0, 0, 30},   {-8, -4, 24, 16, 20, 20, 0, 0},
                         {5, 5, 12, 9, 12, 5, 5, 9},    {3, 2, 25, 19, 25, 12, 25, 9}};
    constexpr double Pi = 3.14159265358979323846;
    for (const Case& C : Cuts)
        for (int Kind = 0; Kind < 3; Kind++)
            for (int Pen : {0, 1, 3}) {
                // A pie or chord with the brush alone, or an arc's band with the pen.
                if ((Kind == 0) != (Pen != 0)) continue;
                StartWith(Pen);
                const auto Draw = Kind == 0 ? Arc : Kind == 1 ? Pie : Chord;
                ASSERT_TRUE(Draw(S.DC, C.L, C.T, C.R, C.B, C.X1, C.Y1, C.X2, C.Y2));
                const double L = C.L, T = C.T, R = C.R - (Pen ? 0 : 1), B = C.B - (Pen ? 0 : 1);
                const double CX = (L + R) / 2, CY = (T + B) / 2, RX = (R - L) / 2, RY = (B - T) / 2;
                const double From = ShapeModels::Degrees(C.X1, C.Y1, CX, CY) * Pi / 180;
                double Sweep = ShapeModels::Degrees(C.X2, C.Y2, CX, CY) * Pi / 180 - From;
                if (Sweep <= 0) Sweep += 2 * Pi;
                std::vector<TSpot> Shape = Curve(CX, CY, RX, RY, From, Sweep);
                if (Kind == 0) {
                    const auto Inner = Curve(CX, CY, RX - Pen, RY - Pen, From, Sweep);
                    if (RX - Pen > 0 && RY - Pen > 0)
                        Shape.insert(Shape.end(), Inner.rbegin(), Inner.rend());
                    else
                        Shape.push_back({CX, CY});
                } else if (Kind == 1) {
                    Shape.push_back({CX, CY});
                }
                double Left = Shape[0].X, Top = Shape[0].Y, Right = Left, Bottom = Top;
                for (const TSpot& P : Shape) {
                    Left = std::min(Left, P.X), Right = std::max(Right, P.X);
                    Top = std::min(Top, P.Y), Bottom = std::max(Bottom, P.Y);
                }
                const auto Share = [&](int X, int Y) {
                    const bool Apart = X + 1 <= Left || X >= Right || Y + 1 <= Top || Y >= Bottom;
                    return Apart ? 0.0 : AreaInPixel(Shape, X, Y);
                };
                const std::string What = std::string(Kind == 0   ? "arc "
                                                     : Kind == 1 ? "pie "
                                                                 : "chord ") +
                                         std::to_string(C.L) + "," + std::to_string(C.T) + "-" +
                                         std::to_string(C.R) + "," + std::to_string(C.B) +
                                         " from " + std::to_string(C.X1) + "," +
                                         std::to_string(C.Y1) + " pen " + std::to_string(Pen);
                if (Kind == 0)
                    Expect(Share, Nothing, What);
                else
                    Expect(Nothing, Share, What);
            }
}

TEST_P(Smooth, APiesAndAChordsOutlinesRunAlongTheirRadiiAndChord) {
    // A pie of the top right quarter and the chord across it, 3 pixels of pen, in red over blue.
    Use(HGDIOBJ(CreatePen(PS_SOLID, 3, RGB(255, 0, 0))));
    Use(HGDIOBJ(CreateSolidBrush(RGB(0, 0, 255))));
    const double Near = Tolerance(GetParam());
    for (bool Pie_ : {true, false}) {
        S.Fill(0);
        const auto Draw = Pie_ ? Pie : Chord;
        ASSERT_TRUE(Draw(S.DC, -16, 0, 24, 40, 30, 20, 4, -10));
        // Each pixel's pen and brush share no more than all of it.
        for (int Y = 0; Y < S.Height; Y++)
            for (int X = 0; X < S.Width; X++) {
                const auto Colour = ColourAt(S, X, Y);
                EXPECT_LE(Colour[0] + Colour[2], 255 + Tolerance(GetParam())) << X << ", " << Y;
            }
        if (Pie_) {
            EXPECT_NEAR(ColourAt(S, 4, 15)[0], 255, Near) << "on the upright radius";
            EXPECT_NEAR(ColourAt(S, 12, 19)[0], 255, Near) << "on the level radius";
            EXPECT_NEAR(ColourAt(S, 9, 12)[2], 255, Near) << "inside";
        } else {
            EXPECT_NEAR(ColourAt(S, 14, 10)[0], 255, Near) << "on the chord";
            EXPECT_NEAR(ColourAt(S, 15, 8)[2], 255, Near)
                << "between the chord's and the arc's bands";
            EXPECT_NEAR(ColourAt(S, 10, 14)[2], 0, Near) << "outside the chord";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, Smooth, ::testing::Values(16, 24, 32),
                         [](const auto& Info) { return std::to_string(Info.param) + "Bits"; });

// Draws a scene of every shape with a styled pen, a hatched brush, or both plain, and
// returns the bytes.
std::vector<uint8_t> Scene(const TFormat& F, bool Smooth, UINT PenStyle, bool Hatched) {
    TSection S(F, 30, 20, true);
    S.Fill(0);
    SetAntiAliasing(S.DC, Smooth);
    const HPEN Pen = CreatePen(int(PenStyle), 1, RGB(255, 0, 0));
    const HBRUSH Brush =
        Hatched ? CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255)) : CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(S.DC, HGDIOBJ(Pen));
    SelectObject(S.DC, HGDIOBJ(Brush));
    Ellipse(S.DC, 1, 1, 14, 11);
    const POINT Star[] = {{20, 1}, {28, 18}, {14, 6}, {29, 6}, {15, 18}};
    Polygon(S.DC, Star, 5);
    Polyline(S.DC, Star, 5);
    MoveToEx(S.DC, 0, 19, nullptr);
    LineTo(S.DC, 29, 12);
    RoundRect(S.DC, 2, 12, 12, 19, 4, 3);
    Arc(S.DC, 14, 10, 28, 19, 28, 14, 14, 10);
    Pie(S.DC, 0, 0, 10, 10, 10, 5, 5, 0);
    Chord(S.DC, 18, 0, 30, 12, 30, 0, 18, 12);
    SelectObject(S.DC, GetStockObject(BLACK_PEN));
    SelectObject(S.DC, GetStockObject(WHITE_BRUSH));
    DeleteObject(HGDIOBJ(Pen));
    DeleteObject(HGDIOBJ(Brush));
    const size_t Bytes = size_t(GdiTest::RowBytes(S.Width, F.BitCount)) * size_t(S.Height);
    const auto* Bits = static_cast<const uint8_t*>(S.Bits);
    return std::vector<uint8_t>(Bits, Bits + Bytes);
}

TEST(SmoothFallback, EightBitTargetsStyledPensAndHatchesDrawAsWithoutIt) {
    TFormat Grey{8, {0, 0, 0}, {}};
    for (int I = 0; I < 256; I++)
        Grey.Colors.push_back(GdiTest::Quad(uint8_t(I), uint8_t(255 - I), uint8_t(I / 2)));
    for (UINT Style : {PS_SOLID, PS_DOT})
        for (bool Hatched : {false, true})
            EXPECT_EQ(Scene(Grey, true, Style, Hatched), Scene(Grey, false, Style, Hatched))
                << "8 bits, pen " << Style << (Hatched ? " hatched" : "");
    for (int Bits : {16, 24, 32}) {
        EXPECT_EQ(Scene(Format(Bits), true, PS_DOT, true), Scene(Format(Bits), false, PS_DOT, true))
            << Bits << " bits";
        EXPECT_NE(Scene(Format(Bits), true, PS_SOLID, false),
                  Scene(Format(Bits), false, PS_SOLID, false))
            << Bits << " bits: solid shapes are smoothed";
    }
    const HDC DC = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(GetAntiAliasing(DC)) << "off for a new DC";
    EXPECT_TRUE(SetAntiAliasing(DC, TRUE));
    EXPECT_TRUE(GetAntiAliasing(DC));
    DeleteDC(DC);
    EXPECT_FALSE(SetAntiAliasing(nullptr, TRUE));
}

// A frame's shapes, drawn again and again, allocate nothing once they have been drawn once.
TEST(ShapeDrawing, AllocatesNothingFrameAfterFrame) {
    TSection S(GdiTest::Rgb32(), 60, 40, true);
    const POINT Star[] = {{30, 1}, {50, 38}, {5, 14}, {55, 14}, {10, 38}};
    const HGDIOBJ Tools[2][2] = {{HGDIOBJ(CreatePen(PS_SOLID, 2, RGB(255, 0, 0))),
                                  HGDIOBJ(CreateSolidBrush(RGB(0, 0, 255)))},
                                 {HGDIOBJ(CreatePen(PS_DASHDOT, 1, RGB(255, 0, 0))),
                                  HGDIOBJ(CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255)))}};
    // Solid tools, then styled ones, each anti-aliased and plain.
    const auto Frame = [&] {
        for (const auto& Pair : Tools)
            for (BOOL Smooth : {TRUE, FALSE}) {
                SelectObject(S.DC, Pair[0]);
                SelectObject(S.DC, Pair[1]);
                SetAntiAliasing(S.DC, Smooth);
                Ellipse(S.DC, 2, 2, 58, 38);
                Polygon(S.DC, Star, 5);
                Polyline(S.DC, Star, 5);
                MoveToEx(S.DC, 0, 39, nullptr);
                LineTo(S.DC, 59, 0);
                Pie(S.DC, 2, 2, 58, 38, 60, 0, 0, 0);
                RoundRect(S.DC, 4, 4, 50, 30, 12, 9);
                Arc(S.DC, 2, 2, 58, 38, 0, 40, 60, 0);
                Chord(S.DC, 2, 2, 58, 38, 0, 40, 60, 0);
            }
    };
    Frame();
    const size_t Before = AllocationCounter::Count();
    for (int I = 0; I < 5; I++)
        Frame();
    EXPECT_EQ(AllocationCounter::Count(), Before);
    SelectObject(S.DC, GetStockObject(BLACK_PEN));
    SelectObject(S.DC, GetStockObject(WHITE_BRUSH));
    for (const auto& Pair : Tools)
        for (HGDIOBJ O : Pair)
            DeleteObject(O);
}

} // namespace
