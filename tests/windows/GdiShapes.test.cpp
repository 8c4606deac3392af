// Ellipses and polygons against a model of the coverage rule: a pixel is covered when its centre
// lies inside the shape. Pixels whose centres lie on the boundary (within a hair) are not
// checked, as either answer keeps the rule.
#include "tests/windows/GdiTestSupport.h"

#include <flipbook/platform/windows/Gdi.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Win;
using GdiTest::TSection;

namespace {

constexpr uint32_t Paper = 0x000000, Ink = 0xFF0000, Fill = 0x0000FF;
enum class TCover { Outside, Boundary, Inside };

class Shapes : public ::testing::Test {
protected:
    Shapes() : S(GdiTest::Rgb32(), 24, 20, true) { S.Fill(0); }
    ~Shapes() override {
        SelectObject(S.DC, GetStockObject(BLACK_PEN));
        SelectObject(S.DC, GetStockObject(WHITE_BRUSH));
        for (HGDIOBJ O : Made)
            DeleteObject(O);
    }
    void Use(HGDIOBJ O) {
        Made.push_back(O);
        SelectObject(S.DC, O);
    }
    void UsePen(int Width) { Use(HGDIOBJ(CreatePen(PS_SOLID, Width, RGB(255, 0, 0)))); }
    void UseBrush() { Use(HGDIOBJ(CreateSolidBrush(RGB(0, 0, 255)))); }
    // Expects each pixel to be what Want says, unless Want says the boundary; reports a few.
    void Expect(const std::function<uint32_t(int, int, bool&)>& Want, const std::string& What) {
        int Wrong = 0;
        for (int Y = 0; Y < S.Height; Y++)
            for (int X = 0; X < S.Width; X++) {
                bool Unsure = false;
                const uint32_t W = Want(X, Y, Unsure);
                if (!Unsure && (S.Raw(X, Y) & 0xFFFFFF) != W && ++Wrong <= 3)
                    ADD_FAILURE() << What << ": pixel " << X << ", " << Y << " is " << std::hex
                                  << S.Raw(X, Y) << ", expected " << W;
            }
    }
    TSection S;
    std::vector<HGDIOBJ> Made;
};

// Where pixel (X, Y)'s centre lies against the ellipse inscribed in [L, R) x [T, B), its edge
// moved inwards by Inset.
TCover EllipseCover(int X, int Y, double L, double T, double R, double B, double Inset) {
    const double RX = (R - L) / 2 - Inset, RY = (B - T) / 2 - Inset;
    if (RX <= 0 || RY <= 0) return TCover::Outside;
    const double DX = (X + 0.5 - (L + R) / 2) / RX, DY = (Y + 0.5 - (T + B) / 2) / RY;
    const double V = DX * DX + DY * DY;
    return std::fabs(V - 1) < 1e-9 ? TCover::Boundary : V < 1 ? TCover::Inside : TCover::Outside;
}

TEST_F(Shapes, EllipsesCoverThePixelsWhoseCentresTheyHold) {
    struct Case {
        int L, T, R, B;
    };
    const Case Boxes[] = {{3, 3, 3, 3},   {3, 3, 4, 4},   {3, 3, 4, 8},    {3, 3, 5, 5},
                          {3, 3, 6, 6},   {3, 3, 7, 5},   {2, 2, 7, 7},    {1, 2, 11, 8},
                          {4, 1, 11, 14}, {-5, -3, 9, 9}, {20, 4, 30, 12}, {8, 9, 3, 2}};
    for (int Pen : {0, 1, 3})
        for (bool Brush : {false, true})
            for (const Case& C : Boxes) {
                S.Fill(0);
                if (Pen > 0)
                    UsePen(Pen);
                else
                    SelectObject(S.DC, GetStockObject(NULL_PEN));
                if (Brush)
                    UseBrush();
                else
                    SelectObject(S.DC, GetStockObject(NULL_BRUSH));
                ASSERT_TRUE(Ellipse(S.DC, C.L, C.T, C.R, C.B));
                const double L = std::min(C.L, C.R), R = std::max(C.L, C.R);
                const double T = std::min(C.T, C.B), B = std::max(C.T, C.B);
                // Without a pen the shape is one pixel smaller each way.
                const double Right = Pen > 0 ? R : R - 1, Bottom = Pen > 0 ? B : B - 1;
                Expect(
                    [&](int X, int Y, bool& Unsure) {
                        const TCover Outer = EllipseCover(X, Y, L, T, Right, Bottom, 0);
                        const TCover Inner = EllipseCover(X, Y, L, T, Right, Bottom, Pen);
                        Unsure = Outer == TCover::Boundary || Inner == TCover::Boundary;
                        if (Outer != TCover::Inside) return Paper;
                        if (Inner == TCover::Inside) return Brush ? Fill : Paper;
                        return Pen > 0 ? Ink : Paper;
                    },
                    "ellipse " + std::to_string(C.L) + "," + std::to_string(C.T) + "-" +
                        std::to_string(C.R) + "," + std::to_string(C.B) + " pen " +
                        std::to_string(Pen) + (Brush ? " brush" : ""));
            }
}

TEST_F(Shapes, TheOnePixelEllipseAndTheEmptyOnes) {
    UsePen(1);
    UseBrush();
    ASSERT_TRUE(Ellipse(S.DC, 5, 6, 6, 7));
    ASSERT_TRUE(Ellipse(S.DC, 10, 6, 10, 9)); // no width: nothing
    for (int Y = 0; Y < S.Height; Y++)
        for (int X = 0; X < S.Width; X++)
            EXPECT_EQ(S.Raw(X, Y) & 0xFFFFFF, X == 5 && Y == 6 ? Ink : Paper) << X << ", " << Y;
    EXPECT_FALSE(Ellipse(nullptr, 0, 0, 4, 4));
}

// A model of the polygon fill: crossings of the row through the pixel centre, counted as the fill
// mode counts them.
TCover PolygonCover(int X, int Y, const std::vector<POINT>& P, bool Winding) {
    const double SX = X + 0.5, SY = Y + 0.5;
    int Wind = 0, Crossings = 0;
    for (size_t I = 0; I < P.size(); I++) {
        const POINT A = P[I], B = P[(I + 1) % P.size()];
        if ((A.Y <= SY) == (B.Y <= SY)) continue;
        const double CX = A.X + (SY - A.Y) * double(B.X - A.X) / double(B.Y - A.Y);
        if (std::fabs(CX - SX) < 1e-9) return TCover::Boundary;
        if (CX > SX) {
            Crossings++;
            Wind += B.Y > A.Y ? 1 : -1;
        }
    }
    const bool Inside = Winding ? Wind != 0 : Crossings % 2 == 1;
    return Inside ? TCover::Inside : TCover::Outside;
}

TEST_F(Shapes, PolygonsFillByTheirFillModeWithoutAPen) {
    struct Case {
        const char* Name;
        std::vector<POINT> Points;
    };
    const Case Cases[] = {
        {"triangle", {{2, 1}, {15, 6}, {4, 14}}},
        {"square", {{3, 3}, {9, 3}, {9, 9}, {3, 9}}},
        {"star", {{12, 0}, {19, 18}, {2, 7}, {22, 7}, {5, 18}}},
        {"off the canvas", {{-10, -4}, {30, 2}, {10, 40}}},
        {"flat", {{2, 5}, {15, 5}, {8, 5}}},
        {"two points", {{2, 5}, {15, 9}}},
    };
    SelectObject(S.DC, GetStockObject(NULL_PEN));
    UseBrush();
    EXPECT_EQ(GetPolyFillMode(S.DC), ALTERNATE);
    EXPECT_EQ(SetPolyFillMode(S.DC, WINDING), ALTERNATE);
    for (const Case& C : Cases)
        for (int Mode : {ALTERNATE, WINDING}) {
            S.Fill(0);
            SetPolyFillMode(S.DC, Mode);
            ASSERT_EQ(GetPolyFillMode(S.DC), Mode);
            ASSERT_TRUE(Polygon(S.DC, C.Points.data(), int(C.Points.size())));
            Expect(
                [&](int X, int Y, bool& Unsure) {
                    const TCover Cover = PolygonCover(X, Y, C.Points, Mode == WINDING);
                    Unsure = Cover == TCover::Boundary;
                    return Cover == TCover::Inside ? Fill : Paper;
                },
                std::string(C.Name) + (Mode == WINDING ? " winding" : " alternate"));
        }
    EXPECT_EQ(SetPolyFillMode(S.DC, 7), 0);
    EXPECT_EQ(GetPolyFillMode(S.DC), WINDING);
    const POINT One[] = {{1, 1}};
    EXPECT_FALSE(Polygon(S.DC, One, 1));
}

TEST_F(Shapes, NeighbouringPolygonsShareNoPixelAndLeaveNoGap) {
    SelectObject(S.DC, GetStockObject(NULL_PEN));
    UseBrush();
    const POINT Left[] = {{2, 1}, {11, 3}, {7, 17}, {1, 15}};
    const POINT Right[] = {{11, 3}, {20, 2}, {19, 18}, {7, 17}};
    Polygon(S.DC, Left, 4);
    Use(HGDIOBJ(CreateSolidBrush(RGB(0, 255, 0))));
    Polygon(S.DC, Right, 4);
    // Each pixel is blue, green or neither as the model says, and the model gives no pixel to
    // both: the shared edge from (11, 3) to (7, 17) is painted once and leaves no gap.
    const std::vector<POINT> L(Left, Left + 4), R(Right, Right + 4);
    Expect(
        [&](int X, int Y, bool& Unsure) {
            const TCover InLeft = PolygonCover(X, Y, L, false);
            const TCover InRight = PolygonCover(X, Y, R, false);
            Unsure = InLeft == TCover::Boundary || InRight == TCover::Boundary;
            EXPECT_FALSE(InLeft == TCover::Inside && InRight == TCover::Inside) << X << ", " << Y;
            return InRight == TCover::Inside ? 0x00FF00u : InLeft == TCover::Inside ? Fill : Paper;
        },
        "neighbours");
    int Gaps = 0;
    for (int Y = 4; Y < 16; Y++) {
        const double Edge = 11 + (Y + 0.5 - 3) * (7.0 - 11) / (17 - 3);
        const int X = int(std::floor(Edge));
        Gaps += (S.Raw(X - 1, Y) & 0xFFFFFF) != Fill || (S.Raw(X + 1, Y) & 0xFFFFFF) != 0x00FF00;
    }
    EXPECT_EQ(Gaps, 0);
}

TEST_F(Shapes, OutlinesAreTheLinesLineToDraws) {
    UsePen(1);
    SelectObject(S.DC, GetStockObject(NULL_BRUSH));
    const POINT Points[] = {{2, 2}, {9, 2}, {9, 6}, {2, 6}};
    ASSERT_TRUE(Polyline(S.DC, Points, 4));
    // Three sides; the last point (2, 6) is left out, the fourth side is not drawn.
    auto Side = [](int X, int Y) {
        return (Y == 2 && X >= 2 && X < 9) || (X == 9 && Y >= 2 && Y < 6) ||
               (Y == 6 && X > 2 && X <= 9);
    };
    for (int Y = 0; Y < 10; Y++)
        for (int X = 0; X < 12; X++)
            EXPECT_EQ(S.Raw(X, Y) & 0xFFFFFF, Side(X, Y) ? Ink : Paper) << X << ", " << Y;
    POINT Position;
    MoveToEx(S.DC, 0, 0, &Position);
    EXPECT_EQ(Position, Point(0, 0)) << "Polyline moved the current position";
    S.Fill(0);
    ASSERT_TRUE(Polygon(S.DC, Points, 4));
    for (int Y = 0; Y < 10; Y++)
        for (int X = 0; X < 12; X++)
            EXPECT_EQ(S.Raw(X, Y) & 0xFFFFFF,
                      Side(X, Y) || (X == 2 && Y > 2 && Y <= 6) ? Ink : Paper)
                << X << ", " << Y;
}

} // namespace
