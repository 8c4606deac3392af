// Ellipses and polygons against a model of the coverage rule (ShapeModels.h); pixels on the
// boundary are not checked.
#include "tests/windows/GdiTestSupport.h"
#include "tests/windows/ShapeModels.h"

#include <flipbook/platform/windows/Gdi.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Win;
using GdiTest::TSection;

namespace {

using namespace ShapeModels;

// Draws ellipses, polygons, rounded rectangles and cut ellipses on a 24 by 20 canvas and compares
// the pixels with shapes worked out in doubles at the pixel centres. The usual path is to select a
// pen and brush, clear the canvas, draw, then hand Expect a lambda that returns the wanted colour
// or flags a pixel too close to an edge to judge. The canvas has to be cleared between cases,
// because Expect looks at all of it and would report leftovers. The colours here are pixel values
// with red in bits 16 to 23.
constexpr uint32_t Paper = 0x000000, Ink = 0xFF0000, Fill = 0x0000FF;

class Shapes : public ::testing::Test {
protected:
    Shapes() : S(GdiTest::Rgb32(), 24, 20, true) { S.Fill(0); }
    void Use(HGDIOBJ O) { Tools.Use(O); }
    // RGB() puts red in the low byte, but a 32-bit pixel has blue there, so this pen reads back as
    // Ink (0xFF0000), not as 0x0000FF.
    void UsePen(int Width) { Use(HGDIOBJ(CreatePen(PS_SOLID, Width, RGB(255, 0, 0)))); }
    void UseBrush() { Use(HGDIOBJ(CreateSolidBrush(RGB(0, 0, 255)))); }
    // Expects each pixel to be what Want says, unless Want says the boundary; reports a few.
    void Expect(const std::function<uint32_t(int, int, bool&)>& Want, const std::string& What) {
        int Wrong = 0;
        for (int Y = 0; Y < S.Height; Y++)
            for (int X = 0; X < S.Width; X++) {
                bool Unsure = false;
                const uint32_t W = Want(X, Y, Unsure);
                // The mask drops the unused top byte. Wrong goes up only for a sure pixel that
                // differs, so the first three are reported and the rest stay silent, though the
                // test has failed already.
                if (!Unsure && (S.Raw(X, Y) & 0xFFFFFF) != W && ++Wrong <= 3)
                    ADD_FAILURE() << What << ": pixel " << X << ", " << Y << " is " << std::hex
                                  << S.Raw(X, Y) << ", expected " << W;
            }
    }
    TSection S;
    // Must stay below S: members are built in order of declaration, and this one needs the DC of a
    // finished section. It is also destroyed first, while that DC still exists.
    GdiTest::TTools Tools{S.DC};
};

TEST_F(Shapes, EllipsesCoverThePixelsWhoseCentresTheyHold) {
    struct Case {
        int L, T, R, B;
    };
    // Among these are an empty box, a single pixel, boxes hanging over the top left and the right
    // edge of the canvas, and one with its corners swapped (8, 9 to 3, 2).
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
                // The corners may come in either order, so the model sorts them: 8, 9, 3, 2
                // becomes 3..8 x 2..9.
                const double L = std::min(C.L, C.R), R = std::max(C.L, C.R);
                const double T = std::min(C.T, C.B), B = std::max(C.T, C.B);
                // Without a pen the shape is one pixel smaller each way.
                const double Right = Pen > 0 ? R : R - 1, Bottom = Pen > 0 ? B : B - 1;
                Expect(
                    [&](int X, int Y, bool& Unsure) {
                        const TCover Outer = EllipseCover(X, Y, L, T, Right, Bottom, 0);
                        // The same ellipse moved inwards by the pen's width. What lies in Outer
                        // but not in Inner is the pen's band; with Pen 0 both are equal and no
                        // band is left.
                        const TCover Inner = EllipseCover(X, Y, L, T, Right, Bottom, Pen);
                        Unsure = Outer == TCover::Boundary || Inner == TCover::Boundary;
                        // The order matters: outside comes first, then the interior, and only what
                        // remains belongs to the pen. A hollow brush leaves the interior as Paper.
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
    // Right and bottom are exclusive, so the box 5..6 x 6..7 holds just pixel (5, 6), and the pen
    // takes it, not the brush.
    ASSERT_TRUE(Ellipse(S.DC, 5, 6, 6, 7));
    ASSERT_TRUE(Ellipse(S.DC, 10, 6, 10, 9)); // no width: nothing
    for (int Y = 0; Y < S.Height; Y++)
        for (int X = 0; X < S.Width; X++)
            EXPECT_EQ(S.Raw(X, Y) & 0xFFFFFF, X == 5 && Y == 6 ? Ink : Paper) << X << ", " << Y;
    EXPECT_FALSE(Ellipse(nullptr, 0, 0, 4, 4));
}

TEST_F(Shapes, PolygonsFillByTheirFillModeWithoutAPen) {
    struct Case {
        const char* Name;
        std::vector<POINT> Points;
    };
    // The star crosses itself, so its middle is filled by WINDING and left empty by ALTERNATE. The
    // last two shapes enclose no area, yet Polygon must still succeed on them.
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
    // The setter returns the mode it replaces, here the default of the DC.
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
    // An unknown mode returns 0 and changes nothing, so the DC keeps WINDING, the last mode the
    // loop above set.
    EXPECT_EQ(SetPolyFillMode(S.DC, 7), 0);
    EXPECT_EQ(GetPolyFillMode(S.DC), WINDING);
    const POINT One[] = {{1, 1}};
    // Two points are accepted above, a single one is refused.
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
            // Right is asked first because it was painted second: a pixel drawn by both calls
            // would show green.
            return InRight == TCover::Inside ? 0x00FF00u : InLeft == TCover::Inside ? Fill : Paper;
        },
        "neighbours");
    // Counts rows, not pixels, with a wrong colour on either side of the shared edge. It checks
    // the rows inside the edge's height without using PolygonCover.
    int Gaps = 0;
    for (int Y = 4; Y < 16; Y++) {
        // Where the edge crosses the row's centre line. For Y = 4 that is 11 - 1.5 * 4 / 14, about
        // 10.57, so X is 10, pixel 9 must be blue and pixel 11 green. Pixel X itself is cut by the
        // edge and is left to the model above.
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
        // Each side holds its first point but not its last, so the corner (9, 2) comes from the
        // second side and (9, 6) from the third.
        return (Y == 2 && X >= 2 && X < 9) || (X == 9 && Y >= 2 && Y < 6) ||
               (Y == 6 && X > 2 && X <= 9);
    };
    for (int Y = 0; Y < 10; Y++)
        for (int X = 0; X < 12; X++)
            EXPECT_EQ(S.Raw(X, Y) & 0xFFFFFF, Side(X, Y) ? Ink : Paper) << X << ", " << Y;
    POINT Position;
    // MoveToEx hands back the position it replaces, which is how the old one is read here. Nothing
    // has moved it yet in this test, so it must still be the origin.
    MoveToEx(S.DC, 0, 0, &Position);
    EXPECT_EQ(Position, Point(0, 0)) << "Polyline moved the current position";
    S.Fill(0);
    // Polygon closes the figure: the side from (2, 6) up to (2, 2) adds X = 2 for Y 3 to 6, while
    // (2, 2) already belongs to the first side.
    ASSERT_TRUE(Polygon(S.DC, Points, 4));
    for (int Y = 0; Y < 10; Y++)
        for (int X = 0; X < 12; X++)
            EXPECT_EQ(S.Raw(X, Y) & 0xFFFFFF,
                      Side(X, Y) || (X == 2 && Y > 2 && Y <= 6) ? Ink : Paper)
                << X << ", " << Y;
}

} // namespace

namespace {

// Where pixel (X, Y)'s centre lies against the rectangle [L, R) x [T, B) with corners rounded by
// quarter ellipses of radii RX, RY, its edge moved inwards by Inset.
TCover RoundCover(int X, int Y, double L, double T, double R, double B, double RX, double RY,
                  double Inset) {
    L += Inset, T += Inset, R -= Inset, B -= Inset;
    // The radii shrink with the edge so that the inner corners keep the centres of the outer ones.
    // Once the inset reaches the radius, the corner is square.
    RX = std::max(RX - Inset, 0.0), RY = std::max(RY - Inset, 0.0);
    const double PX = X + 0.5, PY = Y + 0.5;
    // Callers pass whole numbers for the edges and the inset, so a centre, always at a half, never
    // lies on a straight side. Only the curves can give Boundary.
    if (PX < L || PX >= R || PY < T || PY >= B) return TCover::Outside;
    // The corner ellipse's centre nearest the point, when the point lies in a corner square.
    const double CX = PX < L + RX ? L + RX : PX > R - RX ? R - RX : PX;
    const double CY = PY < T + RY ? T + RY : PY > B - RY ? B - RY : PY;
    // Outside the corner squares only the straight sides count. A radius of 0 always ends here
    // too, which keeps the division below from dividing by zero.
    if (CX == PX || CY == PY) return TCover::Inside;
    // Below 1 is inside the corner's ellipse. For the box 1, 1, 20, 15 with radii 4.5 and 2.5,
    // pixel (1, 1) gives 0.79 + 0.64 = 1.43 and is outside; pixel (2, 2) gives 0.44 + 0.16 = 0.60
    // and is inside.
    const double V = ((PX - CX) / RX) * ((PX - CX) / RX) + ((PY - CY) / RY) * ((PY - CY) / RY);
    return std::fabs(V - 1) < 1e-9 ? TCover::Boundary : V < 1 ? TCover::Inside : TCover::Outside;
}

TEST_F(Shapes, RoundedRectanglesBetweenTheRectangleAndTheEllipse) {
    struct Case {
        int L, T, R, B, W, H;
    };
    // Corner sizes of 0 give a plain rectangle, sizes beyond the box turn it into an ellipse, and
    // a negative size counts as its absolute value.
    const Case Cases[] = {{2, 2, 14, 10, 0, 0}, {2, 2, 14, 10, 4, 4},   {1, 1, 20, 15, 9, 5},
                          {3, 3, 9, 9, 6, 6},   {3, 3, 9, 9, 100, 100}, {4, 2, 5, 12, 2, 2},
                          {2, 2, 14, 10, -4, 4}};
    for (int Pen : {0, 2})
        for (const Case& C : Cases) {
            S.Fill(0);
            if (Pen > 0)
                UsePen(Pen);
            else
                SelectObject(S.DC, GetStockObject(NULL_PEN));
            UseBrush();
            ASSERT_TRUE(RoundRect(S.DC, C.L, C.T, C.R, C.B, C.W, C.H));
            const double R = Pen > 0 ? C.R : C.R - 1, B = Pen > 0 ? C.B : C.B - 1;
            // W and H are full widths of the corner ellipse, so they are halved, then held to half
            // the box. For 3, 3, 9, 9 with 100 and no pen, R is 8 and RX is min(50, 2.5) = 2.5.
            const double RX = std::min(std::abs(C.W) / 2.0, (R - C.L) / 2);
            const double RY = std::min(std::abs(C.H) / 2.0, (B - C.T) / 2);
            Expect(
                [&](int X, int Y, bool& Unsure) {
                    const TCover Outer = RoundCover(X, Y, C.L, C.T, R, B, RX, RY, 0);
                    const TCover Inner = RoundCover(X, Y, C.L, C.T, R, B, RX, RY, Pen);
                    Unsure = Outer == TCover::Boundary || Inner == TCover::Boundary;
                    if (Outer != TCover::Inside) return Paper;
                    return Inner == TCover::Inside ? Fill : Ink;
                },
                "round rect " + std::to_string(C.W) + "x" + std::to_string(C.H) + " pen " +
                    std::to_string(Pen));
        }
}

TEST_F(Shapes, PiesFillTheirSectorAndArcsDrawTheirPartOfTheOutline) {
    // The box 2..22 x 1..19 (no pen: 2..21 x 1..18), centre (11.5, 9.5) without a pen.
    struct Case {
        const char* Name;
        int X1, Y1, X2, Y2;
        double From, To; // degrees
    };
    // The two points only give directions from the centre, so they may lie far outside the box or
    // the canvas.
    const Case Cases[] = {
        {"first quarter", 30, 9, 11, -10, 0, 90},
        {"three quarters", 30, 9, 11, 30, 0, 270},
        {"across zero", 11, 30, 11, -10, 270, 90},
        {"thin", 30, 9, 30, 8, 0, 3.0},
    };
    SelectObject(S.DC, GetStockObject(NULL_PEN));
    UseBrush();
    for (const Case& C : Cases) {
        S.Fill(0);
        ASSERT_TRUE(Pie(S.DC, 2, 1, 22, 19, C.X1, C.Y1, C.X2, C.Y2));
        const double CX = (2 + 21) / 2.0, CY = (1 + 18) / 2.0;
        const double From = Degrees(C.X1, C.Y1, CX, CY), To = Degrees(C.X2, C.Y2, CX, CY);
        // Adding 360 before fmod keeps the sweep positive when it passes zero: "across zero" runs
        // from about 268.6 to 91.5 degrees, a sweep of about 182.9.
        const double Sweep = std::fmod(To - From + 360, 360);
        Expect(
            [&](int X, int Y, bool& Unsure) {
                const TCover In = EllipseCover(X, Y, 2, 1, 21, 18, 0);
                // The pixel's angle measured from the first radial, so a single comparison with
                // Sweep decides, even across zero.
                const double A = std::fmod(Degrees(X + 0.5, Y + 0.5, CX, CY) - From + 360, 360);
                Unsure = In == TCover::Boundary || std::fabs(A - Sweep) < 1e-6 || A < 1e-6;
                return In == TCover::Inside && A <= Sweep ? Fill : Paper;
            },
            std::string("pie ") + C.Name);
    }
    // The same radial twice: the whole ellipse.
    S.Fill(0);
    ASSERT_TRUE(Pie(S.DC, 2, 1, 22, 19, 30, 9, 30, 9));
    // The sweep formula would give 0 for equal radials, so this case is checked against the
    // ellipse alone.
    Expect(
        [&](int X, int Y, bool& Unsure) {
            const TCover In = EllipseCover(X, Y, 2, 1, 21, 18, 0);
            Unsure = In == TCover::Boundary;
            return In == TCover::Inside ? Fill : Paper;
        },
        "whole pie");
    // An arc with a pen two wide: the band inside the box, only along the arc.
    UsePen(2);
    S.Fill(0);
    ASSERT_TRUE(Arc(S.DC, 2, 1, 22, 19, 30, 10, 12, -10));
    // With a pen the box keeps its full size, so the centre moves from (11.5, 9.5) to (12, 10).
    // The first radial through (30, 10) is then exactly level, and an angle can be compared with
    // To without subtracting a start.
    const double CX = 12, CY = 10;
    const double To = Degrees(12, -10, CX, CY);
    Expect(
        [&](int X, int Y, bool& Unsure) {
            const TCover Outer = EllipseCover(X, Y, 2, 1, 22, 19, 0);
            const TCover Inner = EllipseCover(X, Y, 2, 1, 22, 19, 2);
            const double A = Degrees(X + 0.5, Y + 0.5, CX, CY);
            Unsure = Outer == TCover::Boundary || Inner == TCover::Boundary ||
                     std::fabs(A - To) < 1e-6 || A < 1e-6;
            // The blue brush is still selected, but Arc must not fill, so everything inside the
            // band stays Paper.
            return Outer == TCover::Inside && Inner != TCover::Inside && A <= To ? Ink : Paper;
        },
        "arc");
}

TEST_F(Shapes, ChordsFillWhatTheirLineCutsOff) {
    SelectObject(S.DC, GetStockObject(NULL_PEN));
    UseBrush();
    // Radials to the right (0 degrees) and up (90): the line between (21, 10) and (12, 1) on the
    // edge of the ellipse 2..21 x 1..18 (no pen), centre (11.5, 9.5), cuts off its top right.
    ASSERT_TRUE(Chord(S.DC, 2, 1, 22, 19, 30, 9, 11, -10));
    const double CX = 11.5, CY = 9.5, RX = 9.5, RY = 8.5;
    // Follows a direction from the centre to the ellipse: Q is how many times too long the vector
    // is, and dividing by it lands on the curve. The ends are rounded to whole coordinates, since
    // the chord runs between such points.
    auto Edge = [&](double DX, double DY) {
        const double Q = std::hypot(DX / RX, DY / RY);
        return POINT{int(std::lround(CX + DX / Q)), int(std::lround(CY + DY / Q))};
    };
    // These come to (21, 9) and (11, 1).
    const POINT A = Edge(30 - CX, 9 - CY), B = Edge(11 - CX, -10 - CY);
    Expect(
        [&](int X, int Y, bool& Unsure) {
            const TCover In = EllipseCover(X, Y, 2, 1, 21, 18, 0);
            // The cross product tells the side of the line from A to B. Pixel (17, 4) gives 45 -
            // 28 = 17 and is in the piece cut off; pixel (11, 9) near the centre gives -81 and is
            // not.
            const double Side =
                double(B.X - A.X) * (Y + 0.5 - A.Y) - double(B.Y - A.Y) * (X + 0.5 - A.X);
            Unsure = In == TCover::Boundary || std::fabs(Side) < 1e-9;
            return In == TCover::Inside && Side > 0 ? Fill : Paper;
        },
        "chord");
    // A rough check apart from the model: the piece has an area of about 23 pixels, the whole
    // ellipse about 254, so filling the wrong side or nothing fails here.
    int Filled = 0;
    for (int Y = 0; Y < S.Height; Y++)
        for (int X = 0; X < S.Width; X++)
            Filled += (S.Raw(X, Y) & 0xFFFFFF) == Fill;
    EXPECT_GT(Filled, 10);
    EXPECT_LT(Filled, 60) << "more than the corner the chord cuts off";
}

} // namespace
